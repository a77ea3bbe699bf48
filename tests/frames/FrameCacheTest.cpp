// The interpolated frame chain against ERFA (eraPnm80, eraPmat76, eraNut80, eraObl80, eraGmst82) and against the
// direct computation, at the moments a pass search looks at: every few minutes over days, at odd fractions of
// the day, in several decades. ERFA takes the same time argument (the moment's JD as the dynamical time); it
// works in double, so 1e-12 rad is what a comparison with it can show, and the stated bound of the
// interpolation, 1e-10 rad, is checked with a hundred times room. Against the direct computation in the same
// extended arithmetic the agreement is 1e-12 rad.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <memory>

#include "frames/FrameCache.h"
#include "sites/Sites.h"

namespace zen {
namespace {

double MaxDifference(const Mat3& m, const double r[3][3]) {
  double worst = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) worst = std::max(worst, std::fabs(static_cast<double>(m[i][j]) - r[i][j]));
  return worst;
}

long double MaxDifference(const Mat3& a, const Mat3& b) {
  long double worst = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) worst = std::max(worst, std::fabs(a[i][j] - b[i][j]));
  return worst;
}

// Moments 7.3 minutes apart for three days from several epochs, and a few before J2000.0 (negative node
// indices).
std::vector<long double> SearchMoments() {
  std::vector<long double> moments;
  for (const long double epoch : {2447892.61L, 2451544.9L, 2458139.39808844L, 2466154.23L})
    for (int k = 0; k < 600; ++k) moments.push_back(epoch + k * 7.3L / 1440);
  return moments;
}

TEST(FrameCache, AgreesWithErfaToTheStatedBound) {
  FrameCache cache;
  FrameState frames;
  double worstNp = 0, worstP = 0, worstNut = 0;
  for (const long double jd : SearchMoments()) {
    const CelestialMatrices c = cache.CelestialFrames(frames, jd);
    const double whole = std::floor(static_cast<double>(jd)), fraction = static_cast<double>(jd - whole);
    double np[3][3], p[3][3], dpsi, deps;
    eraPnm80(whole, fraction, np);
    eraPmat76(whole, fraction, p);
    eraNut80(whole, fraction, &dpsi, &deps);
    worstNp = std::max(worstNp, MaxDifference(c.celestialToTrue, np));
    worstP = std::max(worstP, MaxDifference(frames.precessionMatrix, p));
    worstNut = std::max({worstNut, std::fabs(static_cast<double>(frames.nutation.dpsi) - dpsi),
                         std::fabs(static_cast<double>(frames.nutation.deps) - deps),
                         std::fabs(static_cast<double>(frames.nutation.eps0) - eraObl80(whole, fraction))});
    // GAST = GMST (IAU 1982) + the equation of the equinoxes dpsi cos eps0, as the direct chain has it.
    const double gast = eraAnp(eraGmst82(whole, fraction) + dpsi * std::cos(eraObl80(whole, fraction)));
    const double dg = std::remainder(static_cast<double>(frames.gast) - gast, 2 * M_PI);
    EXPECT_LT(std::fabs(dg), 1e-10) << static_cast<double>(jd);
  }
  EXPECT_LT(worstNp, 1e-12);
  EXPECT_LT(worstP, 1e-12);
  EXPECT_LT(worstNut, 1e-12);
}

TEST(FrameCache, AgreesWithTheDirectFrames) {
  FrameCache cache;
  const TSite site = DefaultSite();
  long double worst = 0;
  for (const long double jd : SearchMoments()) {
    FrameState a, b;
    ObserverFrames(a, cache, site, jd);
    ObserverFrames(b, site, jd, kJ2000, 'S');
    for (const auto& [x, y] : {std::pair{a.precessionMatrix, b.precessionMatrix},
                               std::pair{a.nutationMatrix, b.nutationMatrix},
                               std::pair{a.meanEclipticMatrix, b.meanEclipticMatrix},
                               std::pair{a.celestialToTrueMatrix, b.celestialToTrueMatrix},
                               std::pair{a.earthRotationMatrix, b.earthRotationMatrix},
                               std::pair{a.horizonMatrix, b.horizonMatrix}})
      worst = std::max(worst, MaxDifference(x, y));
    worst = std::max({worst, std::fabs(a.gast - b.gast), std::fabs(a.nutation.dpsi - b.nutation.dpsi),
                      std::fabs(a.nutation.deps - b.nutation.deps)});
    // Observer positions in km: 1e-12 rad of 6400 km.
    EXPECT_LT(VecNorm(a.observerPosition - b.observerPosition), 1e-8L);
  }
  EXPECT_LT(worst, 1e-12L);
}

TEST(FrameCache, NodesInAnyOrderGiveTheSameFrames) {
  // A search backwards, forwards and on several threads fills its nodes in different orders; the values of a
  // moment must not depend on it.
  FrameCache forward, backward;
  FrameState a, b;
  const std::vector<long double> moments = SearchMoments();
  for (auto it = moments.rbegin(); it != moments.rend(); ++it) backward.CelestialFrames(b, *it);
  for (const long double jd : moments) {
    const CelestialMatrices x = forward.CelestialFrames(a, jd), y = backward.CelestialFrames(b, jd);
    EXPECT_EQ(MaxDifference(x.celestialToTrue, y.celestialToTrue), 0);
    EXPECT_EQ(a.gast, b.gast);
  }
}

TEST(FrameCache, CopyOutlivesItsOriginal) {
  // A look is copied for every thread and kept by windows after the caller's cache is gone: the copy must not
  // read the original's nodes.
  FrameState a, b;
  auto original = std::make_unique<FrameCache>();
  original->CelestialFrames(a, 2458139.4L);
  FrameCache copy = *original;
  FrameCache assigned;
  assigned.CelestialFrames(b, 2451545.0L);
  assigned = *original;
  original.reset();
  const CelestialMatrices x = copy.CelestialFrames(a, 2458139.41L), y = assigned.CelestialFrames(b, 2458139.41L);
  FrameState direct;
  const CelestialMatrices z = CelestialFrames(direct, 2458139.41L, kJ2000);
  EXPECT_LT(MaxDifference(x.celestialToTrue, z.celestialToTrue), 1e-12L);
  EXPECT_EQ(MaxDifference(x.celestialToTrue, y.celestialToTrue), 0);
}

}  // namespace
}  // namespace zen
