// The apparent direction of a body composed from the DE200 positions of the file and ERFA, as the references of the
// body tests build it: barycentric light time for every body (the file's geocentric Moon plus the Earth of its own
// moment), then annual aberration by eraAb with the Earth's barycentric velocity.
#pragma once

#include <erfa.h>

#include <cmath>

#include "frames/Vector.h"
#include "solarsystem/Ephemeris.h"

namespace zen::test {

struct ErfaDirection {
  double direction[3];  // unit vector, J2000.0 axes
  long double lightTime;  // days
};

//   tdb       the moment of observation; earth  the Earth's barycentric state then (EarthBarycentric)
//   site      the observer from the Earth's centre, km, J2000.0 axes
//   aberrate  apply eraAb (else the direction with light time only)
inline ErfaDirection ErfaApparentDirection(EphemerisState& ephemeris, int body, long double tdb, const BodyState& earth,
                                           const Vec3& site, bool aberrate) {
  auto from = [&](long double t) {
    const Vec3 b = body == 10 ? EarthBarycentric(ephemeris, t).position + EphemerisBody(ephemeris, 10, t).position
                              : EphemerisBody(ephemeris, body, t).position;
    return b - earth.position - site;
  };
  Vec3 rho = from(tdb);
  for (int i = 0; i < 4; ++i) rho = from(tdb - VecNorm(rho) / 299792.458L / 86400);
  ErfaDirection result;
  const double n = static_cast<double>(VecNorm(rho));
  double p[3] = {static_cast<double>(rho.x) / n, static_cast<double>(rho.y) / n, static_cast<double>(rho.z) / n};
  result.lightTime = n / 299792.458L / 86400;
  for (int k = 0; k < 3; ++k) result.direction[k] = p[k];
  if (aberrate) {
    const double c = 299792.458 * 86400;  // km/day
    double v[3] = {static_cast<double>(earth.velocity.x) / c, static_cast<double>(earth.velocity.y) / c,
                   static_cast<double>(earth.velocity.z) / c};
    const double sunDistance =
        static_cast<double>(VecNorm(EphemerisBody(ephemeris, 11, tdb).position - earth.position)) / 149597870.691;
    eraAb(p, v, sunDistance, std::sqrt(1 - eraPdp(v, v)), result.direction);
  }
  return result;
}

}  // namespace zen::test
