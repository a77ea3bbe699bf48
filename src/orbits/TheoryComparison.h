// The two theories of a two-line or OMM set side by side: what choosing SGP4/SDP4 instead of the program's theory
// changes in a satellite's position.
#pragma once

#include "frames/Vector.h"
#include "orbits/ElementSet.h"

namespace zen {

struct TheoryDifference {
  long double distance = 0;  // km, |SGP4 - program theory|
  // The difference along the SGP4 orbit's radial, along-track and cross-track directions, km.
  long double radial = 0, along = 0, cross = 0;
  bool defined = false;  // false where either theory gives no position (the SGP4 model's error codes)
};

// The program theory's state and the SGP4 state of a set of the SGP4 mean elements, built once for CompareTheoriesAt.
struct TheoryPair {
  TElementSet fixedSet, sgp4Set;
  TOrbitTheory fixed, sgp4;
};
// The pair for a set; the set must have Sgp4Elements.
TheoryPair MakeTheoryPair(const TElementSet& set);

/*
 * CompareTheoriesAt: the difference of the two theories' positions at a moment.
 *
 * pair  from MakeTheoryPair
 * t     moment, JD UTC
 * Returns the distance and its radial, along-track and cross-track parts (km) in the true equator and equinox of t.
 */
TheoryDifference CompareTheoriesAt(const TheoryPair& pair, long double t);

}  // namespace zen
