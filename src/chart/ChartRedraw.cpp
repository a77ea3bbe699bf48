#include "chart/ChartRedraw.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartDrawing.h"
#include "chart/ChartFields.h"
#include "chart/ChartLayout.h"
#include "chart/DrawEarthFromSatellite.h"
#include "frames/Refraction.h"
#include "frames/Topocentric.h"
#include "orbits/ElementAge.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "reports/ObjectBoxLines.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/SunState.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

namespace {

bool LookView(const Session& session) { return session.viewState == 'L'; }

void SetChartFont(Canvas& canvas, const ChartView& view) { canvas.SetFont(ChartFont(view.layout.fontSize)); }

// The chart area's brush from the sky state (view 'S') or the illumination of the satellite looked from (view
// 'L'), with footer field 21's text and hint.
TColor ChartBrush(ChartView& view, const Session& session) {
  ChartField& field = view.fields[21];
  if (session.viewState == 'W') return kGlobeChartBrush;
  if (LookView(session)) {
    switch (session.lookIllumination) {
      case kLit:
        field.text = std::string("  свет  "_cp);
        field.hint = std::string("спутник освещён"_cp);
        break;
      case kPenumbra:
        field.text = std::string("полутень"_cp);
        field.hint = std::string("Солнце частично закрыто "_cp);
        break;
      default:
        field.text = std::string("  тень  "_cp);
        field.hint = std::string("Солнце закрыто Землёй"_cp);
    }
    return IlluminationBrush(session.lookIllumination);
  }
  field.text = SunStateCaption(session.sunState);
  field.hint = session.sunElevationKnown
                   ? std::string("высота Солнца "_cp) + RealToText(session.sunElevation, 5, 1) + std::string("°"_cp)
                   : std::string("высота Солнца"_cp);
  return SkyStateBrush(session.sunState);
}

void HeaderAndFooter(Canvas& canvas, ChartView& view) {
  PlaceFields(view.fields, view.layout, canvas);
  DrawHeader(canvas, view.fields);
  DrawFooter(canvas, view.fields);
}

// The chart object list drawn in its order, then the Earth of view 'L' and the telescope's cross of view 'S'.
void DrawChartObjects(Canvas& canvas, const ChartView& view, const Session& session, ChartSources& sources) {
  const bool bright = session.brightListInUse;
  const bool large = view.layout.largeScale;
  const ChartProjection& chart = session.chart;
  const ChartObjectList& list = session.chartObjects;
  const StarBuffer& stars = sources.catalogue.stars;
  BodyDrawing drawing{&chart, &view.layout, &sources.ephemeris, &session.frames, session.currentMoment,
                      bright, large};
  for (int k = 0; k < list.objectCount; ++k) {
    const ChartObject& object = list.objects[static_cast<std::size_t>(k)];
    switch (object.kind) {
      case '*': {
        const StarRecord& star = stars[object.number];
        DrawStar(canvas, object.x, object.y, star.MagV, star.MagB - star.MagV, bright, large);
        break;
      }
      case 'P':
        if (object.drawn && InPlotBox(chart, object.x, object.y)) DrawBody(canvas, object, drawing);
        break;
      case 'S':
        if (object.drawn) DrawSatellite(canvas, object, bright, large);
        break;
      default:
        break;
    }
  }
  if (LookView(session)) DrawEarthFromSatellite(canvas, chart, session.look, session.frames, bright);
  if (session.viewState == 'S' && session.mountShown) DrawMountCross(canvas, session);
}

// Shows the object box of the lines for the point x, y of the chart.
void ShowBoxAt(ChartView& view, std::vector<std::string> lines, int x, int y) {
  Canvas measure(1, 1);
  measure.SetFont({"Courier New", view.layout.fontSize, fsBold, clBlack});
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  view.objectBox.rect = PlaceObjectBox(static_cast<int>(lines.size()), static_cast<int>(longest), x, y,
                                       measure.TextHeight("W"), measure.TextWidth("w"), view.layout.chartArea);
  view.objectBox.lines = std::move(lines);
  view.objectBox.boxVisible = true;
}

// The chosen satellite is not drawn when it cannot be propagated at the moment: its box, at the chart's centre,
// names it and says why.
void ShowUnpropagatedChoice(ChartView& view, const Session& session) {
  if (!session.objectChosen || session.chosenKind != 'S' || session.viewState == 'W') return;
  const TElementSet& set = session.chosenSatellite;
  const PropagationFault fault = SatelliteFault(set, InitOrbitTheory(set), session.currentMoment);
  if (fault == PropagationFault::None) return;
  const PixelRect& area = view.layout.chartArea;
  ShowBoxAt(view, {" " + set.Name, std::string(" не рассчитывается:"_cp), ' ' + PropagationFaultText(fault)},
            (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

}  // namespace

FieldSources FieldSourcesOf(const Session& session, const ChartSources& sources) {
  FieldSources f{session.brightListInUse, sources.catalogue.catalogueName};
  const ElementListAge age = ListAge(sources.elements, session.currentMoment);
  f.elementsSummary = ElementListSummary(sources.elements.ElementFileName, age);
  f.elementsStale = age.stale;
  return f;
}

ChartPixel MountPixel(const Session& session) {
  if (!std::isfinite(session.mountRa) || !std::isfinite(session.mountDec)) return {};
  const Vec3 h =
      MatMulVec(session.frames.horizonMatrix, SphToCart(1, session.mountDec, session.mountRa * 15));
  long double elevation = std::asin(std::clamp(h.z, -1.0L, 1.0L)) * kRadToDeg;
  // The horizon frame's y axis points west; azimuth runs from north through east.
  long double azimuth = std::atan2(-h.y, h.x) * kRadToDeg;
  if (azimuth < 0) azimuth += 360;
  // The mount's place has no refraction in it; the chart's satellites have, when it is on.
  if (RefractionApplies(session.refractionOn, session.viewState)) elevation += Refraction(elevation);
  const PlanePoint p = HorizonToPlane(session.chart, elevation, azimuth);
  return PlaneToPixel(session.chart, p.xi, p.eta);
}

void DrawMountCross(Canvas& canvas, const Session& session) {
  const ChartPixel pixel = MountPixel(session);
  if (!InPlotBox(session.chart, pixel.x, pixel.y)) return;
  canvas.SetPenColour(clRed);
  canvas.SetPenWidth(1);
  constexpr int kArm = 6;
  canvas.Line(pixel.x - kArm, pixel.y, pixel.x + kArm + 1, pixel.y);
  canvas.Line(pixel.x, pixel.y - kArm, pixel.x, pixel.y + kArm + 1);
}

ChartScale LayOutChart(Canvas& canvas, ChartView& view) {
  SetChartFont(canvas, view);
  return RelayoutChart(view.layout, canvas);
}

void DrawChart(Canvas& canvas, ChartView& view, const Session& session, ChartSources& sources, ChartRedrawKind kind) {
  const bool relayout = kind != ChartRedrawKind::Moment;
  // The moment's header texts are rebuilt by the whole and moment redraws; a new size places the ones there.
  if (kind != ChartRedrawKind::Resize || view.fields.view != session.viewState || view.fields[1].text.empty())
    BuildFieldTexts(view.fields, session, FieldSourcesOf(session, sources));
  SetChartFont(canvas, view);
  const TColor brush = ChartBrush(view, session);
  if (relayout) {
    ClearAndFrame(canvas, view.layout, brush);
    if (session.viewState != 'W') view.fields[19].hint = FieldSizeHint(session.chart);
  } else {
    FrameChart(canvas, view.layout, brush);
  }
  HeaderAndFooter(canvas, view);

  SetChartFont(canvas, view);
  canvas.SetPenMode(PenMode::Copy);
  DrawChartObjects(canvas, view, session, sources);
  if (session.viewState != 'W')
    view.fields[1].hint =
        std::string("число звёзд на экране "_cp) + std::to_string(session.chartObjects.starsOnScreen) + " ";
  CursorReadout(canvas, view, session, view.lastMouseX, view.lastMouseY);
  if (kind != ChartRedrawKind::Resize) ShowUnpropagatedChoice(view, session);
}

void HideInfo(ChartView& view) {
  view.objectBox.lines.clear();
  view.objectBox.boxVisible = false;
}

std::int32_t ChartInfoAt(ChartView& view, const Session& session, ChartSources& sources, int x, int y) {
  const ChartObjectList& list = session.chartObjects;
  // The drawn marks nearest the cursor first, up to kHoverReach pixels away (a mark is several pixels across:
  // the arrow's tip need not hit its centre); equally near, the earlier in the list.
  std::vector<std::pair<int, int>> near;  // squared distance, index
  for (int k = 0; k < list.objectCount; ++k) {
    const ChartObject& object = list.objects[static_cast<std::size_t>(k)];
    const int dx = x - object.x, dy = y - object.y;
    if (!object.drawn || std::abs(dx) > kHoverReach || std::abs(dy) > kHoverReach) continue;
    near.emplace_back(dx * dx + dy * dy, k);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, k] : near) {
    const ChartObject& object = list.objects[static_cast<std::size_t>(k)];
    std::vector<std::string> lines = ObjectBoxLines(object, sources.catalogue, sources.elements, session.currentMoment);
    if (lines.empty()) continue;
    ShowBoxAt(view, std::move(lines), x, y);
    return k + 1;
  }
  if (view.objectBox.boxVisible) HideInfo(view);
  return 0;
}

}  // namespace zen
