// The chosen object taken from the chart object list of the last chart: the object under the cursor or picked
// in a chooser, and the satellites of the globe view.
#pragma once

#include <cstdint>
#include <functional>

#include "orbits/ElementSet.h"
#include "orbits/SatelliteVisibility.h"
#include "shell/Session.h"
#include "stars/StarCatalogue.h"

namespace zen {

// LoadChosenObject: the chosen object from chart object chosenIndex: its kind and name, and the star's record
// (which also becomes the catalogue's currentStar), the body's number or a copy of the satellite's element set.
// Returns false, changing nothing, for an index below 1 or past the objects of the last chart.
bool LoadChosenObject(Session& session, CatalogueState& catalogue, const ElementListState& elements);

// A uniform random integer in 0 ... n - 1 (the program's generator is seeded from the clock at start-up).
using RandomIndex = std::function<int(int)>;

// The first moment with satellites on the globe: 1957 November 3, 12 h UT.
inline constexpr long double kFirstGlobeMoment = 2436147.0L;

// ChooseGlobeSatellites: the satellites of the globe view: the chosen satellite alone, else from the chart
// object list the first min(8, n) satellites when the element list holds n < 48, or 8 picked at random (repeats
// possible) from 48 on; each is loaded as the chosen object and copied into the globe's table. The object stays
// chosen (and the time step becomes 10 minutes, step index 21) when a satellite was chosen and the moment is
// after kFirstGlobeMoment; otherwise the chosen object is cleared. chosenName becomes "спутников:" with the count
// in two characters. A pick that names no satellite of the last chart is passed over.
void ChooseGlobeSatellites(Session& session, CatalogueState& catalogue, const ElementListState& elements,
                           GlobeSatellites& globe, const RandomIndex& random);

// RandomSatellite: the element set of a satellite of the last chart picked at random (it becomes chosenIndex), or
// the default element set when the list is empty or the pick names no satellite of the chart.
TElementSet RandomSatellite(Session& session, const ElementListState& elements, const RandomIndex& random);

}  // namespace zen
