#include "chart/ChartRedraw.h"

#include <algorithm>
#include <cmath>

#include "chart/ChartDrawing.h"
#include "chart/ChartFields.h"
#include "chart/ChartLayout.h"
#include "chart/LookGeometry.h"
#include "orbits/ElementAge.h"
#include "frames/Refraction.h"
#include "frames/Topocentric.h"
#include "orbits/SatellitePosition.h"
#include "frames/ExtendedTrig.h"
#include "orbits/SatelliteVisibility.h"
#include "orbits/TwoBody.h"
#include "text/Cp1251.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "reports/ObjectBoxLines.h"
#include "solarsystem/SunState.h"
#include "stars/StarPlace.h"
#include "time/NumberText.h"

namespace zen {

LookObserver LookObserverAt(const TElementSet& satellite, long double moment) {
  const SatelliteStateVector state = SatelliteState(satellite, moment);
  return {state.position, OrbitalFrame(state.position, state.velocity)};
}

namespace {

bool LookView(const Session& session) { return session.viewState == 'L'; }

// The unit vector of a catalogue place (degrees) for the stars' coarse cone test, from the x87 sine and cosine:
// the test's margin of a degree dwarfs their last bits, and the library's extended ones would reduce every angle
// above a half right angle in full.
Vec3 CoarseDirection(long double decDeg, long double raDeg) {
  long double sd, cd, sr, cr;
  ExtendedSinCos(decDeg * kDegToRad, sd, cd);
  ExtendedSinCos(raDeg * kDegToRad, sr, cr);
  return {cd * cr, cd * sr, sd};
}

// The star routines' view of the chart at the session's moment (the Earth's velocity refreshed).
StarView MakeStarView(Session& session, ChartSources& sources) {
  StarView view;
  SetStarViewMoment(view, sources.ephemeris, session.currentMoment);
  view.centreVector = session.centreVector;
  view.viewState = session.viewState;
  view.refractionOn = session.refractionOn;
  view.nadirInChart = session.look.nadirInChart;
  view.limbAngle = session.look.limbAngle;
  return view;
}

void SetChartFont(Canvas& canvas, const Session& session) { canvas.SetFont(ChartFont(session.layout.fontSize)); }

// The sky state (view 'S') or the illumination of the satellite looked from (view 'L'): the chart area's brush,
// with footer field 21's text and hint.
TColor ChartBrush(Session& session, ChartSources& sources) {
  ChartField& field = session.fields[21];
  if (session.viewState == 'W') return kGlobeChartBrush;
  if (LookView(session)) {
    session.lookIllumination = LookSatelliteShadow(sources.ephemeris, session.lookSatellite, session.currentMoment);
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
  const SunStateResult sun = SunStateForChart(sources.ephemeris, session.frames, session.currentSite,
                                              session.currentMoment, session.refractionOn);
  session.sunState = sun.state;
  session.sunElevation = sun.elevation;
  field.text = SunStateCaption(sun.state);
  field.hint = sun.ok ? std::string("высота Солнца "_cp) + RealToText(sun.elevation, 5, 1) + std::string("°"_cp)
                      : std::string("высота Солнца"_cp);
  // SunStateForChart leaves the site's frames of the moment, which the chart frame of view 'S' is.
  return SkyStateBrush(sun.state);
}

void HeaderAndFooter(Canvas& canvas, Session& session) {
  PlaceFields(session.fields, session.layout, canvas);
  DrawHeader(canvas, session.fields);
  DrawFooter(canvas, session.fields);
}

void ViewLookGeometry(Session& session) {
  if (!LookView(session)) return;
  session.look =
      ComputeLookGeometry(SatellitePosition(session.lookSatellite, session.currentMoment), session.frames.horizonMatrix);
}

}  // namespace

FieldSources FieldSourcesOf(const Session& session, const ChartSources& sources) {
  FieldSources f{session.brightListInUse, sources.catalogue.catalogueName};
  const ElementListAge age = ListAge(sources.elements, session.currentMoment);
  f.elementsSummary = ElementListSummary(sources.elements.ElementFileName, age);
  f.elementsStale = age.stale;
  return f;
}

void ChartFrames(Session& session, ChartSources& sources) {
  if (LookView(session)) {
    const LookObserver look = LookObserverAt(session.lookSatellite, session.currentMoment);
    ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, 'L', &look);
  } else {
    ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, session.viewState);
  }
  EarthVelocityForAberration(sources.ephemeris, session.currentMoment);
}

