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

// The age of a whole list at a moment: how many sets are past their limits, and the newest epoch's age.
struct ElementListAge {
  int count = 0;                 // sets of the list
  int aged = 0;                  // sets past their age limits
  long double newestEpoch = 0;   // UTC JD of the newest set (0 for an empty list)
  long double newestAgeDays = 0; // days from that epoch to the moment
  bool stale = false;            // even the newest set is past its limit: the whole list wants an update
};
ElementListAge ListAge(const ElementListState& state, long double moment);

// The window's note of a stale list (Windows-1251): "элементы устарели: D сут" (D the newest epoch's age in whole
// days); empty when the list is not stale.
std::string StaleElementsText(const ElementListAge& age);

// The start-up message of a stale list: the note and the way to fresh sets.
std::string StaleStartMessage(const std::string& staleText);

// What the window says of the loaded list (Windows-1251):
// "FILE: наборов N, новейшая эпоха DD.MM.YYYY  hhHmmMss.sssS" with, when stale, "; " and StaleElementsText; the file name without its folder. Empty for an empty list.
std::string ElementListSummary(const std::string& fileName, const ElementListAge& age);

// The mark of the object box (Windows-1251): " устаревшие элементы: D.D сут".
std::string ElementAgeBoxLine(long double ageDays);

}  // namespace zen
