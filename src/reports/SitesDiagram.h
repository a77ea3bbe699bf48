// The sites-and-designations diagram of the globe view: for the site picked on the globe, the minutes over three
// days at which each globe satellite stands above the horizon, as bands of up to four sites.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frames/Site.h"
#include "orbits/SatelliteVisibility.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Most bands the window holds.
inline constexpr int kSitesDiagramBandCapacity = 4;
// Most satellites per band.
inline constexpr int kSitesDiagramSatellites = 8;

// One visible minute of one satellite.
struct VisibilityPoint {
  long double moment = 0;     // UTC JD
  long double azimuth = 0;    // degrees
  long double elevation = 0;  // degrees
  long double range = 0;      // km
  std::uint8_t illumination = 0;  // 0 lit, 1 penumbra, 2 shadow
  std::uint8_t satellite = 0;     // the band's satellite slot, 0 .. kSitesDiagramSatellites - 1
};

// A dark interval of one local day, UTC JD.
struct DarknessSpan {
  long double start = 0, end = 0;
};

struct SitesDiagramBand {
  int pointCount = 0;
  long double axisStart = 0;  // the day before the computation day, 0 h UTC
  long double axisEnd = 0;    // four days after it
  std::string siteName;
  TSite site;
  int satelliteCount = 0;
  std::array<std::string, kSitesDiagramSatellites> satelliteNames{};
  // The darkness shading of the band, twilight or night (pass 0) and night only (pass 1), per local day.
  std::array<std::vector<DarknessSpan>, 2> dark;
};

struct SitesDiagramState {
  std::vector<VisibilityPoint> points;  // all bands one after the other
  std::vector<SitesDiagramBand> bands;
};

// Clears the diagram (on entering the globe view).
void ClearSitesDiagram(SitesDiagramState& state);

// ComputeSitesDiagramBand: the visibility of the globe satellites from a site over three days at one-minute steps.
//   site           a copy of the current site
//   moment         currentMoment, UTC JD; the computation runs from D = 0 h UTC of its day to D + 3 days
//   globe          the globe's satellites (sets 1..count, at most 8 taken)
//   refractionOn   refraction of the elevations
// For every minute t: ObserverFrames for the site, each satellite's SatellitePosition less observerPosition turned
// by horizonMatrix gives azimuth, elevation and range (HorizonToAzEl); above 0 the point is kept with the
// satellite's shadow state. With no point nothing is added; otherwise a band with axis D - 1 .. D + 4.
// Returns the number of points found.
int ComputeSitesDiagramBand(SitesDiagramState& state, EphemerisState& ephemeris, const TSite& site,
                            long double moment, const GlobeSatellites& globe, bool refractionOn);

// What the ephemeris command of the globe view did.
struct SitesDiagramRequest {
  bool added = false;
  std::string message;  // Windows-1251; empty when a band was added
};
// RequestSitesDiagramBand: refuses with "Количество диаграмм ограничено числом " and the band count when four bands
// are held; otherwise computes a band and says "совсем нет видимости" when it found no point.
SitesDiagramRequest RequestSitesDiagramBand(SitesDiagramState& state, EphemerisState& ephemeris, const TSite& site,
                                            long double moment, const GlobeSatellites& globe, bool refractionOn);

// DarkIntervalOfDay: the dark interval of the local day that starts at a local mean noon, at a site.
//   nightOnly  false: twilight or night is dark; true: night only
// When the noon itself is dark, (noon + 0.001, noon + 1 - 0.001); otherwise the day is scanned at 6-minute steps
// and the first changes from light to dark and back bound it. found is false when the day has no dark moment (or
// no Sun for the moment).
struct DarkIntervalResult {
  bool found = false;
  DarknessSpan interval;
};
DarkIntervalResult DarkIntervalOfDay(EphemerisState& ephemeris, const TSite& site, long double noon, bool nightOnly,
                                     bool refractionOn);

// The first local mean noon (12 h - longitude/15 h UTC) after a moment.
long double FirstLocalNoonAfter(long double moment, long double eastLongitude);

// The window's geometry for a screen and a band count: client width = screen width / 2, client height =
// ((screen height - 100) / 4) * bands; the paint box 8 pixels smaller each way.
struct SitesDiagramGeometry {
  int clientWidth = 0, clientHeight = 0;
  int paintWidth = 0, paintHeight = 0;
};
SitesDiagramGeometry SitesDiagramWindowGeometry(int screenWidth, int screenHeight, int bands);

}  // namespace zen
