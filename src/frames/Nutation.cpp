#include "frames/Nutation.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Vector.h"

namespace zen {
namespace {

// Whole turns are taken off towards zero, so that a negative argument stays negative, then degrees to radians.
long double ReduceDegrees(long double degrees) {
  return (degrees - 360 * std::trunc(degrees / 360)) * kDegToRad;
}

}  // namespace

FundamentalAngles FundamentalArguments(long double jd) {
  const long double t = (jd - 2451545) / 36525;
  FundamentalAngles a;
  a.moonLongitude =
      ReduceDegrees(218.3164325L + t * (481267.8812772222L + t * (-0.00161167L + t * 5.28e-6L)));
  a.l = ReduceDegrees(134.96298139L + t * (477198.8673980556L + t * (0.00869722L + t * 1.778e-5L)));
  a.lPrime = ReduceDegrees(357.52772333L + t * (35999.05034L + t * (-0.00016028L - t * 3.33e-6L)));
  a.f = ReduceDegrees(93.27191028L + t * (483202.0175380555L + t * (-0.0036825L + t * 3.06e-6L)));
  a.d = ReduceDegrees(297.85036306L + t * (445267.11148L + t * (-0.00191417L + t * 5.28e-6L)));
  return a;
}

NutationAngles Nutation(long double jd) {
  const long double t = (jd - 2451545) / 36525;
  const FundamentalAngles fa = FundamentalArguments(jd);
  const long double arguments[5] = {fa.moonLongitude - fa.f, fa.l, fa.lPrime, fa.f, fa.d};
  // cos and sin of m x for every multiplier m of the series, from one cos and sin per argument by the angle
  // addition rule; each term then needs products only, not a sine and a cosine of its own (which in extended
  // precision cost ten times the rest of the series).
  constexpr int kMaxMultiplier = kNutationMaxMultiplier;
  long double cosMultiple[5][2 * kMaxMultiplier + 1], sinMultiple[5][2 * kMaxMultiplier + 1];
  for (int i = 0; i < 5; ++i) {
    // The arguments are already within two turns, where the x87 sine and cosine need no general reduction.
    long double c1, s1;
    ExtendedSinCos(arguments[i], s1, c1);
    long double* c = cosMultiple[i] + kMaxMultiplier;
    long double* s = sinMultiple[i] + kMaxMultiplier;
    c[0] = 1;
    s[0] = 0;
    for (int m = 1; m <= kMaxMultiplier; ++m) {
      c[m] = c[m - 1] * c1 - s[m - 1] * s1;
      s[m] = s[m - 1] * c1 + c[m - 1] * s1;
      c[-m] = c[m];
      s[-m] = -s[m];
    }
  }
  long double dpsi = 0, deps = 0;
  // Smallest terms first, so that the sums lose nothing to the large leading terms.
  for (int k = kNutationTermCount - 1; k >= 0; --k) {
    const NutationTerm& term = kNutationTerms[k];
    long double cosA = 1, sinA = 0;
    for (int i = 0; i < 5; ++i) {
      const int m = term.multipliers[i];
      if (m == 0) continue;
      const long double c = cosMultiple[i][m + kMaxMultiplier], s = sinMultiple[i][m + kMaxMultiplier];
      const long double nextCos = cosA * c - sinA * s;
      sinA = sinA * c + cosA * s;
      cosA = nextCos;
    }
    dpsi += (term.s + term.sDot * t) * sinA;
    deps += (term.c + term.cDot * t) * cosA;
  }
  const long double eps0 = 84381.448L + t * (-46.815L + t * (-0.00059L + t * 0.001813L));
  return {dpsi * kArcsecToRad, deps * kArcsecToRad, eps0 * kArcsecToRad};
}

}  // namespace zen
