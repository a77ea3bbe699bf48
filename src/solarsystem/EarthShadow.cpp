#include "solarsystem/EarthShadow.h"

#include <algorithm>
#include <cmath>

#include "frames/Topocentric.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "time/TimeScales.h"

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
  // Danjon's shadow, as seen from the Earth's centre: the Earth's radius in the Moon's parallax enlarged by 1/85
  // for the atmosphere (and taken at latitude 45 degrees), the Sun's parallax and semi-diameter with the cones.
  // The Moon's centre is within the shadow's radius plus its own of the axis from first contact to last.
  const long double separation = std::acos(std::max(-1.0L, -c));  // from the anti-solar point
  const long double moonParallax = std::asin(std::min(1.0L, kEclipseEarthRadius * kEclipseEnlargement / b));
  const long double sunParallax = std::asin(std::min(1.0L, kEclipseEarthRadius / a));
  const long double sunRadius = std::asin(std::min(1.0L, kEclipseSunRadius / a));
  const long double moonRadius = std::asin(std::min(1.0L, BodyRadius(kBodyMoon) / b));
  // Beyond the umbra's apex its radius falls to 0 and below: no umbral contact there.
  const long double umbra = moonParallax + sunParallax - sunRadius;
  if (umbra > 0 && separation < umbra + moonRadius) return 2;
  if (separation < moonParallax + sunParallax + sunRadius + moonRadius) return 1;
  return 0;
}

std::uint8_t MoonEclipseState(EphemerisState& ephemeris, const Vec3& moon, long double utcJD,
                              const Mat3& celestialToTrue) {
  // The Sun as seen from the Earth (with aberration): the shadow lies opposite the sunlight's direction in the
  // frame moving with the Earth, the frame of the Moon's geocentric place with light time.
  const Vec3 sun = BodyGeocentric(ephemeris, kBodySun, utcJD);
  if (!ephemeris.ephemerisRecordOk) return 0;
  const BodyState earth = EarthBarycentric(ephemeris, TTToTDB(UtcToTT(utcJD).jd));
  if (!ephemeris.ephemerisRecordOk) return 0;
  return MoonEclipseStateWithSun(moon, MatMulVec(celestialToTrue, Aberrate(sun, earth.velocity / 86400)));
}

std::uint8_t BodyEclipseState(EphemerisState& ephemeris, int body, long double utcJD, const Mat3& celestialToTrue) {
  if (body != kBodyMoon) return 0;
  const Vec3 moon = BodyGeocentric(ephemeris, kBodyMoon, utcJD);
  if (!ephemeris.ephemerisRecordOk) return 0;
  return MoonEclipseState(ephemeris, MatMulVec(celestialToTrue, moon), utcJD, celestialToTrue);
}

}  // namespace zen
