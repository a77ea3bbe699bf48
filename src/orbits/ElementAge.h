// Age of an element set: how far from its epoch a set is used. Mean elements fitted to observations hold well for
// some days; beyond that the places they give drift, fastest in low orbits where the drag acts.
#pragma once

#include <string>

#include "orbits/ElementSet.h"

namespace zen {

// Orbits of a shorter period (minutes, from the mean motion) count as low; their sets age in kLowOrbitAgeLimit
// days, all others in kHighOrbitAgeLimit days.
inline constexpr long double kLowOrbitPeriodLimit = 225;
inline constexpr long double kLowOrbitAgeLimit = 14;
inline constexpr long double kHighOrbitAgeLimit = 60;

// The age limit of the set, days.
long double ElementAgeLimit(const TElementSet& set);
// Days from the epoch to the moment, never negative (a set used before its epoch ages as well).
long double ElementAgeDays(const TElementSet& set, long double moment);
// True when the set is used further from its epoch than its limit at the moment, or at either end of a span.
bool ElementSetAged(const TElementSet& set, long double moment);
bool ElementSetAged(const TElementSet& set, long double first, long double last);
// The larger age of the two ends of a span.
long double ElementAgeDays(const TElementSet& set, long double first, long double last);

// The mark of the object box (Windows-1251): " устаревшие элементы: D.D сут".
std::string ElementAgeBoxLine(long double ageDays);

}  // namespace zen
