// Position and velocity of a satellite at a moment from its element set, by the intermediate orbit of the
// generalized problem of two fixed centres or, for two-line and OMM sets of a list that chose it, by SGP4/SDP4
// (the theory state says which: TOrbitTheory::Kind).
#pragma once

#include <string>

#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"

namespace zen {

// Why a set cannot be propagated at a moment: an error code of SGP4/SDP4 (numbered as the model numbers them), or,
// under either theory, a position inside the Earth (the WGS-84 ellipsoid) or not finite (a semi-major axis or
// series that overflows).
enum class PropagationFault : unsigned char {
  None = 0,
  Sgp4MeanEccentricity,        // code 1: mean eccentricity out of [-0.001, 1)
  Sgp4MeanMotion,              // code 2: mean motion not above zero
  Sgp4PerturbedEccentricity,   // code 3: eccentricity after the lunar-solar periodics out of [0, 1]
  Sgp4SemiLatusRectum,         // code 4: semi-latus rectum below zero
  Sgp4Decayed,                 // code 6: radius below one Earth radius
  Sgp4Other,                   // any other code of the model
  InsideEarth,
  NotFinite,
};

// The reason in words for the command line ("SGP4: the satellite has decayed (error 6)").
std::string PropagationFaultReason(PropagationFault fault);
// The same in Windows-1251 for the window ("спутник сошёл с орбиты (SGP4, код 6)").
std::string PropagationFaultText(PropagationFault fault);

struct SatelliteStateVector {
  Vec3 position;  // km
  Vec3 velocity;  // km/s
  PropagationFault fault = PropagationFault::None;  // not None: position and velocity are zero vectors
};

// Geocentric position (km) of the satellite at the UTC moment t (JD), true equator and equinox of t. Builds the
// theory state afresh. The result is always finite: a set that cannot be propagated at t (PropagationFault) gives
// the zero vector, which no satellite position is.
Vec3 SatellitePosition(const TElementSet& set, long double t);
// The same from a theory state already built for the set (InitOrbitTheory or CachedOrbitTheory); identical results.
Vec3 SatellitePosition(const TElementSet& set, const TOrbitTheory& theory, long double t);

// The routine below every one of these: position and, when velocity is true, velocity of the theory the state was
// built for (TOrbitTheory::Kind), true equator and equinox of t; zero vectors and the fault where the set cannot be
// propagated at t.
SatelliteStateVector PropagateSatellite(const TElementSet& set, const TOrbitTheory& theory, long double t,
                                        bool velocity);

// The fault of the set at t; PropagationFault::None when it propagates.
PropagationFault SatelliteFault(const TElementSet& set, const TOrbitTheory& theory, long double t);

// Position (km) and velocity (km/s), same frame and rules.
SatelliteStateVector SatelliteState(const TElementSet& set, long double t);
SatelliteStateVector SatelliteState(const TElementSet& set, const TOrbitTheory& theory, long double t);

}  // namespace zen
