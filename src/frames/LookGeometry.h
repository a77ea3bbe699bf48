// The Earth seen from a satellite (the view 'L'): the nadir and the limb of the satellite looked from. Plain
// data and the routines that fill it, so that the session keeps the geometry of its moment.
#pragma once

#include "frames/Vector.h"

namespace zen {

struct LookGeometry {
  Vec3 nadirVector;                  // the Earth's centre from the satellite, km, true equator and equinox of date
  long double satelliteDistance = 0;  // km, length of nadirVector
  Mat3 nadirFrame;                   // turns the pole (0, 0, 1) into the direction of nadirVector
  Vec3 nadirInChart;                 // nadirVector in the chart frame
  long double limbDistance = 0;      // km from the satellite to its horizon on the Earth
  long double limbAngle = 90;        // degrees, the Earth's angular radius seen from the satellite
};

// The Earth's radius of the view from a satellite, km.
inline constexpr long double kLookEarthRadius = 6378.14L;

// LimbDistance: km from a satellite at satelliteDistance km from the Earth's centre to its horizon on the
// Earth, sqrt(d^2 - 6378.14^2); 0 for a point inside the sphere.
long double LimbDistance(long double satelliteDistance);
// LimbAngle: the Earth's angular radius seen from the satellite, degrees, arcsin(6378.14 / d) computed as
// QuadrantAngle(LimbDistance, 6378.14); 90 inside the sphere.
long double LimbAngle(long double satelliteDistance);
// LimbCentreElevation: the elevation of the limb straight along azimuth 0, LimbAngle - 90 degrees, where the
// view from a satellite is centred when entered.
long double LimbCentreElevation(long double satelliteDistance);

// ComputeLookGeometry: the view-'L' quantities for a satellite.
//   satellitePosition  geocentric, km, true equator and equinox of the moment (SatellitePosition)
//   horizonMatrix      true of date to the chart frame (the satellite's orbital frame, ObserverFrames)
// nadirFrame = R3(90 - lon) R1(90 - lat) with lon, lat those of nadirVector (CartToSphDeg); limbDistance and
// limbAngle as LimbDistance and LimbAngle (below), Earth radius 6378.14 km.
LookGeometry ComputeLookGeometry(const Vec3& satellitePosition, const Mat3& horizonMatrix);

}  // namespace zen
