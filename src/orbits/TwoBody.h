// Two-body (Keplerian) orbit geometry shared by the orbit theory, the element readers and the reports.
// Lengths km, velocities km/s, mu = 398600.448 km^3/s^2, long double throughout.
#pragma once

#include "frames/Vector.h"

namespace zen {

// Eccentric anomaly E (rad) of Kepler's equation E - e sin E = M (M in rad): Newton steps from M + e sin M until a
// step changes E by 1e-15 or less, at most 241 steps.
long double SolveKepler(long double meanAnomaly, long double eccentricity);

// Mean anomaly (deg, [0, 360)) of the true anomaly nu (deg) on an ellipse of eccentricity e < 1.
long double MeanFromTrueAnomaly(long double trueAnomalyDeg, long double eccentricity);

// Orbital frame of a position and velocity (any common frame): rows are the radial unit vector, the transverse unit
// vector (in the orbit plane, 90 degrees ahead of the radius) and the orbit normal, in the input frame. Undefined
// for an orbit in the equator plane of the input frame.
Mat3 OrbitalFrame(const Vec3& position, const Vec3& velocity);

struct KeplerianSet {
  long double semiAxis = 0;      // km
  long double eccentricity = 0;
  long double inclination = 0;   // deg
  long double node = 0;          // deg, -180..180
  long double argPerigee = 0;    // deg, -180..180
  long double meanAnomaly = 0;   // deg, -180..180
};

// Osculating Keplerian elements of a state vector (km, km/s). An equatorial orbit (sin i below 1e-11) reports
// inclination 0 and uses 1e-11 as sin i; circular and hyperbolic orbits give meaningless angles.
KeplerianSet KeplerianElements(const Vec3& position, const Vec3& velocity);

}  // namespace zen
