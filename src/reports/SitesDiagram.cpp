#include "reports/SitesDiagram.h"

#include <algorithm>
#include <cmath>

#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

constexpr int kMinutesInThreeDays = 3 * 1440;

}  // namespace

void ClearSitesDiagram(SitesDiagramState& state) {
  state.points.clear();
  state.bands.clear();
}

long double FirstLocalNoonAfter(long double moment, long double eastLongitude) {
  // Julian dates begin at noon UTC, so local mean noon falls at the fraction -longitude / 360.
  const long double offset = -eastLongitude / 360;
  long double noon = std::floor(moment - offset) + offset;
  while (noon <= moment) noon += 1;
  while (noon - 1 > moment) noon -= 1;
  return noon;
}

DarkIntervalResult DarkIntervalOfDay(EphemerisState& ephemeris, const TSite& site, long double noon, bool nightOnly,
                                     bool refractionOn) {
  FrameState frames;
  const bool refract = RefractionApplies(refractionOn, 'S');
  const auto dark = [&](long double t, bool& ok) {
    ObserverFrames(frames, site, t, kJ2000, 'S');
    const SunStateResult s = SunState(ephemeris, frames, t, refract);
    ok = s.ok;
    return nightOnly ? s.state == 'N' : s.state != 'D';
  };
  DarkIntervalResult result;
  bool ok = false;
  if (dark(noon, ok)) {
    if (!ok) return result;
    result.found = true;
    result.interval = {noon + 0.001L, noon + 1 - 0.001L};
    return result;
  }
  if (!ok) return result;
  bool previous = false, started = false;
  for (int k = 1; k <= 240; ++k) {
    const long double t = noon + k / 240.0L;
    const bool now = dark(t, ok);
    if (!ok) break;
    if (now && !previous && !started) {
      started = true;
      result.interval.start = t;
      result.interval.end = noon + 1;
    } else if (!now && previous && started) {
      result.interval.end = t;
      break;
    }
    previous = now;
  }
  result.found = started;
  return result;
}

int ComputeSitesDiagramBand(SitesDiagramState& state, EphemerisState& ephemeris, const TSite& site,
                            long double moment, const GlobeSatellites& globe, bool refractionOn) {
  const long double d = std::floor(moment + 0.5L) - 0.5L;
  const int count = std::clamp(globe.count, 0, kSitesDiagramSatellites);
  std::vector<TOrbitTheory> theories;
  for (int i = 0; i < count; ++i) theories.push_back(InitOrbitTheory(globe.sets[static_cast<std::size_t>(i)]));
  const bool refract = RefractionApplies(refractionOn, 'S');
  const std::size_t first = state.points.size();
  FrameState frames;
  for (int minute = 0; minute <= kMinutesInThreeDays && count > 0; ++minute) {
    const long double t = d + minute / 1440.0L;
    ObserverFrames(frames, site, t, kJ2000, 'S');
    for (int i = 0; i < count; ++i) {
      const TElementSet& set = globe.sets[static_cast<std::size_t>(i)];
      const Vec3 p = SatellitePosition(set, theories[static_cast<std::size_t>(i)], t);
      const AzElPoint a = HorizonToAzEl(MatMulVec(frames.horizonMatrix, p - frames.observerPosition), refract);
      if (a.elevation <= 0) continue;
      VisibilityPoint v;
      v.moment = t;
      v.azimuth = a.azimuth;
      v.elevation = a.elevation;
      v.range = a.length;
      v.illumination = SatelliteShadow(ephemeris, p, t, frames.celestialToTrueMatrix);
      v.satellite = static_cast<std::uint8_t>(i);
      state.points.push_back(v);
    }
  }
  const int found = static_cast<int>(state.points.size() - first);
  if (found == 0) return 0;
  SitesDiagramBand band;
  band.pointCount = found;
  band.axisStart = d - 1;
  band.axisEnd = d + 4;
  band.siteName = site.Name;
  band.site = site;
  band.satelliteCount = count;
  for (int i = 0; i < count; ++i)
    band.satelliteNames[static_cast<std::size_t>(i)] = ReportName(globe.sets[static_cast<std::size_t>(i)].Name);
  for (int pass = 0; pass < 2; ++pass) {
    for (long double noon = FirstLocalNoonAfter(band.axisStart, site.Longitude); noon < band.axisEnd; noon += 1) {
      const DarkIntervalResult r = DarkIntervalOfDay(ephemeris, site, noon, pass == 1, refractionOn);
      if (r.found) band.dark[static_cast<std::size_t>(pass)].push_back(r.interval);
    }
  }
  state.bands.push_back(std::move(band));
  return found;
}

SitesDiagramRequest RequestSitesDiagramBand(SitesDiagramState& state, EphemerisState& ephemeris, const TSite& site,
                                            long double moment, const GlobeSatellites& globe, bool refractionOn) {
  SitesDiagramRequest r;
  const int held = static_cast<int>(state.bands.size());
  if (held >= kSitesDiagramBandCapacity) {
    r.message = std::string("Количество диаграмм ограничено числом "_cp) + std::to_string(held);
    return r;
  }
  if (ComputeSitesDiagramBand(state, ephemeris, site, moment, globe, refractionOn) == 0) {
    r.message = std::string("совсем нет видимости"_cp);
    return r;
  }
  r.added = true;
  return r;
}

SitesDiagramGeometry SitesDiagramWindowGeometry(int screenWidth, int screenHeight, int bands) {
  SitesDiagramGeometry g;
  bands = std::clamp(bands, 1, kSitesDiagramBandCapacity);
  g.clientWidth = std::max(screenWidth / 2, 16);
  g.clientHeight = std::max(((screenHeight - 100) / 4) * bands, 16);
  g.paintWidth = g.clientWidth - 8;
  g.paintHeight = g.clientHeight - 8;
  return g;
}

}  // namespace zen
