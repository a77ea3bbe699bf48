// The Earth's shadow for satellites and the Moon, as tables of positions around a fixed Sun.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "solarsystem/EarthShadow.h"
#include "solarsystem/EphemerisFixture.h"
#include "solarsystem/ErfaApparent.h"
#include "support/TestPaths.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

// The Sun 1.496e8 km along +x. Seen from a point 7000 km behind the Earth the Sun's radius scaled to the foot of
// the perpendicular is h = 690990 * 7000 / 1.49607e8 = 32.3 km; the Earth's radius there is 6378.14 km on the
// equator and 6356.76 km (6378.14 (1 - f)) at the poles. So the shadow ends at d = 6345.8 km and the penumbra at
// 6410.5 km in the equatorial plane, at 6324.4 and 6389.1 km over the pole. At 42164 km (geostationary distance)
// h = 194.7 km: shadow to 6183.4 km, penumbra to 6572.8 km. Every case keeps at least 4 km from a boundary, far
// beyond the rounding of the perpendicular's foot.
constexpr Vec3 kSun{1.496e8L, 0, 0};

struct ShadowCase {
  const char* what;
  Vec3 satellite;
  int state;
};

TEST(SatelliteShadow, GeometryTable) {
  const ShadowCase cases[] = {
      {"sunward side, near", {7000, 0, 0}, 0},
      {"sunward side, far out", {400000, 20000, -5000}, 0},
      {"over the terminator", {0, 7000, 0}, 0},
      {"on the anti-solar axis", {-7000, 0, 0}, 2},
      {"inside the shadow, equatorial plane", {-7000, 6340, 0}, 2},
      {"penumbra, just outside the shadow", {-7000, 6350, 0}, 1},
      {"penumbra, just inside the lit edge", {-7000, 6405, 0}, 1},
      {"lit, just past the penumbra", {-7000, 6415, 0}, 0},
      {"over the pole: the flattened Earth leaves penumbra", {-7000, 0, 6340}, 1},
      {"over the pole, deeper", {-7000, 0, 6320}, 2},
      {"under the south pole", {-7000, 0, -6340}, 1},
      {"geostationary distance, in shadow", {-42164, 6000, 0}, 2},
      {"geostationary distance, penumbra", {-42164, 6300, 0}, 1},
      {"geostationary distance, lit", {-42164, 6600, 0}, 0},
  };
  for (const ShadowCase& c : cases) EXPECT_EQ(SatelliteShadowWithSun(c.satellite, kSun), c.state) << c.what;
}

TEST(SatelliteShadow, OnTheAxisWhateverTheDirection) {
  // On the anti-solar axis the perpendicular has length 0 and its foot no latitude; rounding may also carry the
  // cosine just past 1. Both must still give shadow, for Suns in any direction.
  const Vec3 suns[] = {{1.1e8L, -9.3e7L, -4.1e7L}, {-2.6e7L, 1.32e8L, 5.7e7L}, {3e7L, 3e7L, 1.43e8L}};
  for (const Vec3& sun : suns)
    for (long double distance : {6500.0L, 7000.0L, 26600.0L, 42164.0L}) {
      const Vec3 satellite = sun * (-distance / VecNorm(sun));
      EXPECT_EQ(SatelliteShadowWithSun(satellite, sun), 2) << static_cast<double>(distance);
    }
}

TEST(SatelliteShadow, DegeneratePoints) {
  EXPECT_EQ(SatelliteShadowWithSun({0, 0, 0}, kSun), 2);  // the Earth's centre sees no Sun
  EXPECT_EQ(SatelliteShadowWithSun(kSun, kSun), 0);
}

TEST(SatelliteShadow, WithoutEphemerisEverySatelliteIsLit) {
  test::TempDir empty;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {empty.Path()};
  EXPECT_EQ(SatelliteShadow(ephemeris, {-7000, 0, 0}, 2451545.0L, Mat3{}), 0);
  EXPECT_EQ(MoonEclipseState(ephemeris, {-384400, 0, 0}, 2451545.0L, Mat3{}), 0);
  EXPECT_EQ(BodyEclipseState(ephemeris, 10, 2451545.0L, Mat3{}), 0);
}

