// Passes of a satellite over a site and its target designations: the search for the time windows (phase 1) and
// the looks at the moments the pass list or the designation tables show (phase 2), as rows. Their text is made in
// reports/SiteEphemeris.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/PassSearch.h"
#include "frames/FrameCache.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/OrbitTheory.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Bound of the rate of the Sun's elevation, degrees a second (the Earth turns 0.0042 degree a second; refraction
// only slows the apparent motion).
inline constexpr long double kSunElevationRate = 0.005L;
// Length of a slice of a high satellite, days.
inline constexpr long double kSliceDays = 0.1L;

// What one look at the satellite needs: the states it reads, the site and the satellite, and frames of its own.
// A look sets its own frame state (and fills its own cache) at every moment looked at, so one look serves one
// thread; a copy is an independent look.
struct PassLook {
  EphemerisState* ephemeris = nullptr;  // for the Sun and the shadow; none: every state 'N', every look lit
  mutable FrameState frames;            // the site's frames of the last moment looked at
  mutable FrameCache cache;             // precession and nutation of the moments looked at
  // The last sky state computed and how far (degrees) the Sun then was from the nearest boundary of that state.
  struct SkyMemo {
    bool valid = false;
    long double moment = 0, margin = 0;
    char state = 'N';
  };
  mutable SkyMemo sky;
  bool cached = true;                   // false: every frame computed directly (same results to 1e-12 rad)
  TSite site;
  TElementSet satellite;
  TOrbitTheory theory;                  // built once for the satellite
  bool refract = true;                  // refraction added to the elevation
};

// MakePassLook: the look of a request's satellite from its site.
//   refractionOn, viewState  refraction applies when on and the view is not 'L'
PassLook MakePassLook(EphemerisState* ephemeris, const EphemerisRequest& request, bool refractionOn,
                      char viewState);

// SetLookFrames: the look's frame state for its site at the UTC moment t (from its cache when cached), as LookAt
// sets it.
void SetLookFrames(const PassLook& look, long double t);

struct LookResult {
  Vec3 horizon;    // observer -> satellite, km, horizon frame (north, west, zenith)
  Vec3 position;   // geocentric at the retarded moment, km, true of date
  AzElPoint place; // azimuth [0, 360), elevation (degrees, refraction when it applies), range km
};

// LookAt: the satellite seen from the site at the UTC moment t.
// Sets the look's frame state for the site and t (ObserverFrames, from the look's cache when cached), the position with one light-time correction
// (t - |rho| / c), the horizon vector and azimuth, elevation and range (HorizonToAzEl). A range or horizontal
// part below 0.01 km gives azimuth 0, elevation -100, range 0.
LookResult LookAt(const PassLook& look, long double t);

// LookIllumination: 0 lit, 1 penumbra, 2 shadow of a look at t (SatelliteShadow of its retarded position);
// 0 without the ephemeris. The frame state must be the one LookAt left for t.
std::uint8_t LookIllumination(const PassLook& look, const LookResult& result, long double t);

// LookSkyState: 'D' day, 'T' twilight or 'N' night at the site at t (SunState); 'N' without the ephemeris. The
// frame state must be the site's of t. The Sun's elevation changes by at most kSunElevationRate, so while it has
// not had the time to reach a boundary of the last state computed, that state is the answer: the same as SunState
// gives, without the Sun's place.
char LookSkyState(const PassLook& look, long double t);

// IsHighOrbit: a satellite is high when its period exceeds 0.7 day, or lies in (0.3, 0.7] day with an
// eccentricity above 0.2.
bool IsHighOrbit(long double period, long double eccentricity);

// OrbitReach: what bounds a pass search far from the site. The observer and the satellite are seen from the Earth's
// centre: above eMin the angle between them is at most acos(R cos e / r) - e for the highest the orbit reaches (r)
// and e three degrees below eMin (for refraction, the geodetic zenith and the light time), and that angle closes no
// faster than the satellite's fastest motion about the centre (at perigee, with a quarter more for perturbations)
// plus the Earth's rotation.
struct OrbitReach {
  bool bounded = false;        // false: nothing known (an orbit too eccentric or a minimum too low)
  bool never = false;          // the orbit never reaches eMin over the site
  long double angleLimit = 0;  // rad: beyond this angle from the site the satellite is below eMin
  long double rate = 0;        // rad/day: the fastest that angle can shrink
};
//   siteDistance  the site's distance from the Earth's centre, km
//   farthest      the farthest the satellite is known to be, km (0: none beyond its mean orbit)
//   days          the longest time from the epoch searched: the mean motion the drag term reaches by then is used
OrbitReach ReachOfOrbit(const TElementSet& set, long double siteDistance, long double eMin, long double farthest = 0,
                        long double days = 0);
