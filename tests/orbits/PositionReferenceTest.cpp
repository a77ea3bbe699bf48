// The position routine against a frozen table of its earlier results (PositionReferenceTable.h): the anomaly
// iteration was rewritten for speed (Newton's method in both angles, rotations in place of new sines and cosines),
// and must converge to the same solution of the same equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PositionReferenceTable.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"

namespace zen {
namespace {

long double Distance(const Vec3& a, const Vec3& b) { return VecNorm(a - b); }

// Tolerance: the earlier iteration stopped at a change of 1e-15 rad, converging linearly, so its angles were
// solved to between 1e-18 and (on eccentric orbits far from the epoch) about 1e-15 rad; the new one stops within
// about 1e-19 rad of the same solution. Over this table the positions agree to 2e-17 of the radius and the
// velocities to 2e-16 of the speed (the set E096 at perigee and POLAR over the pole, where the formulas amplify
// rounding). The bound held, 1e-15 of the radius and of the speed (1e-11 km at 10,000 km), leaves room for that
// while being a hundred thousand times below the 1e-6 km the program prints.
constexpr long double kRelativeTolerance = 1e-15L;

TEST(PositionReference, AgreesWithTheFrozenTable) {
  long double worstPosition = 0, worstVelocity = 0;
  int insideEarth = 0;
  for (const test::PositionReferenceRow& row : test::kPositionReference) {
    const TElementSet set = test::PositionReferenceSet(row.set);
    const TOrbitTheory theory = InitOrbitTheory(set);
    const long double t = set.Epoch + row.dayOffset;
    const Vec3 expectedP{row.x, row.y, row.z}, expectedV{row.vx, row.vy, row.vz};
    // The made-up orbit E096 (perigee 2,700 km from the centre) dips inside the Earth: there the set cannot be
    // propagated, and the routines give the zero vectors with the fault instead of a position.
    constexpr long double a2 = 6378.137L * 6378.137L, b2 = 6356.752L * 6356.752L;
    if ((row.x * row.x + row.y * row.y) / a2 + row.z * row.z / b2 < 1) {
      EXPECT_EQ(VecNorm(SatellitePosition(set, theory, t)), 0) << set.Name;
      EXPECT_EQ(SatelliteState(set, theory, t).fault, PropagationFault::InsideEarth) << set.Name;
      ++insideEarth;
      continue;
    }
    const Vec3 p = SatellitePosition(set, theory, t);
    const SatelliteStateVector sv = SatelliteState(set, theory, t);
    const long double dp = Distance(p, expectedP) / VecNorm(expectedP);
    const long double dv = Distance(sv.velocity, expectedV) / VecNorm(expectedV);
    worstPosition = std::max(worstPosition, dp);
    worstVelocity = std::max(worstVelocity, dv);
    EXPECT_LE(dp, kRelativeTolerance) << set.Name << " at epoch + " << static_cast<double>(row.dayOffset);
    EXPECT_LE(dv, kRelativeTolerance) << set.Name << " at epoch + " << static_cast<double>(row.dayOffset);
    // The position of SatelliteState is the position SatellitePosition gives, to the bit.
    EXPECT_EQ(sv.position.x, p.x);
    EXPECT_EQ(sv.position.y, p.y);
    EXPECT_EQ(sv.position.z, p.z);
  }
  EXPECT_GT(insideEarth, 0);
  RecordProperty("worstRelativePosition", std::to_string(static_cast<double>(worstPosition)));
  RecordProperty("worstRelativeVelocity", std::to_string(static_cast<double>(worstVelocity)));
  std::printf("worst relative difference: position %.3Le, velocity %.3Le\n", worstPosition, worstVelocity);
}

}  // namespace
}  // namespace zen