// The Moon 384400 km from the Earth's centre, theta degrees from the anti-solar point (the Sun of kSun). Danjon's
// shadow there: the Moon's parallax with the enlarged Earth asin(6378 * 0.998340 * 86/85 / 384400) = 0.96027
// degrees, the Sun's parallax 0.00244 and semi-diameter asin(696000 / 1.496e8) = 0.26657, the Moon's
// semi-diameter 0.25890: the Moon touches the umbra within 0.95504 degrees and the penumbra within 1.48818 degrees
// of the axis (0.947 and 1.477 without the atmosphere's enlargement).
Vec3 MoonAt(long double thetaDeg, long double distance = 384400) {
  return SphToCart(distance, thetaDeg, 180);
}

struct EclipseCase {
  const char* what;
  Vec3 moon;
  int state;
};

TEST(MoonEclipse, GeometryTable) {
  const EclipseCase cases[] = {
      {"on the axis", MoonAt(0), 2},
      {"0.5 degrees off", MoonAt(0.5L), 2},
      {"0.9 degrees off", MoonAt(0.9L), 2},
      {"0.953 degrees off: touching the enlarged umbra", MoonAt(0.953L), 2},
      {"0.957 degrees off: just outside it", MoonAt(0.957L), 1},
      {"1.0 degrees off: penumbra only", MoonAt(1.0L), 1},
      {"1.4 degrees off", MoonAt(1.4L), 1},
      {"1.486 degrees off: touching the enlarged penumbra", MoonAt(1.486L), 1},
      {"1.490 degrees off: just outside it", MoonAt(1.490L), 0},
      {"1.55 degrees off: outside", MoonAt(1.55L), 0},
      {"elongation 177 degrees is never eclipsed", MoonAt(3), 0},
      {"full Moon far from a node", MoonAt(5), 0},
      {"new Moon", SphToCart(384400, 0, 0), 0},
      // Beyond the umbra's apex (1.39e6 km) no part of the Sun is hidden completely.
      {"beyond the umbra's apex, on the axis", MoonAt(0, 2.0e6L), 1},
  };
  for (const EclipseCase& c : cases) EXPECT_EQ(MoonEclipseStateWithSun(c.moon, kSun), c.state) << c.what;
}

TEST(MoonEclipse, OnlyTheMoonHasAnEclipseState) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(1));
  EphemerisState ephemeris;
  ephemeris.dataFolders = {dir.Path()};
  for (int body : {1, 2, 4, 5, 6, 7, 8, 9, 11}) EXPECT_EQ(BodyEclipseState(ephemeris, body, 2451540.0L, Mat3{}), 0);
}

// Lunar eclipses of the DE200 span, from the published canon (Espenak and Meeus, Five Millennium Canon of Lunar
// Eclipses): greatest eclipse at the UTC moment given, the Moon deep in the umbra (total eclipses) or in the
// penumbra only (penumbral eclipses), and the same Moon two days later out of the shadow.
class De200Eclipses : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
    ephemeris.dataFolders = {test::SourceDir() + "/data"};
  }
  EphemerisState ephemeris;
};

TEST_F(De200Eclipses, PublishedEclipses) {
  // The eclipse test needs only the Sun-Moon geometry, which the frame rotation does not change: J2000.0 axes
  // (identity matrix) serve.
  struct Eclipse {
    const char* what;
    long double utcJD;
    int state;
  };
  const Eclipse eclipses[] = {
      {"total 2000-01-21 04:44 UTC", 2451564.6972L, 2},
      {"total 2018-07-27 20:22 UTC", 2458327.3486L, 2},
      {"total 2022-11-08 10:59 UTC", 2459891.9576L, 2},
      {"penumbral 2020-01-10 19:11 UTC", 2458859.2993L, 1},
      {"penumbral 2023-05-05 17:23 UTC", 2460070.2243L, 1},
  };
  for (const Eclipse& e : eclipses) {
    EXPECT_EQ(BodyEclipseState(ephemeris, 10, e.utcJD, Mat3{}), e.state) << e.what;
    EXPECT_EQ(BodyEclipseState(ephemeris, 10, e.utcJD + 2, Mat3{}), 0) << e.what;
  }
}

