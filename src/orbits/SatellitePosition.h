// Position and velocity of a satellite at a moment from its element set, by the intermediate orbit of the
// generalized problem of two fixed centres.
#pragma once

#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"

namespace zen {

struct SatelliteStateVector {
  Vec3 position;  // km
  Vec3 velocity;  // km/s
};

// Geocentric position (km) of the satellite at the UTC moment t (JD), true equator and equinox of t. Builds the
// theory state afresh. The result is always finite: a set for which the theory is undefined (see
// IsUsableElementSet) gives the zero vector.
Vec3 SatellitePosition(const TElementSet& set, long double t);
// The same from a theory state already built for the set (InitOrbitTheory or CachedOrbitTheory); identical results.
Vec3 SatellitePosition(const TElementSet& set, const TOrbitTheory& theory, long double t);

// Position (km) and velocity (km/s), same frame and rules.
SatelliteStateVector SatelliteState(const TElementSet& set, long double t);
SatelliteStateVector SatelliteState(const TElementSet& set, const TOrbitTheory& theory, long double t);

}  // namespace zen
