// The position routine against a frozen table of its earlier results (PositionReferenceTable.h): the anomaly
// iteration was rewritten for speed (Newton's method in both angles, rotations in place of new sines and cosines),
// and must converge to the same solution of the same equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PositionReferenceTable.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"

namespace zen {
namespace {

long double Distance(const Vec3& a, const Vec3& b) { return VecNorm(a - b); }

// Tolerances: the earlier iteration stopped at a change of 1e-15 rad and left an error of about 1e-18 rad; the new
// one stops within about 1e-19 rad. Both are a few units in the last place of 80-bit angles (1.1e-19 relative), so
// positions agree to a few parts in 1e17 of the radius, a few times 1e-13 km at geostationary distance. The bound
// held, 1e-15 of the radius (1e-11 km at 10,000 km), leaves room for rounding in the rewritten arithmetic while
// being ten million times below the 1e-6 km the program prints; velocities likewise to 1e-15 of the speed.
constexpr long double kRelativeTolerance = 1e-15L;

TEST(PositionReference, AgreesWithTheFrozenTable) {
  long double worstPosition = 0, worstVelocity = 0;
  for (const test::PositionReferenceRow& row : test::kPositionReference) {
    const TElementSet set = test::PositionReferenceSet(row.set);
    const TOrbitTheory theory = InitOrbitTheory(set);
    const long double t = set.Epoch + row.dayOffset;
    const Vec3 expectedP{row.x, row.y, row.z}, expectedV{row.vx, row.vy, row.vz};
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
  RecordProperty("worstRelativePosition", std::to_string(static_cast<double>(worstPosition)));
  RecordProperty("worstRelativeVelocity", std::to_string(static_cast<double>(worstVelocity)));
  std::printf("worst relative difference: position %.3Le, velocity %.3Le\n", worstPosition, worstVelocity);
}

}  // namespace
}  // namespace zen