// ReachClearDays: how long a satellite at the geocentric angle (rad) from the site stays below eMin (days; 0 when
// it may not).
long double ReachClearDays(const OrbitReach& reach, long double angle);

// LookClearDays: how long from the look's moment the satellite is sure to stay below eMin (days; 0 when it may
// not): ReachClearDays of the orbit's reach and of the angle between the look's observer and satellite.
long double LookClearDays(const PassLook& look, const LookResult& result, long double eMin);

// Below the minimum elevation by more than this (degrees, geometric), a grid sample needs no light time and no
// refraction to be known below it.
inline constexpr long double kFarBelowDegrees = 1.5L;

// LookCurve: the pass search's curve for a look: the elevation, and grid samples with LookClearDays (far below the
// minimum, the geometric elevation of a single position).
PassCurve LookCurve(const PassLook& look, long double eMin);

// SliceWindows: phase 1 of a high satellite: slices (t, t + 0.05, t + 0.1) from start while t <= finish.
std::vector<PassRecord> SliceWindows(long double start, long double finish);

// MoveToStepGrid: a moment on the step grid counted from the start of its Julian day (12 h UTC):
// int(t) + round(frac(t) / step) * round(step * 86400) / 86400, halves to even.
long double MoveToStepGrid(long double t, long double step);

// One moment of a pass or of a designation table: what every output of mode 'P' shows of it.
struct PassPoint {
  long double moment = 0;  // UTC JD
  AzElPoint place;         // azimuth [0, 360), elevation (degrees, refraction when it applies), range km
  Vec3 horizon;            // observer -> satellite, km, horizon frame (north, west, zenith)
  char sky = 'N';          // LookSkyState
  std::uint8_t illumination = kLit;  // LookIllumination
};

// LookPoint: the point of the look at t: LookAt, then the illumination and the sky state in the frames of t.
PassPoint LookPoint(const PassLook& look, long double t);

// A pass of the pass list: its window and the points of its rise, culmination and set.
struct PassRow {
  PassRecord window;
  PassPoint rise, culmination, set;
};

// What the mode 'P' computation found: the windows of phase 1, then the rows of the pass list or of the
// designation tables.
struct SitePasses {
  // The request's step refused (CheckEphemerisStep's text, Windows-1251): nothing computed.
  std::string refusal;
  bool cut = false;        // the interval was cut a day before the end of the planetary ephemeris file
  long double finish = 0;  // the finish searched to: the request's, or that day when cut
  bool highOrbit = false;          // IsHighOrbit: the windows are 0.1-day slices
  bool passList = false;           // a low satellite with visibility: the pass list; otherwise designations
  std::vector<PassRecord> windows;  // phase 1
  std::vector<PassRow> passes;      // the pass list: a row per window
  // The designation tables (spherical, then for a low satellite rectangular; both of the same moments): the step
  // grid moments of every window above the minimum elevation, daytime left out unless includeDay.
  std::vector<PassPoint> designations;
  int unpropagated = 0;  // designation moments passed over: the set cannot be propagated there
};

// ComputeSitePasses: the mode 'P' computation: phase 1 (the windows), phase 2 (the pass rows or the designation
// rows).
//   request  satellite, site, period, start, finish, step (days, above 0), limit (minimum elevation, degrees),
//            includeDay, visibility
// A step of zero or less is refused (refusal, nothing computed). When the ephemeris file is open and the interval
// runs past its end, the search stops at the end of the file (cut, finish).
//   threads  threads of the pass search and of the designation looks (0: the processors this process may use,
//            UsableCores; 1: this thread only); the result is the same
SitePasses ComputeSitePasses(const PassLook& look, const EphemerisRequest& request, unsigned threads = 0);

// CulminationPoints: the point of every window's culmination, as the pass diagram marks them: the pass rows' own in
// a pass list; otherwise (no output shows them) looked at here.
std::vector<PassPoint> CulminationPoints(const PassLook& look, const SitePasses& passes);

}  // namespace zen
