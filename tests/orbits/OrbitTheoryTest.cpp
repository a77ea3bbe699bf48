// The orbit theory: properties of its coefficients (circular orbit, retrograde symmetry, two-body limit), the
// velocity against the derivative of the positions, the reused theory state, and positions against SGP4.
#include <gtest/gtest.h>

#include <cmath>

#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "OrbitTestSets.h"

namespace zen {
namespace {

using test::MakeSet;

TEST(OrbitTheory, CircularOrbitHasNoEccentricityTerms) {
  const TOrbitTheory t = InitOrbitTheory(test::CircularSet());
  EXPECT_EQ(t.K01, 0);
  EXPECT_EQ(t.K09, 0);
  EXPECT_EQ(t.K10, 0);
  EXPECT_EQ(t.K11, 0);
  EXPECT_EQ(t.K12, 0);
  EXPECT_EQ(t.KeplerEcc, 0);
}

// For inclinations i and 180 - i (same sine) the node and longitude terms change sign, all others stay.
TEST(OrbitTheory, RetrogradeMirrorsTheNodeTerms) {
  TElementSet pro = test::IssSet(), retro = test::IssSet();
  retro.Inclination = 180 - pro.Inclination;
  const TOrbitTheory a = InitOrbitTheory(pro), b = InitOrbitTheory(retro);
  EXPECT_LT(b.Alpha3, 0);
  EXPECT_GT(a.Alpha3, 0);
  EXPECT_LT(b.CosIncl, 0);
  // Relative 1e-12: sin(i) and sin(180 - i) differ in the last bits of the degree-to-radian conversion.
  auto same = [](long double x, long double y) { return std::fabs(x - y) <= 1e-12L * (std::fabs(x) + 1e-30L); };
  for (auto [x, y] : {std::pair{a.K07, b.K07}, {a.K08, b.K08}, {a.K09, b.K09}, {a.K10, b.K10}, {a.K11, b.K11},
                      {a.K12, b.K12}, {a.K15, b.K15}, {a.K16, b.K16}, {a.K17, b.K17}, {a.K29, b.K29},
                      {a.K31, b.K31}})
    EXPECT_TRUE(same(x, -y)) << x << " " << y;
  for (auto [x, y] : {std::pair{a.K01, b.K01}, {a.K02, b.K02}, {a.K03, b.K03}, {a.K04, b.K04}, {a.K05, b.K05},
                      {a.K06, b.K06}, {a.K13, b.K13}, {a.K14, b.K14}, {a.K18, b.K18}, {a.K19, b.K19},
                      {a.K26, b.K26}, {a.K27, b.K27}, {a.K28, b.K28}, {a.SemiAxis, b.SemiAxis}})
    EXPECT_TRUE(same(x, y)) << x << " " << y;
  // The node of a prograde orbit regresses, that of the retrograde one advances.
  EXPECT_LT(a.K29, 0);
  EXPECT_GT(b.K29, 0);
}

// c = sigma = 0: the field is a point mass; only K01, K04, K05, K06 and K27 remain.
TEST(OrbitTheory, TwoBodyLimit) {
  for (const TElementSet& set : {test::IssSet(), test::MolniyaSet(), test::RetrogradeSet()}) {
    const TOrbitTheory t = InitOrbitTheory(set, 0, 0);
    const long double n = kTwoPi * set.MeanMotion / 86400;
    const long double a0 = std::cbrt(kEarthMu / (n * n));
    const long double e = set.Eccentricity;
    EXPECT_NEAR(t.SemiAxis, a0, 1e-9L * a0);
    EXPECT_EQ(t.K01, e);
    EXPECT_NEAR(t.KeplerEcc, e, 1e-15L);
    const long double beta = std::sqrt(kEarthMu * a0 * (1 - e * e));
    EXPECT_NEAR(t.K04, beta, 1e-12L * beta);
    EXPECT_NEAR(t.K05, beta, 1e-12L * beta);
    EXPECT_NEAR(t.K06, 1, 1e-15L);
    EXPECT_EQ(t.K27, n);
    for (long double k : {t.K02, t.K03, t.K07, t.K08, t.K09, t.K10, t.K11, t.K12, t.K13, t.K14, t.K15, t.K16, t.K17,
                          t.K18, t.K19, t.K20, t.K21, t.K22, t.K23, t.K24, t.K25, t.K26, t.K28, t.K29, t.K30, t.K31,
                          t.K32, t.K33, t.K34, t.K35})
      EXPECT_EQ(k, 0);
  }
}

// In the two-body limit the position is the Kepler ellipse: compare with the textbook construction. The very
// eccentric set is taken where its true anomaly runs up to 1.7 rad ahead of the eccentric anomaly (M = 5 deg).
TEST(OrbitTheory, TwoBodyLimitIsTheKeplerEllipse) {
  for (const TElementSet& set : {test::MolniyaSet(), test::VeryEccentricSet()}) {
    const TOrbitTheory t = InitOrbitTheory(set, 0, 0);
    for (long double dt : {0.0L, 0.0167L, 0.1L, 0.37L}) {
      const long double M = set.MeanAnomaly * kDegToRad + t.K27 * dt * 86400;
      const long double E = SolveKepler(M, set.Eccentricity);
      const long double a = t.SemiAxis, e = set.Eccentricity;
      const Vec3 inPlane{a * (std::cos(E) - e), a * std::sqrt(1 - e * e) * std::sin(E), 0};
      // Perifocal to equatorial: R3(-node) R1(-i) R3(-w).
      const Mat3 m = MatMul(R3(-set.Node), MatMul(R1(-set.Inclination), R3(-set.ArgPerigee)));
      const Vec3 expected = MatMulVec(m, inPlane);
      const Vec3 p = SatellitePosition(set, t, set.Epoch + dt);
      // Millimetres: both are exact constructions of the same ellipse in long double.
      EXPECT_LT(VecNorm(p - expected), 1e-6L) << set.Name << " +" << static_cast<double>(dt);
    }
  }
}

struct VelocityCase {
  const char* name;
  TElementSet set;
};

class OrbitVelocity : public testing::TestWithParam<VelocityCase> {};

// The velocity is the derivative of the positions: the central difference over +-1 s agrees to 1e-5 of the speed
// (the difference itself is good to about (1 s)^2 |d3r/dt3| / 6, below 1e-6 of the speed for these orbits).
TEST_P(OrbitVelocity, MatchesCentralDifferenceOfPositions) {
  const TElementSet& set = GetParam().set;
  for (long double days : {0.0L, 0.01L, 0.03L, 0.21L, 1.7L, 12.3L}) {
    const long double t = set.Epoch + days;
    const SatelliteStateVector sv = SatelliteState(set, t);
    const long double h = 1.0L / 86400;
    const Vec3 diff = (SatellitePosition(set, t + h) - SatellitePosition(set, t - h)) / 2.0L;
    const long double speed = VecNorm(sv.velocity);
    EXPECT_LT(VecNorm(diff - sv.velocity), 1e-5L * speed) << GetParam().name << " at +" << days << " d";
    const Vec3 p = SatellitePosition(set, t);
    EXPECT_EQ(p.x, sv.position.x);
    EXPECT_EQ(p.z, sv.position.z);
  }
}

INSTANTIATE_TEST_SUITE_P(Orbits, OrbitVelocity,
                         testing::Values(VelocityCase{"ISS", test::IssSet()}, VelocityCase{"HST", test::HstSet()},
                                         VelocityCase{"MEO", test::MeoSet()}, VelocityCase{"GEO", test::GeoSet()},
                                         VelocityCase{"Molniya", test::MolniyaSet()},
                                         VelocityCase{"e096", test::VeryEccentricSet()},
                                         VelocityCase{"retrograde", test::RetrogradeSet()},
                                         VelocityCase{"circular", test::CircularSet()}),
                         [](const auto& caseInfo) {
                           std::string n = caseInfo.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(OrbitVelocity, RetrogradeOrbitTurnsClockwise) {
  const SatelliteStateVector sv = SatelliteState(test::RetrogradeSet(), test::RetrogradeSet().Epoch + 0.3L);
  EXPECT_LT(sv.position.x * sv.velocity.y - sv.position.y * sv.velocity.x, 0);
}

TEST(OrbitVelocity, CircularOrbitHasNoRadialRate) {
  const TElementSet set = test::CircularSet();
  for (long double days : {0.0L, 0.05L, 0.3L}) {
    const SatelliteStateVector sv = SatelliteState(set, set.Epoch + days);
    // The intermediate orbit keeps r = a; what radial velocity there is comes from the latitude (spheroidal)
    // coordinate, below a few m/s.
    const long double radial = VecDot(sv.position, sv.velocity) / VecNorm(sv.position);
    EXPECT_LT(std::fabs(radial), 0.02L);
  }
}

TEST(OrbitTheory, MeanAnomalyAtEpochIsTheSetsOwn) {
  // At the epoch the satellite stands where the two-body ellipse of the intermediate orbit puts it, to the size of
  // the short-period terms (a few km at LEO): the mean anomaly is not advanced.
  TElementSet set = test::HstSet();
  set.MeanMotionRate = 0;
  const Vec3 a = SatellitePosition(set, set.Epoch);
  set.MeanAnomaly += 1;  // one degree along the orbit is about 120 km
  const Vec3 b = SatellitePosition(set, set.Epoch);
  EXPECT_NEAR(VecNorm(a - b), 2 * 6925 * std::sin(0.5 * kDegToRad), 3);
}

TEST(OrbitTheory, ReusedStateGivesIdenticalResults) {
  OrbitTheoryCache cache;
  for (const TElementSet& set : {test::IssSet(), test::GeoSet(), test::MolniyaSet(), test::IssSet()}) {
    const TOrbitTheory& theory = CachedOrbitTheory(set, cache);
    for (long double days : {0.0L, 0.5L, 3.25L}) {
      const long double t = set.Epoch + days;
      const Vec3 fresh = SatellitePosition(set, t), reused = SatellitePosition(set, theory, t);
      EXPECT_EQ(fresh.x, reused.x);
      EXPECT_EQ(fresh.y, reused.y);
      EXPECT_EQ(fresh.z, reused.z);
      const SatelliteStateVector a = SatelliteState(set, t), b = SatelliteState(set, theory, t);
      EXPECT_EQ(a.velocity.x, b.velocity.x);
      EXPECT_EQ(a.velocity.z, b.velocity.z);
    }
  }
  // A changed record is noticed.
  TElementSet set = test::IssSet();
  const long double before = CachedOrbitTheory(set, cache).SemiAxis;
  set.MeanMotion = 14;
  EXPECT_NE(CachedOrbitTheory(set, cache).SemiAxis, before);
  EXPECT_EQ(CachedOrbitTheory(set, cache).SemiAxis, InitOrbitTheory(set).SemiAxis);
}

// Undefined sets never give NaN: the zero vector instead, and the readers' test refuses them.
TEST(OrbitTheory, UndefinedSetsGiveNoNaN) {
  const TElementSet bad[] = {
      MakeSet("n0", 2458139.5L, 51, 0, 0.001L, 0, 0, 0),      MakeSet("n<0", 2458139.5L, 51, 0, 0.001L, 0, 0, -3),
      MakeSet("e1", 2458139.5L, 51, 0, 1, 0, 0, 15),          MakeSet("e>1", 2458139.5L, 51, 0, 1.5L, 0, 0, 15),
      MakeSet("i0", 2458139.5L, 0, 0, 0.001L, 0, 0, 15),      MakeSet("nan", 2458139.5L, NAN, 0, 0.001L, 0, 0, 15),
      MakeSet("deep", 2458139.5L, 51, 0, 0.001L, 0, 0, 5000),  MakeSet("e<0", 2458139.5L, 51, 0, -0.1L, 0, 0, 15),
  };
  for (const TElementSet& set : bad) {
    EXPECT_FALSE(IsUsableElementSet(set)) << set.Name;
    const SatelliteStateVector sv = SatelliteState(set, set.Epoch + 0.1L);
    for (long double v : {sv.position.x, sv.position.y, sv.position.z, sv.velocity.x, sv.velocity.y, sv.velocity.z})
      EXPECT_TRUE(std::isfinite(v)) << set.Name;
    const Vec3 p = SatellitePosition(set, set.Epoch + 0.1L);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << set.Name;
  }
  for (const TElementSet& set : {test::IssSet(), test::GeoSet(), test::MolniyaSet(), test::CircularSet()})
    EXPECT_TRUE(IsUsableElementSet(set)) << set.Name;
}

// Independent reference: SGP4 (python3-sgp4 2.15, TEME frame) for the ISS and the retrograde NOAA 15 sets. The two
// theories differ in their perturbation models and in how the mean motion of a two-line set is read; for the low
// sets of visual.tle they agree to 0.3 km (median) and 4 km (worst, decaying) six hours from the epoch, and to
// about 1 km for these two within a day (TEME and the true equator of date differ by under 1 arcsecond, 0.03 km).
TEST(OrbitTheory, AgreesWithSgp4NearTheEpoch) {
  struct Reference {
    TElementSet set;
    long double jd;
    Vec3 position;
  };
  const Reference refs[] = {
      {test::IssSet(), 2458139.39808844L, {-20.31418733324349L, 4643.403597014662L, 4932.521389229503L}},
      {test::IssSet(), 2458139.5L, {3110.329764890762L, -2957.4583393016837L, -5259.040465886852L}},
      {test::IssSet(), 2458140.5L, {-4515.617740564671L, 1848.7491441762174L, 4702.225345164643L}},
      {test::Noaa15Set(), 2458139.46742132L, {5718.443981955168L, 4347.7606436020105L, -0.002983106038392757L}},
      {test::Noaa15Set(), 2458139.71742132L, {-5524.347035940363L, -3707.8221933931954L, -2724.8039690772503L}},
      {test::Noaa15Set(), 2458140.46742132L, {661.8480978078175L, -874.6530611836139L, 7098.420059768538L}},
  };
  for (const Reference& r : refs)
    EXPECT_LT(VecNorm(SatellitePosition(r.set, r.jd) - r.position), 1.5L) << r.set.Name << " " << static_cast<double>(r.jd);
}

}  // namespace
}  // namespace zen
