// Sine, cosine and two-argument arctangent in extended precision for the orbit theory's inner loops, and the
// double-precision sine and cosine in one call.
//
// On x86 the x87 unit computes them natively on 80-bit operands (fsincos, fpatan), about seven times faster than the
// library's sincosl and to the same last bit for the angles the theory takes (|x| below a few turns, where the
// unit's 66-bit value of pi leaves an absolute error near 1e-19). Elsewhere the library functions are used.
#pragma once

#include <cmath>

namespace zen {

inline void ExtendedSinCos(long double x, long double& sine, long double& cosine) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  long double s, c;
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
  sine = s;
  cosine = c;
#else
  sine = std::sin(x);
  cosine = std::cos(x);
#endif
}

// floor(x) for |x| < 2^62: adding 1.5 * 2^63 leaves no fraction bits in the 64-bit significand, which rounds x to
// the nearest integer. floorl reloads the unit's control word twice, which costs more than the rest of an angle's
// reduction. Other x (not-a-number included) go to floorl.
inline long double ExtendedFloor(long double x) {
  if (!(std::fabs(x) < 0x1p62L)) return std::floor(x);
  constexpr long double shift = 0x1.8p63L;
  const long double nearest = (x + shift) - shift;
  return nearest > x ? nearest - 1 : nearest;
}

// Both in double precision from one library call where the library has it (glibc's sincos).
inline void DoubleSinCos(double x, double& sine, double& cosine) {
#if defined(__GLIBC__)
  ::sincos(x, &sine, &cosine);
#else
  sine = std::sin(x);
  cosine = std::cos(x);
#endif
}

// The angle of the point (x, y), in (-pi, pi].
inline long double ExtendedAtan2(long double y, long double x) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  long double r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
#else
  return std::atan2(y, x);
#endif
}

}  // namespace zen
