#include "solarsystem/BodyPosition.h"

#include "solarsystem/BodyTable.h"
#include "time/TimeScales.h"

namespace zen {

ObserverPlace ObserverPlaceAt(EphemerisState& ephemeris, long double utcJD, const Vec3& observerTrue,
                              const Mat3& celestialToTrue) {
  ObserverPlace place;
  place.tdb = TTToTDB(UtcToTT(utcJD).jd);
  place.geocentric = MatTMulVec(celestialToTrue, observerTrue);
  const BodyState earth = EarthBarycentric(ephemeris, place.tdb);
  place.barycentric = earth.position + place.geocentric;
  return place;
}

Vec3 BodyFromObserver(EphemerisState& ephemeris, int body, const ObserverPlace& observer, long double tdbJD) {
  if (body == kBodyMoon) return EphemerisBody(ephemeris, kBodyMoon, tdbJD).position - observer.geocentric;
  if (body == kBodyEarth) return EarthBarycentric(ephemeris, tdbJD).position - observer.barycentric;
  return EphemerisBody(ephemeris, body, tdbJD).position - observer.barycentric;
}

Vec3 BodyLightTime(EphemerisState& ephemeris, int body, const ObserverPlace& observer) {
  Vec3 rho = BodyFromObserver(ephemeris, body, observer, observer.tdb);
  for (int i = 0; i < 3 && ephemeris.ephemerisRecordOk; ++i) {
    const long double tau = VecNorm(rho) / kSpeedOfLightKmS / 86400;
    rho = BodyFromObserver(ephemeris, body, observer, observer.tdb - tau);
  }
  return rho;
}

Vec3 BodyGeocentric(EphemerisState& ephemeris, int body, long double utcJD) {
  ObserverPlace centre;
  centre.tdb = TTToTDB(UtcToTT(utcJD).jd);
  if (body != kBodyMoon) {
    centre.barycentric = EarthBarycentric(ephemeris, centre.tdb).position;
    if (!ephemeris.ephemerisRecordOk) return {};
  }
  return BodyLightTime(ephemeris, body, centre);
}

}  // namespace zen
