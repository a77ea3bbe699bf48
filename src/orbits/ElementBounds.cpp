#include "orbits/ElementBounds.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "orbits/OrbitTheory.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

// A number of a message: up to 7 significant digits, so that 1e-300 and 1e308 read as they were given.
std::string Shown(long double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.7Lg", value);
  return text;
}

// The reason and the value.
std::string Said(std::string_view reason, long double value) { return std::string(reason) + Shown(value); }

}  // namespace

/*
 * ImpossibleElementsReason: the physical bounds of an element set.
 *
 * set  the record as a reader made it (angles in degrees, mean motion rev/day)
 * Returns the reason the record describes no orbit (Windows-1251), empty when it does. The semi-major axis is the
 * two-body one of the mean motion, a = (mu / n^2)^(1/3).
 */
std::string ImpossibleElementsReason(const TElementSet& set) {
  for (long double angle : {set.ArgPerigee, set.Node, set.MeanAnomaly, set.Inclination})
    if (!std::isfinite(angle)) return Said("угол не конечен: "_cp, angle);
  const long double inclination = set.RawInclination >= 0 ? set.RawInclination : set.Inclination;
  if (!(inclination >= 0 && inclination <= 180))
    return Said("наклонение вне 0...180 градусов: "_cp, inclination);
  if (!(set.Eccentricity >= 0 && set.Eccentricity < 1))
    return Said("эксцентриситет вне [0, 1): "_cp, set.Eccentricity);
  const long double n = set.MeanMotion;
  if (!(n > 0) || (set.Sgp4Elements && !(n <= kLargestSgp4MeanMotion)))
    return Said(set.Sgp4Elements ? "среднее движение вне (0, 20] об/сут: "_cp : "среднее движение не больше 0: "_cp, n);
  const long double radPerSecond = n * (2 * 3.14159265358979323846L) / 86400;
  if (!(std::cbrt(kEarthMu / (radPerSecond * radPerSecond)) <= kLargestSemiAxis))
    return Said("орбита за сферой действия Земли, среднее движение в об/сут: "_cp, n);
  if (!std::isfinite(set.Epoch)) return Said("эпоха не конечна: "_cp, set.Epoch);
  if (set.Sgp4Elements) {
    if (!(std::fabs(set.Bstar) <= kLargestBstar)) return Said("BSTAR вне ±1: "_cp, set.Bstar);
    if (!(std::fabs(set.MeanMotionRate) <= kLargestMeanMotionDerivative))
      return Said("первая производная среднего движения вне ±1: "_cp, set.MeanMotionRate);
    if (!(std::fabs(set.MeanMotionSecondRate) <= kLargestMeanMotionDerivative))
      return Said("вторая производная среднего движения вне ±1: "_cp, set.MeanMotionSecondRate);
  }
  return {};
}

}  // namespace zen
