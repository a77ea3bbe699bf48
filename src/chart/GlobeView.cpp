#include "chart/GlobeView.h"

#include <algorithm>

#include "text/Cp1251.h"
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
  // Each slot placed passes through chosenSatellite, which is left holding the last one.
  if (globe.count > 0) session.chosenSatellite = globe.sets[static_cast<std::size_t>(globe.count - 1)];
  for (int i = 0; i < globe.count; ++i) {
    const Spherical& p = globe.place[static_cast<std::size_t>(i)];
    DrawGlobeSatellite(map, canvas, i + 1, p.length, p.latitude, p.longitude,
                       globe.illumination[static_cast<std::size_t>(i)], layout.largeScale);
  }
  ObserverFrames(session.frames, session.currentSite, session.currentMoment, kJ2000, 'W');
  return result;
}

void GlobeFields(Canvas& canvas, Session& session, const FieldSources& sources, const GlobeReadoutTexts& readout,
                 bool rebuild) {
  ChartFields& fields = session.fields;
  canvas.SetFont(ChartFont(session.layout.fontSize));
  if (rebuild || fields.view != 'W') {
    BuildFieldTexts(fields, session, sources);
    // The readout fields of the globe are as wide as their texts: "центр" in 7, the longitude in 13, the
    // latitude in 12.
    GlobeReadoutTexts centre;
    GlobeReadoutFields(centre, std::string("центр"_cp), 45, 0);
    fields[16].widthChars = static_cast<int>(centre.field16.size());
    fields[17].widthChars = static_cast<int>(centre.field17.size());
    fields[18].widthChars = static_cast<int>(centre.field18.size());
    PlaceFields(fields, session.layout, canvas);
  }
  fields[16].text = readout.field16;
  fields[17].text = readout.field17;
  fields[18].text = readout.field18;
  fields[20].text = readout.field20;
  fields[21].text = readout.field21;
  DrawHeader(canvas, fields);
  DrawFooter(canvas, fields);
  canvas.SetFont(ChartFont(session.layout.fontSize));
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColour(clNavy);
  canvas.SetFontColour(clLime);
  canvas.TextOut(fields[1].rect.left + canvas.TextWidth("O") / 2, fields[1].rect.top + 2, readout.field1);
}

}  // namespace zen
