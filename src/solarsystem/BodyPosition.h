// Positions of the Sun, the Moon and the planets relative to an observer, with light time.
#pragma once

#include "frames/Vector.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// The observer of one moment in the ephemeris frame.
struct ObserverPlace {
  long double tdb = 0;  // TDB Julian date of the moment
  Vec3 geocentric;      // from the Earth's centre, km, J2000.0 axes
  Vec3 barycentric;     // from the solar-system barycentre, km, J2000.0 axes
};

// ObserverPlaceAt: the observer's geocentric and barycentric positions at a UTC moment.
//   observerTrue     the observer from the Earth's centre, km, true equator and equinox of date
//   celestialToTrue  N P of the moment
// The geocentric position is celestialToTrue^T observerTrue; the barycentric one adds the Earth's barycentric
// position (EarthBarycentric). Valid only while ephemeris.ephemerisRecordOk.
ObserverPlace ObserverPlaceAt(EphemerisState& ephemeris, long double utcJD, const Vec3& observerTrue,
                              const Mat3& celestialToTrue);

// BodyFromObserver: body minus observer at a TDB moment, km, J2000.0 axes.
//   body  1-11; the Moon (10) is taken from the geocentric observer, every other body from the barycentric one
//         (3 is the Earth)
// Valid only while ephemeris.ephemerisRecordOk.
Vec3 BodyFromObserver(EphemerisState& ephemeris, int body, const ObserverPlace& observer, long double tdbJD);

// BodyLightTime: BodyFromObserver at observer.tdb corrected for light time: three times, tau = |rho|/c and the
// body is taken at tdb - tau; the observer stays at its moment. Valid only while ephemeris.ephemerisRecordOk.
Vec3 BodyLightTime(EphemerisState& ephemeris, int body, const ObserverPlace& observer);

// BodyGeocentric: geometric geocentric position of a body with light time, km, J2000.0 axes, at a UTC moment
// (the Earth's centre as observer; the Moon straight from the file). Valid only while ephemerisRecordOk.
Vec3 BodyGeocentric(EphemerisState& ephemeris, int body, long double utcJD);

}  // namespace zen
