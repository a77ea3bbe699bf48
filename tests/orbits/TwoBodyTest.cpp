// Two-body relations: Kepler's equation, mean from true anomaly, the orbital frame and osculating elements.
#include <gtest/gtest.h>

#include <cmath>

#include "orbits/OrbitTheory.h"
#include "orbits/TwoBody.h"

namespace zen {
namespace {

TEST(SolveKepler, SolvesTheEquation) {
  EXPECT_EQ(SolveKepler(1.25L, 0), 1.25L);
  for (long double e : {0.001L, 0.3L, 0.72L, 0.97L})
    for (long double M : {0.0L, 0.1L, 1.0L, 3.0L, 5.5L}) {
      const long double E = SolveKepler(M, e);
      EXPECT_NEAR(E - e * std::sin(E), M, 1e-15L) << e << " " << M;
    }
}

TEST(MeanFromTrueAnomaly, EdgeCases) {
  for (long double e : {0.0L, 0.1L, 0.9L}) {
    EXPECT_NEAR(MeanFromTrueAnomaly(0, e), 0, 1e-15L);
    EXPECT_NEAR(MeanFromTrueAnomaly(180, e), 180, 1e-12L);
  }
  EXPECT_NEAR(MeanFromTrueAnomaly(123.4L, 0), 123.4L, 1e-12L);
  EXPECT_NEAR(MeanFromTrueAnomaly(-30, 0), 330, 1e-12L);
  // Reference by hand: e = 0.5, nu = 90 deg: E = 60 deg, M = pi/3 - 0.5 sin 60 = 0.613173 rad = 35.1320 deg.
  EXPECT_NEAR(MeanFromTrueAnomaly(90, 0.5L), (kPi / 3 - 0.5L * std::sqrt(3.0L) / 2) * kRadToDeg, 1e-12L);
}

TEST(OrbitalFrame, IsOrthonormalWithTheNormalLast) {
  const Vec3 p{4000, -3000, 4500}, v{5.5, 4.0, -2.0};
  const Mat3 m = OrbitalFrame(p, v);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Vec3 a{m[i][0], m[i][1], m[i][2]}, b{m[j][0], m[j][1], m[j][2]};
      EXPECT_NEAR(VecDot(a, b), i == j ? 1 : 0, 1e-15L);
    }
  const Vec3 n = VecCross(p, v) / VecNorm(VecCross(p, v));
  EXPECT_NEAR(m[2][0], n.x, 1e-18L);
  EXPECT_NEAR(m[0][0], p.x / VecNorm(p), 1e-18L);
  // The transverse row points along the motion.
  EXPECT_GT(m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z, 0);
}

TEST(KeplerianElements, EllipseFromTextbookState) {
  // a = 7000 km, e = 0.1, i = 30, node 40, w 50, nu = 0 (perigee): r = a(1-e), v = sqrt(mu (1+e)/(a(1-e))).
  const long double a = 7000, e = 0.1L;
  const long double rp = a * (1 - e), vp = std::sqrt(kEarthMu * (1 + e) / rp);
  const Mat3 m = MatMul(R3(-40), MatMul(R1(-30), R3(-50)));
  const KeplerianSet k = KeplerianElements(MatMulVec(m, {rp, 0, 0}), MatMulVec(m, {0, vp, 0}));
  EXPECT_NEAR(k.semiAxis, a, 1e-8L);
  EXPECT_NEAR(k.eccentricity, e, 1e-14L);
  EXPECT_NEAR(k.inclination, 30, 1e-12L);
  EXPECT_NEAR(k.node, 40, 1e-12L);
  EXPECT_NEAR(k.argPerigee, 50, 1e-10L);
  EXPECT_NEAR(k.meanAnomaly, 0, 1e-10L);
}

TEST(KeplerianElements, EquatorialOrbitReportsZeroInclination) {
  const KeplerianSet k = KeplerianElements({7000, 0, 0}, {0, 7.8, 0});
  EXPECT_EQ(k.inclination, 0);
  EXPECT_TRUE(std::isfinite(k.node));
}

}  // namespace
}  // namespace zen
