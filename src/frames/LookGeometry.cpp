#include "frames/LookGeometry.h"

#include <cmath>

#include "frames/Topocentric.h"

namespace zen {

long double LimbDistance(long double satelliteDistance) {
  const long double squared = satelliteDistance * satelliteDistance - kLookEarthRadius * kLookEarthRadius;
  return squared > 0 ? std::sqrt(squared) : 0;
}

long double LimbAngle(long double satelliteDistance) {
  return QuadrantAngle(LimbDistance(satelliteDistance), kLookEarthRadius) * kRadToDeg;
}

long double LimbCentreElevation(long double satelliteDistance) { return LimbAngle(satelliteDistance) - 90; }

LookGeometry ComputeLookGeometry(const Vec3& satellitePosition, const Mat3& horizonMatrix) {
  LookGeometry look;
  look.nadirVector = -satellitePosition;
  const Spherical nadir = CartToSphDeg(look.nadirVector);
  look.satelliteDistance = nadir.length;
  look.nadirFrame = MatMul(RotMatrix(3, 90 - nadir.longitude), RotMatrix(1, 90 - nadir.latitude));
  look.nadirInChart = MatMulVec(horizonMatrix, look.nadirVector);
  look.limbDistance = LimbDistance(look.satelliteDistance);
  look.limbAngle = LimbAngle(look.satelliteDistance);
  return look;
}

}  // namespace zen
