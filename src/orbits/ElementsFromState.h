// Element set of the orbit theory from a state vector: the inverse of SatelliteState at the epoch.
#pragma once

#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"

namespace zen {

// Fills a, e, s, kappa0, x1, x2, KeplerEcc, n and the series coefficients of a state whose Mu, FocalDistance, Sigma
// and Alpha1..Alpha3 are set (five passes of the root iteration).
void TheoryFromIntegrals(TOrbitTheory& theory);

// Writes Epoch (= t), ArgPerigee, Node, Inclination, Eccentricity, MeanAnomaly and MeanMotion of set from a
// geocentric position (km) and velocity (km/s) in the true equator of date at the UTC moment t; the other fields are
// left as they were. MeanMotion is written as the anomalistic rate K27, larger than the n that SatelliteState reads
// by 1/(1 - K26).
//
// Returns false, leaving set unchanged, when the vector gives no bound orbit of the theory (energy not negative,
// a vector on the polar axis or at the centre, a non-finite result); a circular orbit (e = 0) takes the eccentric
// anomaly as 0.
bool ElementsFromState(const Vec3& position, const Vec3& velocity, long double t, TElementSet& set);

}  // namespace zen