void FollowChosenObject(Session& session, ChartSources& sources) {
  ChartProjection& chart = session.chart;
  const long double floor = chart.fieldHalfHeight - 1;
  if (!session.objectChosen) {
    if (session.viewState == 'S' && chart.centreElevation < floor) chart.centreElevation = floor;
    return;
  }
  const bool look = LookView(session);
  LookObserver observer;
  if (look) observer = LookObserverAt(session.lookSatellite, session.currentMoment);
  switch (session.chosenKind) {
    case '*': {
      const StarView view = MakeStarView(session, sources);
      CentreOnStar(sources.catalogue, session.chosenStar, session.frames, view, chart.fieldHalfHeight,
                   chart.centreAzimuth, chart.centreElevation);
      break;
    }
    case 'P': {
      ChartMomentAndCentre c{session.currentMoment, chart.centreAzimuth, chart.centreElevation};
      if (CentreOnBody(sources.ephemeris, session.frames, session.currentSite, session.chosenBody,
                       session.viewState, session.refractionOn, chart.fieldHalfHeight, c,
                       look ? &observer : nullptr) &&
          (!session.liveMode || c.currentMoment == session.currentMoment)) {
        session.currentMoment = c.currentMoment;
        chart.centreAzimuth = c.centreAzimuth;
        chart.centreElevation = c.centreElevation;
      }
      break;
    }
    case 'S': {
      SatelliteChartCentre c{session.currentMoment, chart.centreAzimuth, chart.centreElevation};
      // In live mode the moment is the clock's: a satellite that is down is not looked for at its rise.
      if (CentreOnSatellite(session.frames, session.chosenSatellite, session.currentSite, session.viewState,
                            session.refractionOn, chart.fieldHalfHeight, c, look ? &observer : nullptr) &&
          (!session.liveMode || c.currentMoment == session.currentMoment)) {
        session.currentMoment = c.currentMoment;
        chart.centreAzimuth = c.centreAzimuth;
        chart.centreElevation = c.centreElevation;
      }
      break;
    }
    default:
      break;
  }
  // The searches leave the frames of the last moment they tried: back to the (possibly new) current moment.
  ChartFrames(session, sources);
}

void ChartFieldOfView(Session& session, ChartSources& sources) {
  StarField& field = session.starField;
  field.halfWidth = session.chart.fieldHalfWidth;
  field.halfHeight = session.chart.fieldHalfHeight;
  field.magnitudeLimit = session.magnitudeLimit;
  field.magnitudeFloor = session.magnitudeFloor;
  session.centreVector = ChartStarField(sources.catalogue, session.frames, session.chart.centreElevation,
                                        session.chart.centreAzimuth, field, session.brightListInUse);
}

void RelayoutAndFrameChart(Canvas& canvas, Session& session, ChartSources& sources) {
  SetChartFont(canvas, session);
  const TColor brush = ChartBrush(session, sources);
  if (!LookView(session)) ChartFrames(session, sources);
  RelayoutAndFrame(canvas, session.layout, session.chart, brush);
  if (session.viewState != 'W') session.fields[19].hint = FieldSizeHint(session.chart);
  HeaderAndFooter(canvas, session);
}

