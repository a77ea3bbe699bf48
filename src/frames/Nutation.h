// IAU 1980 nutation, the fundamental arguments it is built on and the IAU 1980 mean obliquity.
#pragma once

#include <array>

namespace zen {

// One term of the IAU 1980 nutation series.
struct NutationTerm {
  std::array<int, 5> multipliers;  // of Om, l, l', F, D
  long double s, sDot;             // longitude: (s + sDot T) sin a, arcseconds
  long double c, cDot;             // obliquity: (c + cDot T) cos a, arcseconds
};

inline constexpr int kNutationTermCount = 106;
// Largest multiplier (in absolute value) of any argument in the series.
inline constexpr int kNutationMaxMultiplier = 4;
// The published series, in the published order.
extern const std::array<NutationTerm, kNutationTermCount> kNutationTerms;

// Arcseconds to radians.
inline constexpr long double kArcsecToRad = 4.84813681109536e-6L;

struct FundamentalAngles {
  long double moonLongitude;  // L, mean longitude of the Moon
  long double l;              // mean anomaly of the Moon
  long double lPrime;         // mean anomaly of the Sun
  long double f;              // L - Om
  long double d;              // mean elongation of the Moon from the Sun
};

// FundamentalArguments: the Delaunay arguments of the IAU 1980 nutation theory.
//   jd      Julian date (the moment's UTC date is passed as it is, without conversion to TT)
// Returns the five angles in radians, each reduced towards zero by whole turns (so keeping its sign).
// Model: IAU 1980 theory of nutation (Seidelmann 1982), polynomials in Julian centuries from J2000.0.
FundamentalAngles FundamentalArguments(long double jd);

struct NutationAngles {
  long double dpsi;  // nutation in longitude, radians
  long double deps;  // nutation in obliquity, radians
  long double eps0;  // mean obliquity of the date, radians
};

// Nutation: nutation in longitude and obliquity and the mean obliquity of a date.
//   jd      Julian date (UTC of the moment, used as the dynamical time)
// Returns dpsi, deps and eps0 in radians.
// Model: IAU 1980 nutation, 106 terms; IAU 1976 (Lieske) mean obliquity.
NutationAngles Nutation(long double jd);

}  // namespace zen
