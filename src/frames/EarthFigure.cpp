#include "frames/EarthFigure.h"

#include <cmath>

namespace zen {

Vec3 GeodeticToGeocentric(long double height, long double longitude, long double latitude) {
  const long double phi = latitude * kDegToRad, lambda = longitude * kDegToRad;
  const long double sp = std::sin(phi), cp = std::cos(phi);
  const long double n = kSiteEllipsoidRadius / std::sqrt(1 - kSiteEllipsoidE2 * sp * sp);
  return {(height + n) * cp * std::cos(lambda), (height + n) * cp * std::sin(lambda),
          (height + (1 - kSiteEllipsoidE2) * n) * sp};
}

GeodeticPoint GeocentricToGeodetic(const Vec3& p, LengthUnit unit) {
  const long double a = unit == LengthUnit::Metres ? kSiteEllipsoidRadius : kSiteEllipsoidRadius / 1000;
  const long double rho = std::sqrt(p.x * p.x + p.y * p.y);
  GeodeticPoint g;
  if (rho == 0) {
    const long double b = a * (1 - kSiteEllipsoidFlattening);
    g.latitude = p.z > 0 ? 90 : p.z < 0 ? -90 : 0;
    g.height = p.z != 0 ? std::fabs(p.z) - b : -a;
    return g;
  }
  long double k = 0, sinPhi = 0, cosPhi = 1, n = a;
  for (int i = 0; i < 4; ++i) {
    const long double gz = p.z * (1 + k);
    const long double q = rho * (1 - kSiteEllipsoidE2 + k);
    const long double r = std::sqrt(gz * gz + q * q);
    sinPhi = gz / r;
    cosPhi = q / r;
    n = a / std::sqrt(1 - kSiteEllipsoidE2 * sinPhi * sinPhi);
    k = rho / (n * cosPhi) - 1;
  }
  g.latitude = QuadrantAngle(cosPhi, sinPhi) * kRadToDeg;
  g.longitude = QuadrantAngle(p.x / rho, p.y / rho) * kRadToDeg;
  if (g.longitude < 0) g.longitude += 360;
  if (g.longitude >= 360) g.longitude -= 360;
  g.height = k * n;
  return g;
}

GeodeticPoint GeocentricToGeodetic(const Vec3& p) {
  constexpr long double kMetresFrom = 1e6L;
  return GeocentricToGeodetic(p, VecNorm(p) >= kMetresFrom ? LengthUnit::Metres : LengthUnit::Kilometres);
}

}  // namespace zen
