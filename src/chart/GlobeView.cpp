#include "chart/GlobeView.h"

#include <algorithm>

#include "shell/Cp1251.h"
#include "solarsystem/BodyPlace.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

namespace zen {

DayTextAt GlobeDayText(EphemerisState& ephemeris, FrameState& frames, long double moment, bool refractionOn) {
  return [&ephemeris, &frames, moment, refractionOn](long double latitude, long double longitude) {
    return SunStateText(ephemeris, frames, latitude, longitude, moment, refractionOn);
  };
}

GlobeRedrawResult GlobeRedraw(Canvas& canvas, ChartLayout& layout, TMapW& map, Session& session,
                              EphemerisState& ephemeris) {
  GlobeRedrawResult result;
  RelayoutAndFrame(canvas, layout, session.chart, kGlobeChartBrush);
  DrawGlobe(map, canvas, layout.chartArea, session.siteList, session.globeSitePicked);

  GlobeSatellites& globe = session.globeSatellites;
  globe.count = std::clamp<int>(session.globeSatelliteCount, 0, 8);
  FrameState frames;
  const SubBodyResult sun = SubBodyPoint(ephemeris, frames, 11, session.currentMoment);
  const SubBodyResult moon = SubBodyPoint(ephemeris, frames, 10, session.currentMoment);
  if (sun.ok && moon.ok) {
    DrawSunMoon(map, canvas, sun.longitude, sun.latitude, moon.longitude, moon.latitude, globe.count,
                GlobeDayText(ephemeris, frames, session.currentMoment, session.refractionOn));
    result.sunMoonDrawn = true;
  }
  // Without a Sun every satellite counts as lit: a Sun far out along the satellite's own direction.
  PlaceGlobeSatellites(globe, sun.ok ? sun.earthFixed : Vec3{0, 0, 0}, session.currentMoment);
  if (!sun.ok)
    for (int i = 0; i < globe.count; ++i) globe.illumination[static_cast<std::size_t>(i)] = 0;
  session.globeSatelliteCount = static_cast<std::uint8_t>(globe.count);
  for (int i = 0; i < globe.count; ++i) {
    const Spherical& p = globe.place[static_cast<std::size_t>(i)];
    DrawGlobeSatellite(map, canvas, i + 1, p.length, p.latitude, p.longitude,
                       globe.illumination[static_cast<std::size_t>(i)], layout.largeScale);
  }
  ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, 'W');
  return result;
}

namespace {

void FieldText(Canvas& canvas, int x, int y, const std::string& text, TColor colour) {
  canvas.SetFontColour(colour);
  canvas.TextOut(x, y, text);
}

}  // namespace

void DrawGlobeFields(Canvas& canvas, const ChartLayout& layout, const Session& session,
                     const GlobeReadoutTexts& readout) {
  CanvasFont font = ChartFont(layout.fontSize);
  canvas.SetFont(font);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetBrushStyle(BrushStyle::Solid);
  const int wO = canvas.TextWidth("O"), wX = canvas.TextWidth("X");
  const PixelRect& head = layout.headerBand;
  const PixelRect& foot = layout.footerBand;

  // Header: fields 1-5 from the left, the command letters 6-15 from the right.
  const ChartTimes times = ChartTimeTexts(session.currentMoment);
  const std::string field1 = readout.field1.empty() ? std::string("    ") : readout.field1;
  const std::string left[5] = {field1, CentreText(session.chosenName, 12) + " ", times.date, times.time,
                               "UTC "};
  const TColor leftColour[5] = {clLime, clLime, clWhite, clWhite, clSilver};
  canvas.SetBrushColour(clNavy);
  int x = head.left;
  for (int i = 0; i < 5; ++i) {
    const int width = static_cast<int>(left[i].size()) * wO;
    FieldText(canvas, x + (i == 0 ? wO / 2 : wO), head.top + 2, left[i], leftColour[i]);
    x += width;
  }
  const char letters[10] = {'L', ' ', ' ', ' ', '+', '-', 'S', 'H', 'Q', 'X'};
  int right = head.right;
  for (int i = 9; i >= 0; --i) {
    const int l = right - 3 * wX;
    canvas.SetBrushColour(clWhite);
    canvas.SetPenColour(clLime);
    canvas.Rectangle(l, head.top, right, head.bottom);
    if (letters[i] != ' ') FieldText(canvas, l + wX, head.top + 2, std::string(1, letters[i]), clBlack);
    right = l;
  }

  // Footer: 16-18 from the left, 22, 21, 20, 19 leftwards from the right.
  canvas.SetBrushColour(clNavy);
  x = foot.left;
  const std::string footLeft[3] = {readout.field16, readout.field17, readout.field18};
  const TColor footColour[3] = {clSilver, clYellow, clYellow};
  for (int i = 0; i < 3; ++i) {
    FieldText(canvas, x + wO, foot.top + 2, footLeft[i], footColour[i]);
    if (i > 0) {
      canvas.SetFontColour(clSilver);
      canvas.SetBrushStyle(BrushStyle::Clear);
      canvas.TextOut(x + 4 * wO, foot.top + 2, "\xB0");
      canvas.TextOut(x + 7 * wO, foot.top + 2, "'");
      canvas.TextOut(x + 12 * wO, foot.top + 2, "\"");
      canvas.SetBrushStyle(BrushStyle::Solid);
    }
    x += static_cast<int>(footLeft[i].size()) * wO + wO;
  }
  const std::string footRight[4] = {std::string("геоцентр "_cp), readout.field21.empty() ? std::string(8, ' ') : readout.field21,
                                    readout.field20.empty() ? std::string(18, ' ') : readout.field20,
                                    std::string(6, ' ')};
  const TColor rightColour[4] = {clSilver, clWhite, clLime, clSilver};
  right = foot.right - wO - wO / 2;
  for (int i = 0; i < 4; ++i) {
    const int l = right - static_cast<int>(footRight[i].size()) * wO;
    FieldText(canvas, l + wO, foot.top + 2, footRight[i], rightColour[i]);
    right = l;
  }
}

}  // namespace zen
