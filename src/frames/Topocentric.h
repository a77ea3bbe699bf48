// What the observer sees: azimuth and elevation with refraction, the annual aberration of light, and the
// catalogue star moved by its proper motion.
#pragma once

#include "frames/Refraction.h"
#include "frames/Vector.h"

namespace zen {

// Speed of light, km/s.
inline constexpr long double kSpeedOfLight = 299792.458L;

// Elevation reported for a direction that has none (a zero vector).
inline constexpr long double kNoElevation = -100;

struct AzElPoint {
  long double azimuth = 0;    // degrees from north through east, [0, 360)
  long double elevation = 0;  // degrees (or zenith distance for HorizonToAzZd)
  long double length = 0;     // in the vector's unit
};

// True when refraction is applied to topocentric directions: the switch is on and the view is not the view from a
// satellite.
constexpr bool RefractionApplies(bool refractionOn, char viewState) { return refractionOn && viewState != 'L'; }

// HorizonToAzEl: azimuth, elevation and length of a vector in the horizon frame (north, west, zenith).
//   v        the vector, any unit
//   refract  add Refraction(elevation) to the elevation (see RefractionApplies)
// Returns azimuth in [0, 360), elevation in degrees, length. A zero vector gives azimuth 0, elevation -100,
// length 0; a vector along the vertical gives azimuth 0 and elevation +-90.
AzElPoint HorizonToAzEl(const Vec3& v, bool refract, const RefractionParameters& atmosphere = {});

// HorizonToAzZd: as HorizonToAzEl without refraction, returning the zenith distance 90 - elevation in the
// elevation field; a zero vector gives zenith distance -100.
AzElPoint HorizonToAzZd(const Vec3& v);

// Aberrate: annual aberration of a direction.
//   p          the direction from the observer, J2000.0 axes, any unit
//   velocity   the observer's barycentric velocity, km/s, J2000.0 axes (the Earth's, from the ephemeris; zero
//              when no ephemeris is open)
// Returns p turned by aberration, length kept; |p| < 1e-10 is returned unchanged.
// Model: relativistic aberration (special relativity, first order in the Sun's potential dropped).
Vec3 Aberrate(const Vec3& p, const Vec3& velocity);

// StarDirection: a catalogue star moved to a moment by its proper motion.
//   ra, dec       J2000.0 position at epoch J2000.0, degrees
//   pmRaCosDec    proper motion in right ascension times cos dec, arcseconds per year
//   pmDec         proper motion in declination, arcseconds per year
//   jd            the moment (UTC Julian date of the chart)
// Returns the unit vector at that moment, J2000.0 axes (linear motion on the tangent plane, renormalised).
Vec3 StarDirection(long double ra, long double dec, long double pmRaCosDec, long double pmDec, long double jd);

}  // namespace zen
