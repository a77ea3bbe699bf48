#include "frames/Precession.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Nutation.h"

namespace zen {
namespace {

// R3(-z) R2(theta) R3(-zeta) written out, angles in radians.
Mat3 EquatorialPrecessionMatrix(long double zeta, long double z, long double theta) {
  // Precession angles are small (a degree a century), where the x87 sine and cosine are exact to the last bits.
  long double cz, sz, cZ, sZ, ct, st;
  ExtendedSinCos(zeta, sz, cz);
  ExtendedSinCos(z, sZ, cZ);
  ExtendedSinCos(theta, st, ct);
  Mat3 p;
  p.m = {{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
          {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
          {cz * st, -sz * st, ct}}};
  return p;
}

}  // namespace

Mat3 PrecessionIAU1976(long double jd, long double jd0) {
  const long double t = (jd - jd0) / 36525;
  const long double tt = (jd0 - 2451545) / 36525;
  const long double w = 2306.2181L + tt * (1.39656L - 0.000139L * tt);
  const long double zeta = (w + ((0.30188L - 0.000344L * tt) + 0.017998L * t) * t) * t;
  const long double z = (w + ((1.09468L + 0.000066L * tt) + 0.018203L * t) * t) * t;
  const long double theta =
      ((2004.3109L + tt * (-0.8533L - 0.000217L * tt)) + (-(0.42665L + 0.000217L * tt) - 0.041833L * t) * t) * t;
  return EquatorialPrecessionMatrix(zeta * kArcsecToRad, z * kArcsecToRad, theta * kArcsecToRad);
}

Vec3 PrecessFK4(const Vec3& v, long double jd, long double jd0) {
  constexpr long double kTropicalCentury = 36524.2198781L;
  constexpr long double kArcsecPerRadian = 206264.8062470964L;
  const long double t = (jd - jd0) / kTropicalCentury;
  const long double tt = (jd0 - 2415020.313516463L) / kTropicalCentury;
  const long double w = 2304.253L + tt * (1.3973L + 0.00006L * tt);
  const long double zeta = (w + ((0.3023L - 0.0027L * tt) + 0.018L * t) * t) * t;
  const long double z = (w + ((1.095L + 0.0039L * tt) + 0.01832L * t) * t) * t;
  const long double theta =
      ((2004.685L + tt * (-0.8533L - 0.00037L * tt)) + (-(0.4267L + 0.00037L * tt) - 0.0418L * t) * t) * t;
  return MatMulVec(EquatorialPrecessionMatrix(zeta / kArcsecPerRadian, z / kArcsecPerRadian,
                                              theta / kArcsecPerRadian),
                   v);
}

}  // namespace zen
