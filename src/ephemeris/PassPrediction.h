// Passes of a satellite over a site and its target designations: the search for the time windows (phase 1) and
// the printing of the pass list or of the designation tables (phase 2) into the results buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ephemeris/EphemerisRequest.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/OrbitTheory.h"
#include "reports/EphemerisHeader.h"
#include "reports/EphemerisResults.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Most secant steps of one crossing; on the cap the last estimate is the crossing.
inline constexpr int kCrossingIterationCap = 50;
// Elevations closer than this (degrees) end the secant iteration.
inline constexpr long double kCrossingTolerance = 0.001L;
// Length of a slice of a high satellite, days.
inline constexpr long double kSliceDays = 0.1L;

// What one look at the satellite needs: the states it reads and sets, the site and the satellite.
struct PassLook {
  EphemerisState* ephemeris = nullptr;  // for the Sun and the shadow; none: every state 'N', every look lit
  FrameState* frames = nullptr;         // overwritten with the site's frames of every moment looked at
  TSite site;
  TElementSet satellite;
  TOrbitTheory theory;                  // built once for the satellite
  bool refract = true;                  // refraction added to the elevation
};

// MakePassLook: the look of a request's satellite from its site.
//   refractionOn, viewState  refraction applies when on and the view is not 'L'
PassLook MakePassLook(EphemerisState* ephemeris, FrameState& frames, const EphemerisRequest& request,
                      bool refractionOn, char viewState);

struct LookResult {
  Vec3 horizon;    // observer -> satellite, km, horizon frame (north, west, zenith)
  Vec3 position;   // geocentric at the retarded moment, km, true of date
  AzElPoint place; // azimuth [0, 360), elevation (degrees, refraction when it applies), range km
};

// LookAt: the satellite seen from the site at the UTC moment t.
// Sets the frame state for the site and t (ObserverFrames), the position with one light-time correction
// (t - |rho| / c), the horizon vector and azimuth, elevation and range (HorizonToAzEl). A range or horizontal
// part below 0.01 km gives azimuth 0, elevation -100, range 0.
LookResult LookAt(const PassLook& look, long double t);

// LookIllumination: 0 lit, 1 penumbra, 2 shadow of a look at t (SatelliteShadow of its retarded position);
// 0 without the ephemeris. The frame state must be the one LookAt left for t.
std::uint8_t LookIllumination(const PassLook& look, const LookResult& result, long double t);

// LookSkyState: 'D' day, 'T' twilight or 'N' night at the site at t (SunState); 'N' without the ephemeris. The
// frame state must be the site's of t.
char LookSkyState(const PassLook& look, long double t);

// The texts of a line's sky state ("  день", "  сумерки", "  ночь") and illumination ("  ", "  полутень",
// "  тень"), Windows-1251.
std::string SkyStateText(char state);
std::string IlluminationText(std::uint8_t illumination);

// IsHighOrbit: a satellite is high when its period exceeds 0.7 day, or lies in (0.3, 0.7] day with an
// eccentricity above 0.2.
bool IsHighOrbit(long double period, long double eccentricity);

using ElevationFunction = std::function<long double(long double t)>;

// SecantCrossing: the moment the elevation passes eMin between (t0, e0) and (t1, e1), by secants on the
// elevation: repeated while the two latest elevations differ by more than kCrossingTolerance, at most
// iterationCap times. Returns the last estimate, or t1 when no step was needed.
long double SecantCrossing(const ElevationFunction& elevation, long double t0, long double e0, long double t1,
                           long double e1, long double eMin, int iterationCap = kCrossingIterationCap);

// CulminationMoment: the moment of the highest elevation between rise and set: three refinements of windows of
// half-width 0.2, 0.02, 0.002 of the pass, each moving the centre towards a higher end point until the centre is
// highest, then taking the vertex of the parabola through the three points (ParabolaVertex, limited to the
// window). After a third consecutive move the parabola would be given two points of one moment; the centre is
// then the highest of the three points measured, which lies in the window, and the window narrows as after a fit.
long double CulminationMoment(const ElevationFunction& elevation, long double rise, long double set);

// FindPassWindows: phase 1 of a low satellite: the passes above eMin from start to finish, sampled every
// 0.01 period. A satellite above the horizon at start is searched from 0.4 period earlier; a pass begun before
// finish is completed after it (up to kPassOverrun periods past finish; a pass still up then is dropped);
// crossings are strict (an elevation equal to eMin is no crossing); after each set the search jumps half a period.
//   samples  optional: the elevations of a run of sample moments at once (for several threads); the search asks
//            it for the moments of its step grid ahead and uses them as if looked at one by one, so the result is
//            the same with it or without it
inline constexpr long double kPassOverrunPeriods = 20;
using ElevationSamples = std::function<void(const std::vector<long double>& moments, std::vector<long double>& out)>;
std::vector<PassRecord> FindPassWindows(const ElevationFunction& elevation, long double start, long double finish,
                                        long double period, long double eMin, const ElevationSamples& samples = {});

// LookSamples: an ElevationSamples that looks at the moments on up to `threads` threads (0: one per processor),
// each with a frame state of its own; the request's frame state is not touched.
ElevationSamples LookSamples(const PassLook& look, unsigned threads = 0);

// SliceWindows: phase 1 of a high satellite: slices (t, t + 0.05, t + 0.1) from start while t <= finish.
std::vector<PassRecord> SliceWindows(long double start, long double finish);

// MoveToStepGrid: a moment on the step grid counted from the start of its Julian day (12 h UTC):
// int(t) + round(frac(t) / step) * round(step * 86400) / 86400, halves to even.
long double MoveToStepGrid(long double t, long double step);

// The lines of the tables.
std::string PassLine(const LookResult& look, long double t, char sky, std::uint8_t illumination,
                     const std::string& label);
std::string SphericalLine(const LookResult& look, long double t, char sky, std::uint8_t illumination);
std::string RectangularLine(const LookResult& look, long double t, char sky, std::uint8_t illumination);
TextLines PassListHeading();
TextLines SphericalHeading();
TextLines RectangularHeading();

// ComputeSitePasses: the mode 'P' computation after the window's header lines: clears the record list, phase 1
// (orbitClass, the records), phase 2 (lineCount and the lines appended to results.lines).
//   request  satellite, site, period, start, finish, step (days, above 0), limit (minimum elevation, degrees),
//            includeDay, visibility
// A step of zero or less is refused (results.message, nothing computed). When the ephemeris file is open and the
// interval runs past its end, finish is moved to the end of the file and results.message says so.
//   threads  threads of the pass search's sampling (0: one per processor, 1: none); the result is the same
void ComputeSitePasses(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                       unsigned threads = 0);

}  // namespace zen
