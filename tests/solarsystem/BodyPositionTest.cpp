// Bodies seen from an observer: which body is taken from which observer, and the light-time correction.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EphemerisFixture.h"
#include "support/TestPaths.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

TEST(BodyFromObserver, MoonFromTheGeocentreOthersFromTheBarycentre) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(1));
  EphemerisState ephemeris;
  ephemeris.dataFolders = {dir.Path()};
  ObserverPlace observer;
  observer.geocentric = {1, 2, 3};
  observer.barycentric = {1000, 2000, 3000};
  const long double jd = test::kFixtureStart + 2;
  const Vec3 moon = BodyFromObserver(ephemeris, 10, observer, jd);
  EXPECT_EQ(moon.x, EphemerisBody(ephemeris, 10, jd).position.x - 1);
  const Vec3 mars = BodyFromObserver(ephemeris, 4, observer, jd);
  EXPECT_EQ(mars.y, EphemerisBody(ephemeris, 4, jd).position.y - 2000);
  const Vec3 earth = BodyFromObserver(ephemeris, 3, observer, jd);
  EXPECT_EQ(earth.z, EarthBarycentric(ephemeris, jd).position.z - 3000);
  ASSERT_TRUE(ephemeris.ephemerisRecordOk);
}

class De200Bodies : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
    ephemeris.dataFolders = {test::SourceDir() + "/data"};
  }
  EphemerisState ephemeris;
};

TEST_F(De200Bodies, GeocentricSunAgreesWithErfaEpv00) {
  // The geocentric Sun is minus eraEpv00's heliocentric Earth (at most 11.2 km from DE405, its documentation) moved
  // by the Sun's barycentric motion during the 499 s of light time (some 6 km); DE200 and its frame add a few km.
  for (long double utc = 2437100.5L; utc < 2473300.0L; utc += 1234.56L) {
    const long double tdb = TTToTDB(UtcToTT(utc).jd);
    double pvh[2][3], pvb[2][3];
    eraEpv00(static_cast<double>(tdb), 0, pvh, pvb);
    const Vec3 erfa{-pvh[0][0] * kAstronomicalUnitKm, -pvh[0][1] * kAstronomicalUnitKm,
                    -pvh[0][2] * kAstronomicalUnitKm};
    const Vec3 sun = BodyGeocentric(ephemeris, 11, utc);
    ASSERT_TRUE(ephemeris.ephemerisRecordOk);
    EXPECT_LT(static_cast<double>(VecNorm(sun - erfa)), 40.0) << static_cast<double>(utc);
  }
}

TEST_F(De200Bodies, LightTimeIsTheRetardedPosition) {
  // The corrected vector rho must satisfy its definition rho = body(t - |rho|/c) - observer(t). Three iterations
  // from the geometric vector leave an error of about (v/c)^3 of the shift, far under the 1 m allowed here, while
  // the shift itself ranges from 5 km (the Sun) to 10^5 km (Jupiter): a missing or reversed correction fails.
  const long double utc = 2455000.5L;
  const long double tdb = TTToTDB(UtcToTT(utc).jd);
  const Vec3 earth = EarthBarycentric(ephemeris, tdb).position;
  for (int body : {1, 2, 4, 5, 6, 7, 8, 9, 11}) {
    const Vec3 rho = BodyGeocentric(ephemeris, body, utc);
    ASSERT_TRUE(ephemeris.ephemerisRecordOk);
    const long double tau = VecNorm(rho) / kSpeedOfLightKmS / 86400;
    const Vec3 retarded = EphemerisBody(ephemeris, body, tdb - tau).position - earth;
    EXPECT_LT(static_cast<double>(VecNorm(rho - retarded)), 1e-3) << body;
    const BodyState now = EphemerisBody(ephemeris, body, tdb);
    // The shift is the body's motion during the light time, within a few percent (the light time changes a
    // little between the geometric and the retarded distance).
    EXPECT_NEAR(static_cast<double>(VecNorm(rho - (now.position - earth))),
                static_cast<double>(tau * VecNorm(now.velocity)), static_cast<double>(0.05L * tau * VecNorm(now.velocity)))
        << body;
  }
  // The Moon: 1.3 s of light time at 1 km/s, about 1.3 km back, taken from the Earth's centre.
  const Vec3 moon = BodyGeocentric(ephemeris, 10, utc);
  const long double tau = VecNorm(moon) / kSpeedOfLightKmS / 86400;
  EXPECT_LT(static_cast<double>(VecNorm(moon - EphemerisBody(ephemeris, 10, tdb - tau).position)), 1e-3);
}

TEST_F(De200Bodies, OutsideTheSpanNoBody) {
  BodyGeocentric(ephemeris, 11, 2436900.5L);
  EXPECT_FALSE(ephemeris.ephemerisRecordOk);
  BodyGeocentric(ephemeris, 4, 2473500.5L);
  EXPECT_FALSE(ephemeris.ephemerisRecordOk);
}

}  // namespace
}  // namespace zen
