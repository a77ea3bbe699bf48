// The Earth's shadow: whether a point near the Earth sees the whole Sun, part of it or none, and whether the Moon
// is in the Earth's penumbra or umbra.
//
// All vectors are geocentric km in the true equator and equinox of date.
#pragma once

#include <cstdint>

#include "frames/Vector.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Shadow state of a satellite: 0 lit, 1 penumbra, 2 shadow. Lunar eclipse state: 0 none, 1 penumbral, 2 umbral.
inline constexpr std::uint8_t kLit = 0;
inline constexpr std::uint8_t kPenumbra = 1;
inline constexpr std::uint8_t kShadow = 2;

// The Earth for satellite shadows: equatorial radius and flattening of the ellipsoid.
inline constexpr long double kShadowEarthRadius = 6378.14L;
inline constexpr long double kShadowEarthFlattening = 0.0033528131778969143L;
// The Earth for lunar eclipses: a sphere.
inline constexpr long double kEclipseEarthRadius = 6378;
// Danjon's enlargement of the Earth's shadow for its atmosphere: the Earth's radius (at latitude 45 degrees,
// 0.998340 of the equatorial one) enlarged by 1/85, in the Moon's parallax.
inline constexpr long double kEclipseEnlargement = 0.998340L * (1 + 1.0L / 85);
// The Sun's radius of eclipse computations: its conventional semi-diameter 959.63" at 1 AU.
inline constexpr long double kEclipseSunRadius = 696000;

// SatelliteShadowWithSun: shadow state of a point for a given Sun.
//   satellite  geocentric position, km; sun  geocentric position of the Sun, km (same axes)
// Returns 0 when the Earth's centre lies behind the point as seen towards the Sun, else by the distance d of the
// Earth's centre from the line point-Sun against the Earth's radius R at the foot of that perpendicular and the
// Sun's radius h scaled to the foot's distance: 2 when d < R - h, 1 when R - h <= d < R + h, 0 when d >= R + h.
// A point at the Earth's centre is in shadow; a point at the Sun is lit.
// Model: oblate Earth of radius 6378.14 (1 - f sin^2 beta) at the foot's latitude beta, Sun radius 690990 km.
std::uint8_t SatelliteShadowWithSun(const Vec3& satellite, const Vec3& sun);

// SatelliteShadow: shadow state of a point at a UTC moment with the Sun of the ephemeris.
//   satellite         geocentric position, km, true equator of date
//   utcJD             the moment
//   celestialToTrue   N P of the moment (J2000.0 to true of date)
// Returns 0 (lit) when the ephemeris does not answer.
std::uint8_t SatelliteShadow(EphemerisState& ephemeris, const Vec3& satellite, long double utcJD,
                             const Mat3& celestialToTrue);

// MoonEclipseStateWithSun: lunar eclipse state for given geocentric Moon and Sun (both as seen from the Earth).
// Returns 0 when the elongation is under about 177.2 degrees (cos > -0.9988); 2 when part of the Moon is inside
// the Earth's umbra; 1 when it is inside the penumbra only; else 0.
// Model: Danjon's shadow seen from the Earth's centre: umbral and penumbral radii 1.01008 pi_Moon + pi_Sun -/+
// s_Sun (Earth 6378 km, kEclipseEnlargement; Sun 696000 km), the Moon's semi-diameter (1737 km) added.
std::uint8_t MoonEclipseStateWithSun(const Vec3& moon, const Vec3& sun);

// MoonEclipseState: lunar eclipse state of a geocentric Moon (true of date, light time) at a UTC moment with the
// Sun of the ephemeris, light time and annual aberration; 0 when the ephemeris does not answer.
std::uint8_t MoonEclipseState(EphemerisState& ephemeris, const Vec3& moon, long double utcJD,
                              const Mat3& celestialToTrue);

// BodyEclipseState: for the Moon (10) its eclipse state at the moment; 0 for every other body and when the
// ephemeris does not answer.
std::uint8_t BodyEclipseState(EphemerisState& ephemeris, int body, long double utcJD, const Mat3& celestialToTrue);

}  // namespace zen
