#include "chart/GlobeView.h"

#include <algorithm>

#include "solarsystem/BodyPlace.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

namespace zen {

DayTextAt GlobeDayText(EphemerisState& ephemeris, FrameState& frames, long double moment, bool refractionOn) {
  return [&ephemeris, &frames, moment, refractionOn](long double latitude, long double longitude) {
    return SunStateText(ephemeris, frames, latitude, longitude, moment, refractionOn);
  };
}

GlobeRedrawResult DrawGlobeView(Canvas& canvas, const ChartLayout& layout, TMapW& map, const Session& session,
                                EphemerisState& ephemeris, const GlobeSky& sky) {
  GlobeRedrawResult result;
  ClearAndFrame(canvas, layout, kGlobeChartBrush);
  DrawGlobe(map, canvas, layout.chartArea, session.siteList, session.globeSitePicked);
  if (sky.sun.ok && sky.moon.ok) {
    FrameState frames;
    DrawSunMoon(map, canvas, sky.sun.longitude, sky.sun.latitude, sky.moon.longitude, sky.moon.latitude,
                sky.satelliteSlots, GlobeDayText(ephemeris, frames, session.currentMoment, session.refractionOn));
    result.sunMoonDrawn = true;
  }
  const GlobeSatellites& globe = session.globeSatellites;
  for (int i = 0; i < globe.count; ++i) {
    const Spherical& p = globe.place[static_cast<std::size_t>(i)];
    DrawGlobeSatellite(map, canvas, i + 1, p.length, p.latitude, p.longitude,
                       globe.illumination[static_cast<std::size_t>(i)], layout.largeScale);
  }
  return result;
}

void GlobeFields(Canvas& canvas, ChartView& view, const Session& session, const FieldSources& sources,
                 const GlobeReadoutTexts& readout, bool rebuild) {
  ChartFields& fields = view.fields;
  canvas.SetFont(ChartFont(view.layout.fontSize));
  if (rebuild || fields.view != 'W') {
    BuildFieldTexts(fields, session, sources);
    // The readout fields of the globe are as wide as their texts: "центр" in 7, the longitude in 13, the
    // latitude in 12.
    GlobeReadoutTexts centre;
    GlobeReadoutFields(centre, std::string("центр"_cp), 45, 0);
    fields[16].widthChars = static_cast<int>(centre.field16.size());
    fields[17].widthChars = static_cast<int>(centre.field17.size());
    fields[18].widthChars = static_cast<int>(centre.field18.size());
    PlaceFields(fields, view.layout, canvas);
  }
  fields[16].text = readout.field16;
  fields[17].text = readout.field17;
  fields[18].text = readout.field18;
  fields[20].text = readout.field20;
  fields[21].text = readout.field21;
  DrawHeader(canvas, fields);
  DrawFooter(canvas, fields);
  canvas.SetFont(ChartFont(view.layout.fontSize));
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColour(clNavy);
  canvas.SetFontColour(clLime);
  canvas.TextOut(fields[1].rect.left + canvas.TextWidth("O") / 2, fields[1].rect.top + 2, readout.field1);
}

}  // namespace zen