void ReframeChart(Canvas& canvas, Session& session, ChartSources& sources) {
  SetChartFont(canvas, session);
  const TColor brush = ChartBrush(session, sources);
  if (!LookView(session)) ChartFrames(session, sources);
  FrameChart(canvas, session.layout, brush);
  HeaderAndFooter(canvas, session);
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

void DrawChartContents(Canvas& canvas, Session& session, ChartSources& sources) {
  SetChartFont(canvas, session);
  canvas.SetPenMode(PenMode::Copy);
  ChartFrames(session, sources);
  ChartObjectList& list = session.chartObjects;
  list.starsOnScreen = 0;
  list.objectCount = 0;
  list.firstSatelliteObject = 0;
  list.unpropagatedSatellites = 0;
  FollowChosenObject(session, sources);
  ViewLookGeometry(session);
  // The centre may have moved with the chosen object: the visibility cone follows it.
  session.centreVector =
      HorizonToJ2000(session.frames, session.chart.centreElevation, session.chart.centreAzimuth).horizon;
  const bool bright = session.brightListInUse;
  const bool large = session.layout.largeScale;
  const ChartProjection& chart = session.chart;

  // Stars.
  CatalogueState& catalogue = sources.catalogue;
  const StarView view = MakeStarView(session, sources);
  const int starCount = std::min(catalogue.starCount, StarBuffer::Capacity());
  // Stars far outside the 60-degree cone are passed over on their catalogue place alone, before the apparent
  // place and refraction are computed: the margin covers aberration and the largest known proper motion
  // (10.4"/year) over the years from J2000.0, so exactly the stars of the cone remain.
  const HorizonDirection centre =
      HorizonToJ2000(session.frames, session.chart.centreElevation, session.chart.centreAzimuth);
  const Vec3 centreJ2000 = SphToCart(1, centre.dec, centre.ra);
  const long double years = std::fabs(session.currentMoment - kJ2000) / 365.25L;
  const long double cosPass = std::cos((60 + 1 + years * 10.4L / 3600) * kDegToRad);
  for (int k = 1; k <= starCount; ++k) {
    const StarRecord& record = catalogue.stars[k];
    if (cosPass > -1 && VecDot(CoarseDirection(record.DecDeg, record.RaDeg), centreJ2000) < cosPass) continue;
    StarSkyPlace place;
    if (!StarAzEl(catalogue, k, session.frames, view, place)) continue;
    ChartPixel pixel{kOutsideConePixel, kOutsideConePixel};
    if (place.inField) {
      const PlanePoint p = HorizonToPlane(chart, place.elevation, place.azimuth);
      pixel = PlaneToPixel(chart, p.xi, p.eta);
    }
    const StarRecord& star = catalogue.currentStar;
    if (!InPlotBox(chart, pixel.x, pixel.y) || !(star.MagV < session.magnitudeLimit)) continue;
    DrawStar(canvas, pixel.x, pixel.y, star.MagV, star.MagB - star.MagV, bright, large);
    ++list.starsOnScreen;
    ChartObject object;
    object.number = k;
    object.kind = '*';
    object.azimuth = place.azimuth;
    object.elevation = place.elevation;
    object.distance = 1.0L;
    object.magnitude = star.MagV;
    object.phase = 1.0f;
    object.state = 0;
    object.aboveHorizon = true;
    object.drawn = true;
    object.x = pixel.x;
    object.y = pixel.y;
    AppendObject(list, std::move(object));
  }

  // Bodies.
  BodySky sky{session.currentMoment, session.viewState, session.refractionOn, chart};
  const int firstBody = list.objectCount;
  ComputeBodies(list, sources.ephemeris, session.frames, sky);
  BodyDrawing drawing{&chart, &session.layout, &sources.ephemeris, &session.frames, session.currentMoment,
                      bright, large};
  for (int k = firstBody; k < list.objectCount; ++k) {
    const ChartObject& body = list.objects[static_cast<std::size_t>(k)];
    if (body.drawn && InPlotBox(chart, body.x, body.y)) DrawBody(canvas, body, drawing);
  }

  // Satellites.
  SatelliteSky satellites;
  satellites.currentMoment = session.currentMoment;
  satellites.viewState = session.viewState;
  satellites.refractionOn = session.refractionOn;
  satellites.chart = chart;
  satellites.threads = sources.satelliteThreads;
  if (LookView(session)) {
    satellites.lookSatellite = &session.lookSatellite;
    satellites.nadirInChart = session.look.nadirInChart;
    satellites.limbAngle = session.look.limbAngle;
    satellites.limbDistance = session.look.limbDistance;
  }
  const int firstSatellite = list.objectCount;
  ComputeChartSatellites(list, sources.elements, sources.ephemeris, session.frames, satellites);
  for (int k = firstSatellite; k < list.objectCount; ++k) {
    const ChartObject& satellite = list.objects[static_cast<std::size_t>(k)];
    if (satellite.drawn) DrawSatellite(canvas, satellite, bright, large);
  }

  if (LookView(session)) DrawEarthFromSatellite(canvas, chart, session.look, session.frames, bright);
  if (session.viewState == 'S' && session.mountShown) DrawMountCross(canvas, session);

  if (session.viewState != 'W')
    session.fields[1].hint = std::string("число звёзд на экране "_cp) + std::to_string(list.starsOnScreen) + " ";
  CursorReadout(canvas, session, session.lastMouseX, session.lastMouseY);
}

namespace {

// Shows the object box of the lines for the point x, y of the chart.
void ShowBoxAt(Session& session, std::vector<std::string> lines, int x, int y) {
  Canvas measure(1, 1);
  measure.SetFont({"Courier New", session.layout.fontSize, fsBold, clBlack});
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  session.objectBox.rect = PlaceObjectBox(static_cast<int>(lines.size()), static_cast<int>(longest), x, y,
                                          measure.TextHeight("W"), measure.TextWidth("w"), session.layout.chartArea);
  session.objectBox.lines = std::move(lines);
  session.objectBox.boxVisible = true;
}

// The chosen satellite is not drawn when it cannot be propagated at the moment: its box, at the chart's centre,
// names it and says why.
void ShowUnpropagatedChoice(Session& session) {
  if (!session.objectChosen || session.chosenKind != 'S' || session.viewState == 'W') return;
  const TElementSet& set = session.chosenSatellite;
  const PropagationFault fault = SatelliteFault(set, InitOrbitTheory(set), session.currentMoment);
  if (fault == PropagationFault::None) return;
  const PixelRect& area = session.layout.chartArea;
  ShowBoxAt(session, {" " + set.Name, std::string(" не рассчитывается:"_cp), ' ' + PropagationFaultText(fault)},
            (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

// The sequence shared by the two redraws; relayout chooses between a new layout and a reframing.
void Redraw(Canvas& canvas, Session& session, ChartSources& sources, bool relayout) {
  if (session.objectBox.boxVisible) HideInfo(session);
  ChartFrames(session, sources);
  // Following the chosen object may move the moment (to the satellite's next rise): the header texts are built
  // after it, so that they show the moment drawn.
  FollowChosenObject(session, sources);
  BuildFieldTexts(session.fields, session, FieldSourcesOf(session, sources));
  if (relayout) {
    RelayoutAndFrameChart(canvas, session, sources);
    FollowChosenObject(session, sources);
  } else {
    ReframeChart(canvas, session, sources);
  }
  ChartFrames(session, sources);
  ChartFieldOfView(session, sources);
  ViewLookGeometry(session);
  DrawChartContents(canvas, session, sources);
  ShowUnpropagatedChoice(session);
}

}  // namespace

void FullRedraw(Canvas& canvas, Session& session, ChartSources& sources) { Redraw(canvas, session, sources, true); }

void ChartRedraw(Canvas& canvas, Session& session, ChartSources& sources) { Redraw(canvas, session, sources, false); }

void HideInfo(Session& session) {
  session.objectBox.lines.clear();
  session.objectBox.boxVisible = false;
  if (session.viewState == 'S' || session.viewState == 'L') session.chosenIndex = 0;
}

bool ChartInfoAt(Session& session, ChartSources& sources, int x, int y) {
  session.chosenIndex = 0;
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
    ShowBoxAt(session, std::move(lines), x, y);
    session.chosenIndex = k + 1;
    return true;
  }
  if (session.objectBox.boxVisible) HideInfo(session);
  return false;
}

}  // namespace zen
