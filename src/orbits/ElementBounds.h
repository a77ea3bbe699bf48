// The physical bounds of an element set, shared by every element reader: a record outside them describes no orbit
// of an Earth satellite (or none the theories can follow) and is passed over, as a record whose numbers do not read.
#pragma once

#include <string>

#include "orbits/ElementSet.h"

namespace zen {

// Bounds (inclusive unless said): inclination 0 to 180 degrees (the source's own value, RawInclination where the
// reader raised it); eccentricity in [0, 1); mean motion above 0 with the semi-major axis within the Earth's
// sphere of influence (kLargestSemiAxis) and, for SGP4 mean elements, at most kLargestSgp4MeanMotion; for those
// also |B*| at most kLargestBstar and |n'/2|, |n''/6| at most kLargestMeanMotionDerivative. Every field finite.
inline constexpr long double kLargestSgp4MeanMotion = 20;        // rev/day: a period of 72 minutes
inline constexpr long double kLargestSemiAxis = 1.5e6L;          // km: the Earth's Hill sphere
inline constexpr long double kLargestBstar = 1;                  // 1/Earth radii; catalogue sets stay below 0.5
inline constexpr long double kLargestMeanMotionDerivative = 1;   // rev/day^2 and ^3: the two-line fields' range

// ImpossibleElementsReason: why the set lies outside the bounds above, in Windows-1251 ("наклонение вне 0...180
// градусов: 500"), or an empty text when it lies within them.
std::string ImpossibleElementsReason(const TElementSet& set);

}  // namespace zen
