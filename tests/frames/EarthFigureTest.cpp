// The site ellipsoid (a = 6378144.11 m, f = 1/298.257, not WGS84) against ERFA's general-ellipsoid routines
// eraGd2gce and eraGc2gde given the same a and f, and the published edge cases.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/EarthFigure.h"

namespace zen {
namespace {

constexpr double kA = 6378144.11;
constexpr double kF = 0.0033528131778969143;

TEST(EarthFigure, GeodeticToGeocentricAgreesWithErfa) {
  // eraGd2gce is closed-form like ours: agreement to 1e-8 m is double rounding of 6e6 m.
  for (double lat : {-89.9, -55.0, -12.3, 0.0, 30.0, 55.7, 89.99}) {
    for (double lon : {0.0, 36.8, 181.0, 359.5}) {
      for (double h : {-400.0, 0.0, 200.0, 5000.0}) {
        double xyz[3];
        ASSERT_EQ(eraGd2gce(kA, kF, lon * M_PI / 180, lat * M_PI / 180, h, xyz), 0);
        const Vec3 p = GeodeticToGeocentric(h, lon, lat);
        EXPECT_NEAR(static_cast<double>(p.x), xyz[0], 1e-8);
        EXPECT_NEAR(static_cast<double>(p.y), xyz[1], 1e-8);
        EXPECT_NEAR(static_cast<double>(p.z), xyz[2], 1e-8);
      }
    }
  }
}

TEST(EarthFigure, GeocentricToGeodeticAgreesWithErfa) {
  // Sites in metres and satellites in kilometres (the unit guessed from the distance to the axis). Four
  // iterations of the fixed point converge to well below a micro-degree and a millimetre for points from the
  // ground to geostationary height; the tolerances are set there.
  struct Case {
    double x, y, z;
    double unitA;
  };
  const Case cases[] = {
      {2886365.206, 2155941.87, 5245817.642, kA},   // the built-in site, metres
      {-2354000.0, -4646000.0, 3668000.0, kA},      // a site in the western hemisphere
      {1130000.0, -4831000.0, -3994000.0, kA},      // southern hemisphere
      {6378.14411 + 400, 100, 200, kA / 1000},      // a low satellite, km
      {-3000.0, 5000.0, -5500.0, kA / 1000},        // km
      {9000.0, 1000.0, 200.0, kA / 1000},           // km
  };
  for (const Case& c : cases) {
    double lon = 0, lat = 0, h = 0;
    double xyz[3] = {c.x, c.y, c.z};
    ASSERT_EQ(eraGc2gde(c.unitA, kF, xyz, &lon, &lat, &h), 0);
    const GeodeticPoint g = GeocentricToGeodetic({c.x, c.y, c.z});
    double expectedLon = lon * 180 / M_PI;
    if (expectedLon < 0) expectedLon += 360;
    EXPECT_NEAR(static_cast<double>(g.latitude), lat * 180 / M_PI, 1e-9) << c.x;
    EXPECT_NEAR(static_cast<double>(g.longitude), expectedLon, 1e-12) << c.x;
    EXPECT_NEAR(static_cast<double>(g.height), h, c.unitA == kA ? 1e-4 : 1e-7) << c.x;
    EXPECT_GE(g.longitude, 0);
    EXPECT_LT(g.longitude, 360);
  }
}

TEST(EarthFigure, EquatorPointInBothUnits) {
  const Vec3 p = GeodeticToGeocentric(0, 0, 0);
  EXPECT_EQ(p.x, kSiteEllipsoidRadius);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  for (const Vec3& q : {Vec3{6378144.11L, 0, 0}, Vec3{6378.14411L, 0, 0}}) {
    const GeodeticPoint g = GeocentricToGeodetic(q);
    EXPECT_NEAR(static_cast<double>(g.latitude), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.longitude), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.height), 0, 1e-9);
  }
}

TEST(EarthFigure, RoundTripAndThePolarAxis) {
  // Geodetic -> Earth-fixed -> geodetic returns the point (metres given explicitly, so a polar site is not taken
  // for kilometres).
  for (double lat : {-90.0, -89.95, -45.0, 0.0, 55.7, 89.95, 90.0}) {
    const Vec3 p = GeodeticToGeocentric(1234.5, 36.8, lat);
    const GeodeticPoint g = GeocentricToGeodetic(p, LengthUnit::Metres);
    EXPECT_NEAR(static_cast<double>(g.latitude), lat, 1e-10) << lat;
    EXPECT_NEAR(static_cast<double>(g.height), 1234.5, 1e-5) << lat;
  }
  // On the axis: latitude +-90, longitude 0, height above the pole (b = a (1 - f)).
  const long double b = kSiteEllipsoidRadius * (1 - kSiteEllipsoidFlattening);
  const GeodeticPoint north = GeocentricToGeodetic({0, 0, b + 100}, LengthUnit::Metres);
  EXPECT_EQ(north.latitude, 90);
  EXPECT_EQ(north.longitude, 0);
  EXPECT_NEAR(static_cast<double>(north.height), 100, 1e-6);
  EXPECT_EQ(GeocentricToGeodetic({0, 0, -(b + 100)}, LengthUnit::Metres).latitude, -90);
}

TEST(EarthFigure, UnitGuessedFromTheDistance) {
  // Kilometres below 10^6 from the centre, metres beyond: a polar site in metres and a geostationary satellite in
  // kilometres both come out right (the distance from the axis would get both wrong).
  struct Case {
    Vec3 p;
    double latitude, height;
  };
  const long double b = kSiteEllipsoidRadius * (1 - kSiteEllipsoidFlattening);
  const Case cases[] = {
      {{0, 0, b / 1000 + 0.1L}, 90, 0.1},                                     // the pole, km
      {GeodeticToGeocentric(2835, 0, -89.98L), -89.98, 2835},                 // polar site, metres
      {{42164.17L, 0, 0}, 0, 42164.17 - 6378.14411},                          // geostationary, km
      {GeodeticToGeocentric(200, 36.8L, 55.7L) / 1000, 55.7, 0.2},            // a site given in km
      {GeodeticToGeocentric(200, 36.8L, 55.7L), 55.7, 200},                   // the same in metres
  };
  for (const Case& c : cases) {
    const GeodeticPoint g = GeocentricToGeodetic(c.p);
    EXPECT_NEAR(static_cast<double>(g.latitude), c.latitude, 1e-9) << c.height;
    // Four iterations leave a few micrometres near the pole.
    EXPECT_NEAR(static_cast<double>(g.height), c.height, 1e-4) << c.height;
  }
}

}  // namespace
}  // namespace zen
