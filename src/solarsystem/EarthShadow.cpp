#include "solarsystem/EarthShadow.h"

#include <algorithm>
#include <cmath>

#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"

namespace zen {

std::uint8_t SatelliteShadowWithSun(const Vec3& satellite, const Vec3& sun) {
  const Vec3 u = sun - satellite;  // satellite to Sun
  const Vec3 w = -satellite;       // satellite to the Earth's centre
  const long double a = VecNorm(u), b = VecNorm(w);
  if (b == 0) return kShadow;      // at the Earth's centre
  if (a == 0) return kLit;
  // Rounding can carry the cosine just past +-1 on the shadow axis; the square root must not see that.
  const long double c = std::clamp(VecDot(u, w) / (a * b), -1.0L, 1.0L);
  if (c < 0) return kLit;
  const long double d = b * std::sqrt(1 - c * c);
  const Vec3 foot = satellite + (b * c / a) * u;
  // On the axis the foot is the Earth's centre and has no latitude; any radius of the ellipsoid exceeds 0 there.
  const long double sinLatitude = d > 0 ? foot.z / d : 0;
  const long double earthRadius = kShadowEarthRadius * (1 - kShadowEarthFlattening * sinLatitude * sinLatitude);
  const long double sunRadius = BodyRadius(kBodySun) * (b * c) / a;
  if (d < earthRadius - sunRadius) return kShadow;
  if (d < earthRadius + sunRadius) return kPenumbra;
  return kLit;
}

std::uint8_t SatelliteShadow(EphemerisState& ephemeris, const Vec3& satellite, long double utcJD,
                             const Mat3& celestialToTrue) {
  const Vec3 sun = BodyGeocentric(ephemeris, kBodySun, utcJD);
  if (!ephemeris.ephemerisRecordOk) return kLit;
  return SatelliteShadowWithSun(satellite, MatMulVec(celestialToTrue, sun));
}

std::uint8_t MoonEclipseStateWithSun(const Vec3& moon, const Vec3& sun) {
  const long double a = VecNorm(sun), b = VecNorm(moon);
  if (a == 0 || b == 0) return 0;
  const long double c = VecDot(sun, moon) / (a * b);
  if (c > -0.9988L) return 0;
  const long double earth = kEclipseEarthRadius, sunRadius = BodyRadius(kBodySun), moonRadius = BodyRadius(kBodyMoon);
  // Umbra: a cone of length lu behind the Earth; su is the angle, seen from the Earth, of the Moon's far limb
  // touching it. Beyond the cone's apex su can fall to 0 or below: no umbral contact there.
  const long double lu = a * earth / (sunRadius - earth);
  const long double su = (moonRadius + earth * (lu - b) / lu) / b;
  if (su > 0 && c < -std::sqrt(std::max(0.0L, 1 - su * su))) return 2;
  const long double lp = a * earth / (earth + sunRadius);
  const long double sp = (moonRadius + earth * (b + lp) / lp) / b;
  if (c < -std::sqrt(std::max(0.0L, 1 - sp * sp))) return 1;
  return 0;
}

std::uint8_t MoonEclipseState(EphemerisState& ephemeris, const Vec3& moon, long double utcJD,
                              const Mat3& celestialToTrue) {
  const Vec3 sun = BodyGeocentric(ephemeris, kBodySun, utcJD);
  if (!ephemeris.ephemerisRecordOk) return 0;
  return MoonEclipseStateWithSun(moon, MatMulVec(celestialToTrue, sun));
}

std::uint8_t BodyEclipseState(EphemerisState& ephemeris, int body, long double utcJD, const Mat3& celestialToTrue) {
  if (body != kBodyMoon) return 0;
  const Vec3 moon = BodyGeocentric(ephemeris, kBodyMoon, utcJD);
  if (!ephemeris.ephemerisRecordOk) return 0;
  return MoonEclipseState(ephemeris, MatMulVec(celestialToTrue, moon), utcJD, celestialToTrue);
}

}  // namespace zen