// The reference of an eclipse's contacts, composed from the DE200 positions of the file and ERFA: the geocentric
// Moon and Sun with barycentric light time and annual aberration (eraAb with the Earth's barycentric velocity),
// and Danjon's shadow: the Earth's radius, taken at latitude 45 degrees (0.998340 of the equatorial 6378.14 km),
// enlarged by 1/85 for the atmosphere in the Moon's parallax; the Sun's conventional semi-diameter 959.63" at
// 1 AU (696000 km) and the Moon's mean radius 1737.4 km. Returns the Moon's centre's distance from the shadow's
// axis less the shadow's radius plus the Moon's (umbra or penumbra), radians: it is negative from the first
// contact to the last.
struct ReferenceEclipse {
  EphemerisState& ephemeris;

  Vec3 Apparent(int body, long double tdb, const BodyState& earth) {
    const test::ErfaDirection seen = test::ErfaApparentDirection(ephemeris, body, tdb, earth, {}, true);
    return Vec3{seen.direction[0], seen.direction[1], seen.direction[2]};
  }

  double Margin(long double utc, bool umbra) {
    const long double tdb = TTToTDB(UtcToTT(utc).jd);
    const BodyState earth = EarthBarycentric(ephemeris, tdb);
    const Vec3 moon = Apparent(10, tdb, earth), sun = Apparent(11, tdb, earth);
    const double moonDistance = static_cast<double>(VecNorm(EphemerisBody(ephemeris, 10, tdb).position));
    const double sunDistance = static_cast<double>(VecNorm(EphemerisBody(ephemeris, 11, tdb).position - earth.position));
    double m[3] = {static_cast<double>(moon.x), static_cast<double>(moon.y), static_cast<double>(moon.z)};
    double antiSun[3] = {-static_cast<double>(sun.x), -static_cast<double>(sun.y), -static_cast<double>(sun.z)};
    const double separation = eraSepp(m, antiSun);
    const double moonParallax = std::asin(6378.14 / moonDistance), sunParallax = std::asin(6378.14 / sunDistance);
    const double sunRadius = std::asin(696000 / sunDistance), moonRadius = std::asin(1737.4 / moonDistance);
    const double shadow = (1 + 1.0 / 85) * 0.998340 * moonParallax + sunParallax + (umbra ? -sunRadius : sunRadius);
    return separation - shadow - moonRadius;
  }
};

// The moment in [from, to] where f changes sign, to a millisecond.
template <class F>
long double SignChange(F f, long double from, long double to) {
  const bool startNegative = f(from) < 0;
  while (std::fabs(to - from) * 86400 > 1e-3L) {
    const long double mid = (from + to) / 2;
    ((f(mid) < 0) == startNegative ? from : to) = mid;
  }
  return (from + to) / 2;
}

TEST_F(De200Eclipses, ContactsAgreeWithTheDanjonShadow) {
  // The first and last penumbral and umbral contacts, where the program's eclipse state of the Moon changes,
  // against the reference's; the program reads the same file, so 10 s holds what the model leaves out. They were
  // 29-58 s late without the enlargement, with the Moon's place counted with the Earth's motion twice and the Sun
  // without aberration. (For 2018-07-27 the published canon, Danjon's rule on a later ephemeris, gives 17:14:47,
  // 18:24:27, 22:19:00 and 23:28:38 UT; the program finds 17:14:49, 18:24:29, 22:19:01 and 23:28:40 UTC.)
  const long double greatest[] = {2458327.3484L, 2458504.7168L, 2459891.9578L};  // 2018-07-27, 2019-01-21, 2022-11-08
  ReferenceEclipse reference{ephemeris};
  const long double second = 1.0L / 86400;
  for (const long double middle : greatest) {
    auto state = [&](long double t) { return static_cast<int>(BodyEclipseState(ephemeris, 10, t, Mat3{})); };
    ASSERT_EQ(state(middle), 2);
    for (const bool umbra : {false, true}) {
      const int inside = umbra ? 2 : 1;
      auto ours = [&](long double t) { return state(t) >= inside ? -1.0 : 1.0; };
      auto theirs = [&](long double t) { return reference.Margin(t, umbra); };
      for (const long double far : {middle - 0.25L, middle + 0.25L}) {
        ASSERT_GT(theirs(far), 0);
        const long double expected = SignChange(theirs, middle, far);
        const long double found = SignChange(ours, middle, far);
        EXPECT_NEAR(static_cast<double>((found - expected) / second), 0, 10)
            << static_cast<double>(middle) << (umbra ? " umbra" : " penumbra") << (far > middle ? " last" : " first");
      }
    }
  }
}

}  // namespace
}  // namespace zen
