// Position and velocity of a satellite at a moment from its element set, by the intermediate orbit of the
// generalized problem of two fixed centres or, for two-line and OMM sets of a list that chose it, by SGP4/SDP4
// (the theory state says which: TOrbitTheory::Kind).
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

// The routine below every one of these: position and, when velocity is true, velocity of the theory the state was
// built for (TOrbitTheory::Kind), true equator and equinox of t; zero vectors where the theory is undefined.
SatelliteStateVector PropagateSatellite(const TElementSet& set, const TOrbitTheory& theory, long double t,
                                        bool velocity);

// Position (km) and velocity (km/s), same frame and rules.
SatelliteStateVector SatelliteState(const TElementSet& set, long double t);
SatelliteStateVector SatelliteState(const TElementSet& set, const TOrbitTheory& theory, long double t);

}  // namespace zen
