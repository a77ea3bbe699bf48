// Illuminated fraction and visual magnitude of the Moon and the planets.
#pragma once

#include "frames/Vector.h"

namespace zen {

// Magnitude that stands for "no magnitude" (the Sun, the Moon, the Earth).
inline constexpr float kNoMagnitude = 99;

struct PhaseMagnitude {
  float fraction = 1;              // illuminated fraction of the disc, 0..1
  float magnitude = kNoMagnitude;  // visual magnitude
};

// PlanetMagnitude: visual magnitude of a planet.
//   body        1-9 except 3
//   phaseAngle  Sun-planet-observer angle, radians
//   sunDistance, observerDistance   r and Delta, AU
// Returns 5 log10(r Delta) + V0 + the phase terms (phase angle in degrees, rounded to single precision first),
// rounded to single precision; 99 for any other body.
// Model: absolute magnitude V0 plus a polynomial phase law per planet (the constants in the body table).
float PlanetMagnitude(int body, long double phaseAngle, long double sunDistance, long double observerDistance);

// SaturnRingTerm: the rings' contribution to Saturn's magnitude.
//   saturn, sun   observer-to-Saturn and observer-to-Sun vectors B and S, km, in the observer's horizon frame
//   utcJD         the moment (T in Julian centuries from J2000.0 for the pole)
//   precession, nutation, horizon   the frame matrices of the moment (P, N and true-of-date to horizon)
// Returns 0.044 dU - 2.6 |sin Be| + 1.25 sin^2 Be, with Be the saturnicentric latitude of the observer and dU the
// difference, at most 180 degrees, of the saturnicentric longitudes of the observer and the Sun, in degrees.
// Model: Saturn's pole at RA 40.58 - 0.036 T, Dec 83.54 - 0.004 T (J2000.0), precessed to the mean equator of date.
long double SaturnRingTerm(const Vec3& saturn, const Vec3& sun, long double utcJD, const Mat3& precession,
                           const Mat3& nutation, const Mat3& horizon);

// PhaseAndMagnitude: illuminated fraction and magnitude of a body.
//   body          1-11
//   body, sun     observer-to-body B and observer-to-Sun S, km, any common axes (the horizon frame for Saturn's
//                 ring term)
//   utcJD, precession, nutation, horizon   the frames of the moment, used by Saturn's ring term only
// Returns fraction 1 and magnitude 99 for the Earth (3) and the Sun (11); otherwise fraction (1 + cos i)/2 with i
// the angle at the body between the observer and the Sun; magnitude 99 for the Moon, PlanetMagnitude (with
// SaturnRingTerm added for Saturn) for the planets.
PhaseMagnitude PhaseAndMagnitude(int body, const Vec3& bodyVector, const Vec3& sunVector, long double utcJD,
                                 const Mat3& precession, const Mat3& nutation, const Mat3& horizon);

}  // namespace zen
