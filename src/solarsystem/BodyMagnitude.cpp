#include "solarsystem/BodyMagnitude.h"

#include <algorithm>
#include <cmath>

#include "solarsystem/BodyTable.h"

namespace zen {

float PlanetMagnitude(int body, long double phaseAngle, long double sunDistance, long double observerDistance) {
  const long double i = static_cast<float>(phaseAngle * kRadToDeg);
  long double v0 = 0, phase = 0;
  switch (body) {
    case 1: v0 = -0.38L; phase = 0.038L * i - 0.000273L * i * i + 0.000002L * i * i * i; break;
    case 2: v0 = -4.41L; phase = 0.01314L * i + 4.351e-7L * i * i * i; break;
    case 4: v0 = -1.51L; phase = 0.01486L * i; break;
    case 5: v0 = -9.4L; break;
    case 6: v0 = -8.88L; break;
    case 7: v0 = -7.19L; break;
    case 8: v0 = -6.87L; break;
    case 9: v0 = -1.0L; break;
    default: return kNoMagnitude;
  }
  return static_cast<float>(5 * std::log10(sunDistance * observerDistance) + v0 + phase);
}

long double SaturnRingTerm(const Vec3& saturn, const Vec3& sun, long double utcJD, const Mat3& precession,
                           const Mat3& nutation, const Mat3& horizon) {
  const long double t = (utcJD - 2451545) / 36525;
  const Vec3 poleJ2000 = SphToCart(1, 83.54L - 0.004L * t, 40.58L - 0.036L * t);
  const Spherical pole = CartToSphDeg(MatMulVec(precession, poleJ2000));
  const Mat3 toSaturn = PoleMatrix(pole.latitude, pole.longitude);
  // Back from the horizon to the mean equator of date, where the pole now is.
  const Vec3 b = MatTMulVec(nutation, MatTMulVec(horizon, saturn));
  const Vec3 s = MatTMulVec(nutation, MatTMulVec(horizon, sun));
  const Spherical observer = CartToSphDeg(MatMulVec(toSaturn, -b));
  const Spherical towardsSun = CartToSphDeg(MatMulVec(toSaturn, s - b));
  long double deltaU = std::fabs(towardsSun.longitude - observer.longitude);
  if (deltaU > 180) deltaU = 360 - deltaU;
  const long double sinB = std::sin(observer.latitude * kDegToRad);
  return 0.044L * deltaU - 2.6L * std::fabs(sinB) + 1.25L * sinB * sinB;
}

PhaseMagnitude PhaseAndMagnitude(int body, const Vec3& bodyVector, const Vec3& sunVector, long double utcJD,
                                 const Mat3& precession, const Mat3& nutation, const Mat3& horizon) {
  PhaseMagnitude result;
  if (body == kBodyEarth || body == kBodySun || !ValidBody(body)) return result;
  const Vec3 toObserver = -bodyVector;
  const Vec3 toSun = sunVector - bodyVector;
  const long double ns = VecNorm(toObserver), nr = VecNorm(toSun);
  if (ns == 0 || nr == 0) return result;
  const long double cosI = std::clamp(VecDot(toObserver, toSun) / (ns * nr), -1.0L, 1.0L);
  result.fraction = static_cast<float>((1 + cosI) / 2);
  if (body == kBodyMoon) return result;
  const long double i = QuadrantAngle(cosI, std::sqrt(1 - cosI * cosI));
  long double magnitude = PlanetMagnitude(body, i, nr / kAstronomicalUnitKm, ns / kAstronomicalUnitKm);
  if (body == 6) magnitude += SaturnRingTerm(bodyVector, sunVector, utcJD, precession, nutation, horizon);
  result.magnitude = static_cast<float>(magnitude);
  return result;
}

}  // namespace zen
