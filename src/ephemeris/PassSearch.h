// The search for the passes of a satellite above a minimum elevation on a grid of sample moments, and the
// bracketed refinements it is built from (crossings of the minimum, the highest point of a pass). The routines
// know nothing of satellites: they read an elevation curve, so other searches (many satellites, other sites) can
// use them as they are.
#pragma once

#include <functional>
#include <vector>

namespace zen {

// One time window of the pass search: for a low satellite the upward crossing of the minimum elevation, the
// culmination and the downward crossing; for a high one the start, middle and end of a 0.1-day slice. UTC JDs.
struct PassRecord {
  long double rise = 0;
  long double culmination = 0;
  long double set = 0;
};

// Width of the final bracket of a crossing and of a culmination, days (1 ms).
inline constexpr long double kPassMomentTolerance = 1e-3L / 86400;
// Largest excess over the minimum elevation of a refined crossing, degrees.
inline constexpr long double kCrossingElevationTolerance = 1e-4L;
// Most evaluations of one refinement; reached only by curves that are not continuous.
inline constexpr int kRefinementCap = 100;
// A pass still up this many periods after finish is dropped; a pass in progress at start is followed back at
// most this many periods to its rise.
inline constexpr long double kPassOverrunPeriods = 20;

using ElevationFunction = std::function<long double(long double t)>;

// BracketedCrossing: the moment the elevation passes eMin between t0 and t1.
//   elevation  degrees as a function of the moment (Julian date)
//   t0, e0     one end of the bracket and its elevation; t1, e1 the other; (e0 - eMin) and (e1 - eMin) must have
//              opposite signs (otherwise t1 is returned unrefined)
//   tolerance  the bracket is narrowed until it is no wider than this (days) and its end above eMin is within
//              kCrossingElevationTolerance of it
// Returns the end of the final bracket above eMin: within tolerance of a crossing, on the pass's side, and showing
// eMin to the three decimals of the pass lines.
// Method: Illinois (modified regula falsi); the bracket is kept at every step, so it cannot run off to another
// crossing or stall near the top of a pass.
long double BracketedCrossing(const ElevationFunction& elevation, long double t0, long double e0, long double t1,
                              long double e1, long double eMin, long double tolerance = kPassMomentTolerance);

struct HighestPointResult {
  long double moment;
  long double elevation;
};

// HighestPoint: the highest elevation between lo and hi, starting from a sample inside.
//   x, ex      a moment in [lo, hi] and its elevation, normally the highest grid sample of the pass
//   tolerance  width of the final bracket, days
// Returns the moment and elevation of the maximum found; its elevation is never below ex.
// Method: Brent's minimisation (golden section with parabolic steps) of the negated elevation on [lo, hi].
HighestPointResult HighestPoint(const ElevationFunction& elevation, long double lo, long double x, long double ex,
                                long double hi, long double tolerance = kPassMomentTolerance);

// MayTopBetween: whether three samples at equal steps that are all below eMin (e1 at most eMin) and have their
// highest in the middle (e0 < e1 >= e2) may hide a maximum above eMin between the outer two: e1 lies within the
// larger of the two drops beside it (plus slack, degrees) of eMin. For a parabola the top exceeds the middle sample
// by at most an eighth of the two drops together, so the test looks closer at far more than it must.
bool MayTopBetween(long double e0, long double e1, long double e2, long double eMin, long double slack = 0);

// One sample of the grid: the elevation and, where the caller can tell, how long the curve stays below the
// search's minimum elevation from this moment on (days, 0 when unknown). The search jumps over such time and is
// otherwise the same as a search of every sample.
struct GridSample {
  long double elevation = 0;
  long double clearDays = 0;
};

// What a search looks at: the refinements' elevation and the grid's samples (for one thread).
struct PassCurve {
  ElevationFunction elevation;
  std::function<GridSample(long double t)> sample;  // empty: the elevation, with no time known clear
};
// Makes one curve for each piece of a search (all on the calling thread, before the pieces start); a curve is then
// used by one thread only.
using PassCurveMaker = std::function<PassCurve()>;

// FindPassWindows: the passes above eMin from start to finish on the grid start + k h, h = 0.01 period.
//   start, finish  Julian dates; period days (> 0); eMin degrees
//   threads        1: this thread only; more: the interval is cut into that many pieces searched at once, each
//                  with a curve of its own (the result is the same whatever the number)
// A pass is bounded by the two grid samples that straddle eMin on each side (strictly: an elevation equal to eMin
// is no crossing) and its crossings are refined to kPassMomentTolerance (BracketedCrossing). The culmination is
// the highest point of the pass: the highest grid sample inside it refined by HighestPoint within one step. Where
// three samples below eMin have a maximum in the middle that lies within one step's change of eMin, the maximum
// is refined, and a pass is listed when it clears eMin (a grazing pass between samples). A pass under way at
// start is followed back on the grid (at most kPassOverrunPeriods; one up longer is not listed) to its rise and
// listed whole; a pass begun
// before finish is completed after it (up to kPassOverrunPeriods periods; still up then: dropped). The search
// never jumps over a sample that could be above eMin.
std::vector<PassRecord> FindPassWindows(const PassCurveMaker& curves, long double start, long double finish,
                                        long double period, long double eMin, unsigned threads = 1);

// FindPassWindows on a plain elevation curve, every grid sample looked at, on this thread.
std::vector<PassRecord> FindPassWindows(const ElevationFunction& elevation, long double start, long double finish,
                                        long double period, long double eMin);

}  // namespace zen
