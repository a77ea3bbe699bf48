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
  // A copy holds the same nodes and none of the original's pointers.
  FrameCache(const FrameCache& other);
  FrameCache& operator=(const FrameCache& other);

  // CelestialFrames: as CelestialFrames(frames, jd, kJ2000) of FrameState.h, interpolated.
  //   frames  receives precessionMatrix, nutationMatrix, meanEclipticMatrix, nutation and gast
  //   jd      UTC Julian date of the moment (also the dynamical time and UT1)
  // Returns N P and R3(GAST); GAST is computed directly (IAU 1982 GMST) plus the interpolated dpsi cos eps0.
  // Model: IAU 1976 precession and IAU 1980 nutation at the nodes; four-point Lagrange interpolation of the
  // elements of P and N and of the angles between the two middle nodes; N P and R1(eps0) are formed from them.
  // Agrees with the direct computation to 1e-12 rad.
  // The nodes a call needs are computed on first use and kept; a cache is not for use by two threads at once.
  CelestialMatrices CelestialFrames(FrameState& frames, long double jd);

 private:
  static constexpr int kValues = 9 * 2 + 4;  // P, N; dpsi, deps, eps0, dpsi cos eps0
  // Nodes kept at most (about a year of them); past that the cache starts afresh.
  static constexpr std::size_t kMostNodes = 8192;
  struct Node {
    long double v[kValues];
  };
  const Node& NodeAt(long long index);

  long double spacing_;
  std::unordered_map<long long, Node> nodes_;  // by index from J2000.0; elements never move
  long long lastInterval_ = 0;                 // the interval of the last call and its four nodes
  const Node* last_[4] = {nullptr, nullptr, nullptr, nullptr};
};

// ObserverFrames: as ObserverFrames(frames, site, jd, kJ2000, 'S') of FrameState.h, with the precession and
// nutation taken from the cache.
void ObserverFrames(FrameState& frames, FrameCache& cache, const TSite& site, long double jd);

}  // namespace zen
