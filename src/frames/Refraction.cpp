#include "frames/Refraction.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Vector.h"

namespace zen {
namespace {

// The refraction integral of the exponential atmosphere as a polynomial in f, a0 .. a22.
constexpr std::array<long double, 23> kRefractionSeries = {
    0.1455897212750385L,    -0.273421931495426L,    0.2260080669166197L,    -0.1635718955239687L,
    0.1026043120322792L,    -0.05480232669380236L,  0.02414322397093253L,   -0.008220621168415435L,
    0.001802962431316418L,  -2.553523453642242e-5L, -1.524627476123466e-4L, 4.789838226695987e-5L,
    3.584014089915968e-6L,  -6.182369348098529e-6L, 7.47831710178579e-7L,   6.575825478226343e-7L,
    -1.822565715362025e-7L, -7.043998994397452e-8L, 3.026547320064576e-8L,  7.532536116142436e-9L,
    -4.066088879757269e-9L, -5.718639670776992e-10L, 3.328130055126039e-10L};

}  // namespace

namespace {

// What the refraction takes from the atmosphere alone: the refractivity n and the scale height ratio h, and the
// roots made from h.
struct AtmosphereTerms {
  long double n, h, rootTwoH, rootTwoOverH;
};

AtmosphereTerms TermsOf(long double relativeHumidity, long double pressure, long double temperature,
                        long double wavelength) {
  const long double t = temperature;
  const long double tk = t + 273.15L;
  const long double saturatedDensity = std::exp(((1.39e-6L * t - 2.9815e-4L) * t + 0.0688825L) * t - 5.32917L);
  const long double vapourPressure = saturatedDensity * relativeHumidity * 461.53914472223454L * tk;
  const long double pd = (pressure - vapourPressure) / 100;
  const long double pw = vapourPressure / 100;

  const long double sigma2 = 1 / (wavelength * wavelength);
  const long double ds = (pd / tk) * (1 + pd * (5.79e-7L - 9.325e-4L / tk + 0.25844L / (tk * tk)));
  const long double dw =
      (pw / tk) * (1 + pw * (1 + 3.7e-4L * pw) *
                           (2.23366L / tk - 0.00237321L - 710.792L / (tk * tk) + 77514.1L / (tk * tk * tk)));
  const long double n =
      ((2371.34L + 683939.7L / (130 - sigma2) + 4547.3L / (38.9L - sigma2)) * ds +
       (6487.31L + sigma2 * (58.058L + sigma2 * (-0.7115L + sigma2 * 0.08851L))) * dw) /
      1e8L;

  const long double h = 8314.72L * tk / 1809642624.59946L - n / 2;
  return {n, h, std::sqrt(2 * h), std::sqrt(2 / h)};
}

// The terms of the atmosphere asked for last, per thread: a chart or a search refracts thousands of directions
// through one atmosphere.
const AtmosphereTerms& CachedTermsOf(long double relativeHumidity, long double pressure, long double temperature,
                                     long double wavelength) {
  thread_local struct {
    bool filled = false;
    long double relativeHumidity, pressure, temperature, wavelength;
    AtmosphereTerms terms;
  } last;
  if (!last.filled || last.relativeHumidity != relativeHumidity || last.pressure != pressure ||
      last.temperature != temperature || last.wavelength != wavelength) {
    last.terms = TermsOf(relativeHumidity, pressure, temperature, wavelength);
    // Parameters that are not numbers never compare equal: they are computed afresh every time.
    last.filled = true;
    last.relativeHumidity = relativeHumidity;
    last.pressure = pressure;
    last.temperature = temperature;
    last.wavelength = wavelength;
  }
  return last.terms;
}

}  // namespace

long double RefractionModel(long double z, long double relativeHumidity, long double pressure,
                            long double temperature, long double wavelength) {
  const AtmosphereTerms& a = CachedTermsOf(relativeHumidity, pressure, temperature, wavelength);
  const long double n = a.n;
  // z is a zenith distance (within a right angle of the zenith as callers give it), where the x87 sine and cosine
  // need no general argument reduction.
  long double sinZ, cosZ;
  ExtendedSinCos(z, sinZ, cosZ);
  const long double x = std::fabs(cosZ) / a.rootTwoH;
  const long double f = 1 - 7.5L / (x + 3.75L);
  long double p = 0;
  for (int k = static_cast<int>(kRefractionSeries.size()) - 1; k >= 0; --k) p = p * f + kRefractionSeries[k];
  return p * a.rootTwoOverH * n * (1 - n / 2) * sinZ * 0.886226925452758L;
}

namespace {

long double ModelAt(long double elevation, const RefractionParameters& atmosphere) {
  const long double z = std::clamp(90 - elevation, 0.0L, 90.0L);
  return RefractionModel(z * kDegToRad, atmosphere.relativeHumidity, atmosphere.pressure, atmosphere.temperature,
                         atmosphere.wavelength) *
         kRadToDeg;
}

// The horizon's refraction and its slope there (degrees per degree, from above; Richardson's step on two
// one-sided differences, since the model's |cos z| folds at the horizon).
struct HorizonRefraction {
  long double value, slope;
};

HorizonRefraction HorizonOf(const RefractionParameters& atmosphere) {
  constexpr long double h = 0.01L;
  const long double r0 = ModelAt(0, atmosphere);
  const long double coarse = (ModelAt(h, atmosphere) - r0) / h;
  const long double fine = (ModelAt(h / 2, atmosphere) - r0) / (h / 2);
  return {r0, (4 * fine - coarse) / 3};
}

bool IsDefault(const RefractionParameters& a) {
  const RefractionParameters d;
  return a.wavelength == d.wavelength && a.temperature == d.temperature && a.pressure == d.pressure &&
         a.relativeHumidity == d.relativeHumidity;
}

}  // namespace

long double Refraction(long double elevation, const RefractionParameters& atmosphere) {
  if (std::isnan(elevation)) return elevation;  // the caller's guard handles it
  if (elevation >= 0) return ModelAt(elevation, atmosphere);
  if (elevation <= -kRefractionTaperDepth) return 0;
  // Below the horizon: the cubic that leaves the horizon with the model's value and slope and reaches zero, with
  // zero slope, at kRefractionTaperDepth below it. Both its terms are positive, and the apparent elevation
  // (elevation + refraction) keeps growing with the true one, so no two true elevations share an apparent one.
  static const HorizonRefraction programs = HorizonOf(RefractionParameters{});
  const HorizonRefraction horizon = IsDefault(atmosphere) ? programs : HorizonOf(atmosphere);
  const long double s = -elevation / kRefractionTaperDepth;
  const long double m = -horizon.slope * kRefractionTaperDepth;
  return horizon.value * (1 - s * s * (3 - 2 * s)) + m * s * (1 - s) * (1 - s);
}

long double ApparentHorizonTrueElevation() {
  static const long double horizon = [] {
    long double below = -kRefractionTaperDepth, above = 0;  // apparent elevation negative, positive
    for (int i = 0; i < 80; ++i) {
      const long double mid = (below + above) / 2;
      (mid + Refraction(mid) > 0 ? above : below) = mid;
    }
    return (below + above) / 2;
  }();
  return horizon;
}

}  // namespace zen
