// Precession and nutation of many nearby moments by interpolation between nodes, for searches that look at one
// site thousands of times over a few days.
//
// The precession-nutation matrices change by a few milliarcseconds an hour (the shortest nutation periods are
// five days), so a cubic through four nodes an hour apart reproduces the direct IAU 1976/1980 computation to far
// below 1e-10 rad while costing a few dozen products instead of the 106-term series and nine extended sines.
#pragma once

#include <unordered_map>

#include "frames/FrameState.h"

namespace zen {

// Spacing of the interpolation nodes, days (one hour).
inline constexpr long double kFrameCacheSpacing = 1.0L / 24;

class FrameCache {
 public:
  // spacing  days between nodes, above 0 and at most kFrameCacheSpacing for the stated accuracy
  explicit FrameCache(long double spacing = kFrameCacheSpacing);
  // A copy is independent of the original (it holds values only).

  // CelestialFrames: as CelestialFrames(frames, jd, kJ2000) of FrameState.h, interpolated.
  //   frames  receives precessionMatrix, nutationMatrix, meanEclipticMatrix, nutation and gast
  //   jd      UTC Julian date of the moment (also the dynamical time and UT1)
  // Returns N P and R3(GAST); GAST is computed directly (IAU 1982 GMST) plus the interpolated dpsi cos eps0.
  // Model: IAU 1976 precession and IAU 1980 nutation at the nodes; the cubic through four nodes (k - 1 .. k + 2)
  // of every element of P, N and N P and of the angles, between the two middle nodes. Agrees with the direct
  // computation to 1e-12 rad.
  // The nodes a call needs are computed on first use and kept; a cache is not for use by two threads at once.
  CelestialMatrices CelestialFrames(FrameState& frames, long double jd);

 private:
  // P, N, N P (9 each); dpsi, deps, eps0, dpsi cos eps0, cos eps0, sin eps0.
  static constexpr int kValues = 9 * 3 + 6;
  // Nodes kept at most (about a year of them); past that the cache starts afresh.
  static constexpr std::size_t kMostNodes = 8192;
  struct Node {
    long double v[kValues];
  };
  const Node& NodeAt(long long index);
  void StartInterval(long long k);

  long double spacing_;
  std::unordered_map<long long, Node> nodes_;  // by index from J2000.0
  // The cubic of the current interval (nodes k - 1 .. k + 2) as the value at node k plus a polynomial in the
  // fraction u of the interval: the polynomial's terms are changes of an hour (below 1e-5 of the values), so
  // double keeps them to 1e-21 while the sum stays extended.
  bool intervalValid_ = false;
  long long interval_ = 0;
  long double base_[kValues];
  double c1_[kValues], c2_[kValues], c3_[kValues];
  long double lastSine_ = 0, lastCosine_ = 1;  // of the last GAST

  friend void ObserverFrames(FrameState& frames, FrameCache& cache, const TSite& site, long double jd);
  // The sines and cosines of the last site's latitude and longitude.
  struct SiteAngles {
    bool valid = false;
    long double latitude = 0, longitude = 0, sinLat = 0, cosLat = 1, sinLon = 0, cosLon = 1;
  } site_;
};

// ObserverFrames: as ObserverFrames(frames, site, jd, kJ2000, 'S') of FrameState.h, with the precession and
// nutation taken from the cache.
void ObserverFrames(FrameState& frames, FrameCache& cache, const TSite& site, long double jd);

}  // namespace zen
