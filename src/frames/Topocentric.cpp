#include "frames/Topocentric.h"

#include <cmath>

namespace zen {

AzElPoint HorizonToAzEl(const Vec3& v, bool refract, const RefractionParameters& atmosphere) {
  AzElPoint a = HorizonToAzZd(v);
  if (a.length == 0) return a;  // no direction: the -100 marker stays as it is
  a.elevation = 90 - a.elevation;
  if (refract) a.elevation += Refraction(a.elevation, atmosphere);
  return a;
}

AzElPoint HorizonToAzZd(const Vec3& v) {
  AzElPoint a;
  const long double rho = std::sqrt(v.x * v.x + v.y * v.y);
  const long double r = std::sqrt(rho * rho + v.z * v.z);
  // Only a vector without a direction is refused. Testing rho or r against a fixed length would depend on the
  // vector's unit and would throw away unit directions near the zenith.
  if (!(r > 0) || !std::isfinite(r)) {
    a.elevation = kNoElevation;
    return a;
  }
  if (rho > 0) {
    a.azimuth = QuadrantAngle(v.x / rho, -v.y / rho) * kRadToDeg;
    if (a.azimuth < 0) a.azimuth += 360;
    if (a.azimuth >= 360) a.azimuth -= 360;
  }
  a.elevation = 90 - QuadrantAngle(rho / r, v.z / r) * kRadToDeg;
  a.length = r;
  return a;
}

Vec3 Aberrate(const Vec3& p, const Vec3& velocity) {
  const long double length = VecNorm(p);
  if (length < 1e-10L) return p;
  const Vec3 u = p / length;
  const Vec3 beta = velocity / kSpeedOfLight;
  const long double gammaInverse = std::sqrt(1 - VecDot(beta, beta));
  const long double m = VecDot(u, beta);
  const Vec3 turned = (gammaInverse * u + beta + (m / (1 + gammaInverse)) * beta) / (1 + m);
  return length * turned;
}

Vec3 StarDirection(long double ra, long double dec, long double pmRaCosDec, long double pmDec, long double jd) {
  constexpr long double kArcsecToRadian = kDegToRad / 3600;
  const long double tau = (jd - 2451545) / 365.25L;
  const long double a = ra * kDegToRad, d = dec * kDegToRad;
  const long double ma = pmRaCosDec * kArcsecToRadian, md = pmDec * kArcsecToRadian;
  const long double sa = std::sin(a), ca = std::cos(a), sd = std::sin(d), cd = std::cos(d);
  const Vec3 v{ca * cd + tau * (-sa * ma - ca * sd * md), sa * cd + tau * (ca * ma - sa * sd * md),
               sd + tau * cd * md};
  return v / VecNorm(v);
}

}  // namespace zen
