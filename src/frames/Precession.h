// Precession: IAU 1976 for the Julian frames, Newcomb's expressions for the Besselian (FK4) epochs.
#pragma once

#include "frames/Vector.h"

namespace zen {

// PrecessionIAU1976: precession matrix between two mean equators and equinoxes.
//   jd      Julian date of the date (the moment's UTC date, used without conversion to TT)
//   jd0     Julian date of the starting epoch (2451545.0 for J2000.0)
// Returns P, turning mean-of-jd0 components into mean-of-jd components: P = R3(-z) R2(theta) R3(-zeta).
// Model: IAU 1976 precession (Lieske et al. 1977).
Mat3 PrecessionIAU1976(long double jd, long double jd0);

// PrecessFK4: precesses a vector between two Besselian epochs.
//   v       the vector in the mean equator and equinox of jd0 (any unit)
//   jd      Julian date of the target epoch
//   jd0     Julian date of the source epoch
// Returns the vector in the mean equator and equinox of jd, same length.
// Model: Newcomb's precession, with tropical centuries counted from B1900.0.
Vec3 PrecessFK4(const Vec3& v, long double jd, long double jd0);

}  // namespace zen
