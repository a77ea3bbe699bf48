// The reference ellipsoid of the observing sites and the conversions between geodetic and Earth-fixed coordinates.
#pragma once

#include "frames/Vector.h"

namespace zen {

// Equatorial radius in metres (IAU 1976 value plus 4.11 m, as the site coordinates were reduced with it).
inline constexpr long double kSiteEllipsoidRadius = 6378144.11L;
// Flattening 1/298.257.
inline constexpr long double kSiteEllipsoidFlattening = 0.0033528131778969143L;
// Square of the eccentricity, 2f - f^2.
inline constexpr long double kSiteEllipsoidE2 =
    2 * kSiteEllipsoidFlattening - kSiteEllipsoidFlattening * kSiteEllipsoidFlattening;

// GeodeticToGeocentric: Earth-fixed rectangular coordinates of a point given by its geodetic coordinates.
//   height     above the ellipsoid, metres
//   longitude  east, degrees
//   latitude   geodetic, degrees
// Returns x, y, z in metres (x towards longitude 0, z towards the north pole).
// Model: ellipsoid a = 6378144.11 m, f = 1/298.257.
Vec3 GeodeticToGeocentric(long double height, long double longitude, long double latitude);

struct GeodeticPoint {
  long double latitude = 0;   // geodetic, degrees
  long double longitude = 0;  // east, degrees, [0, 360)
  long double height = 0;     // above the ellipsoid, in the unit of the input
};

enum class LengthUnit { Metres, Kilometres };

// GeocentricToGeodetic: geodetic coordinates of an Earth-fixed point whose unit is known.
//   p      Earth-fixed x, y, z in the given unit
// Returns latitude, longitude and height (in the same unit). Four fixed-point iterations on the ratio of the
// distance from the axis to the prime-vertical radius; a point on the polar axis gets latitude +-90 (0 at the
// centre), longitude 0 and the height above the pole.
// Model: ellipsoid a = 6378144.11 m, f = 1/298.257.
GeodeticPoint GeocentricToGeodetic(const Vec3& p, LengthUnit unit);

// GeocentricToGeodetic with the unit guessed from the distance to the Earth's centre: metres from 10^6 on,
// kilometres below. Every point on or near the ground in metres is beyond 6.3e6 and every satellite in kilometres
// out to 2.5 lunar distances is within 10^6, so the guess is right for sites and satellites alike; the distance
// from the polar axis (10000) would take polar sites in metres for kilometres and geostationary satellites in
// kilometres for metres. Callers that know their unit use the overload above.
GeodeticPoint GeocentricToGeodetic(const Vec3& p);

}  // namespace zen
