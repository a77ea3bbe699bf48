// Choosing the satellites of the globe on entering view 'W', and a random satellite for the ephemeris defaults.
#pragma once

#include <random>

#include "chart/ChartObject.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteVisibility.h"
#include "shell/Session.h"

namespace zen {

// Most satellites the globe shows.
inline constexpr int kGlobeSatelliteCapacity = 8;
// Element lists at least this long give a random choice.
inline constexpr int kRandomGlobeChoiceFrom = 48;
// The last moment before which no satellite stays on the globe (1957 November 3, 12 h UT).
inline constexpr long double kGlobeSatellitesFrom = 2436147.0L;
// The time step the globe takes with satellites (10 minutes) and its position in the step list.
inline constexpr std::int16_t kGlobeTimeStepIndex = 21;
inline constexpr long double kGlobeTimeStep = 10.0L / 1440;

// ChooseGlobeSatellites: the globe's satellites on entering view 'W'.
//   session          objectChosen, chosenKind, chosenName, chosenIndex, globeSatelliteCount, time step, moment
//   globe            the globe's table (sets and count)
//   chosenSatellite  the chosen satellite; the last one loaded when the choice comes from the list
//   list, elements   the chart object list of the last sky chart and the element list
//   random           the clock-seeded generator
// A chosen satellite alone; otherwise the first min(8, n) of n element sets when n < 48, else 8 drawn at random
// (repeats possible), each through its chart entry. With a satellite and a moment after kGlobeSatellitesFrom the
// time step becomes 10 minutes; otherwise the chosen object is cleared. chosenName := "спутников:" and the count
// in two places.
void ChooseGlobeSatellites(Session& session, GlobeSatellites& globe, TElementSet& chosenSatellite,
                           const ChartObjectList& list, const ElementListState& elements, std::mt19937& random);

// RandomSatellite: a random element set of the list through its chart entry (which becomes chosenIndex), or the
// default element set when the list is empty.
TElementSet RandomSatellite(Session& session, const ChartObjectList& list, const ElementListState& elements,
                            std::mt19937& random);

}  // namespace zen
