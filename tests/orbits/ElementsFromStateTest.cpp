// The state-vector fit: a state of SatelliteState at the epoch gives back its element set.
#include <gtest/gtest.h>

#include <cmath>

#include "orbits/ElementsFromState.h"
#include "orbits/SatellitePosition.h"
#include "OrbitTestSets.h"

namespace zen {
namespace {

long double AngleDiff(long double a, long double b) {
  long double d = std::fmod(a - b, 360.0L);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

struct RoundTripCase {
  const char* name;
  TElementSet set;
};

class ElementsFromStateRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// Tolerances are those the fit is built for: inclination and node 1e-5 deg, perigee and mean anomaly 1e-4 deg,
// eccentricity 1e-6 (the inversion drops terms of second order in the short-period series). Near-circular orbits
// are the least exact: the same error of about 2e-9 in the eccentricity vector turns the perigee of e = 0.0004 by
// 4e-4 deg, so below e = 0.001 perigee and anomaly are held to 1e-3 deg each and their sum (the argument of
// latitude) to 1e-4 deg. The mean motion comes back as the anomalistic rate K27, n / (1 - K26), to 1e-8 of itself
// (the integrals of the fit are exact only to that order).
TEST_P(ElementsFromStateRoundTrip, GivesBackTheElementSet) {
  TElementSet set = GetParam().set;
  set.MeanMotionRate = 0;
  const SatelliteStateVector sv = SatelliteState(set, set.Epoch);
  TElementSet fit;
  ASSERT_TRUE(ElementsFromState(sv.position, sv.velocity, set.Epoch, fit));
  const TOrbitTheory theory = InitOrbitTheory(set);
  EXPECT_EQ(fit.Epoch, set.Epoch);
  EXPECT_LT(AngleDiff(fit.Inclination, set.Inclination), 1e-5L);
  EXPECT_LT(AngleDiff(fit.Node, set.Node), 1e-5L);
  EXPECT_LT(std::fabs(fit.Eccentricity - set.Eccentricity), 1e-6L);
  if (set.Eccentricity > 0) {
    const long double tolerance = set.Eccentricity < 0.001L ? 1e-3L : 1e-4L;
    EXPECT_LT(AngleDiff(fit.ArgPerigee, set.ArgPerigee), tolerance);
    EXPECT_LT(AngleDiff(fit.MeanAnomaly, set.MeanAnomaly), tolerance);
  }
  // Along the orbit the argument of latitude is what a circular orbit keeps.
  EXPECT_LT(AngleDiff(fit.ArgPerigee + fit.MeanAnomaly, set.ArgPerigee + set.MeanAnomaly), 1e-4L);
  EXPECT_NEAR(fit.MeanMotion, set.MeanMotion / (1 - theory.K26), 1e-8L * set.MeanMotion);
  // The fitted set, propagated, starts where the state was (metres).
  EXPECT_LT(VecNorm(SatellitePosition(fit, set.Epoch) - sv.position), 0.01L);
}

INSTANTIATE_TEST_SUITE_P(Orbits, ElementsFromStateRoundTrip,
                         testing::Values(RoundTripCase{"ISS", test::IssSet()}, RoundTripCase{"HST", test::HstSet()},
                                         RoundTripCase{"MEO", test::MeoSet()},
                                         RoundTripCase{"Molniya", test::MolniyaSet()},
                                         RoundTripCase{"retrograde", test::RetrogradeSet()},
                                         RoundTripCase{"circular", test::CircularSet()}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ElementsFromState, RetrogradeVectorGivesRetrogradeOrbit) {
  // Position on the x axis, velocity towards -y and up: x vy - vx y < 0.
  TElementSet fit;
  ASSERT_TRUE(ElementsFromState({6900, 0, 0}, {0, -4.8, 5.8}, 2458139.5L, fit));
  EXPECT_GT(fit.Inclination, 90);
  EXPECT_LT(fit.Inclination, 180);
}

TEST(ElementsFromState, UnboundOrDegenerateVectorsAreRefused) {
  TElementSet fit;
  const TElementSet before = fit;
  EXPECT_FALSE(ElementsFromState({6900, 0, 0}, {0, 11.5, 0.1}, 2458139.5L, fit));  // escape speed
  EXPECT_FALSE(ElementsFromState({0, 0, 0}, {0, 7, 0}, 2458139.5L, fit));          // the centre
  EXPECT_FALSE(ElementsFromState({0, 0, 7000}, {7, 0, 0}, 2458139.5L, fit));       // the polar axis
  EXPECT_FALSE(ElementsFromState({NAN, 0, 0}, {0, 7, 0}, 2458139.5L, fit));
  EXPECT_EQ(fit.MeanMotion, before.MeanMotion);
  EXPECT_EQ(fit.Epoch, before.Epoch);
}

}  // namespace
}  // namespace zen
