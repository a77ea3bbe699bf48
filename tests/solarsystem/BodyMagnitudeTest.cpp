// Phases, magnitudes, Saturn's rings and the day/twilight/night state.
#include <gtest/gtest.h>

#include <cmath>

#include "frames/Refraction.h"
#include "text/Cp1251.h"
#include "solarsystem/BodyMagnitude.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/SunState.h"

namespace zen {
namespace {

constexpr long double kAu = kAstronomicalUnitKm;
const Mat3 kIdentity{};

PhaseMagnitude Phase(int body, const Vec3& b, const Vec3& s) {
  return PhaseAndMagnitude(body, b * kAu, s * kAu, 2451545.0L, kIdentity, kIdentity, kIdentity);
}

TEST(PhaseAndMagnitude, SunEarthAndMoonHaveNoMagnitude) {
  for (int body : {3, 11, 0, 12}) {
    const PhaseMagnitude p = Phase(body, {0.3L, 0.4L, 0}, {1, 0, 0});
    EXPECT_EQ(p.fraction, 1.0f) << body;
    EXPECT_EQ(p.magnitude, 99.0f) << body;
  }
  // The Moon: magnitude 99, fraction from the Sun. Full Moon 1, quadrature 1/2, new Moon 0.
  const long double moon = 384400 / kAu;
  EXPECT_EQ(Phase(10, {-moon, 0, 0}, {1, 0, 0}).magnitude, 99.0f);
  EXPECT_NEAR(Phase(10, {-moon, 0, 0}, {1, 0, 0}).fraction, 1.0, 1e-6);
  EXPECT_NEAR(Phase(10, {0, moon, 0}, {1, 0, 0}).fraction, 0.5, 2e-3);  // the Sun is not at infinity: 0.0026 rad
  EXPECT_NEAR(Phase(10, {moon, 0, 0}, {1, 0, 0}).fraction, 0.0, 1e-6);
}

TEST(PhaseAndMagnitude, PlanetAtOppositionHasFullPhaseAndNoPhaseTerm) {
  // Observer at the origin, the Sun 1 AU on -x, the planet on +x: phase angle 0, fraction 1 and
  // V = 5 log10(r Delta) + V0 with r = Delta + 1.
  struct Case {
    int body;
    long double delta;
    long double v0;
  };
  const Case cases[] = {{4, 0.52L, -1.51L}, {5, 4.2L, -9.4L}, {7, 18.2L, -7.19L}, {8, 29.1L, -6.87L},
                        {9, 29.3L, -1.0L}};
  for (const Case& c : cases) {
    const PhaseMagnitude p = Phase(c.body, {c.delta, 0, 0}, {-1, 0, 0});
    EXPECT_EQ(p.fraction, 1.0f) << c.body;
    // Single-precision result: 1e-5 magnitudes.
    EXPECT_NEAR(p.magnitude, static_cast<double>(5 * std::log10((c.delta + 1) * c.delta) + c.v0), 1e-5) << c.body;
  }
  // A familiar value: Jupiter at a perihelic opposition (r 4.95 AU, Delta 3.95 AU) is magnitude -2.94.
  EXPECT_NEAR(Phase(5, {3.95L, 0, 0}, {-1, 0, 0}).magnitude, -2.94, 0.01);
}

TEST(PhaseAndMagnitude, PhaseLaws) {
  // The planet at (0.5, 0.5) AU with the Sun at (1, 0): phase angle 90 degrees, r = Delta = sqrt(1/2), so
  // 5 log10(r Delta) = -1.50515. Mercury adds 0.038 90 - 0.000273 90^2 + 0.000002 90^3 = 2.6667, Venus
  // 0.01314 90 + 4.351e-7 90^3 = 1.49979, Mars 0.01486 90 = 1.3374; Jupiter none.
  const Vec3 b{0.5L, 0.5L, 0}, s{1, 0, 0};
  const long double distances = 5 * std::log10(0.5L);
  EXPECT_NEAR(Phase(1, b, s).fraction, 0.5, 1e-6);
  EXPECT_NEAR(Phase(1, b, s).magnitude, static_cast<double>(distances - 0.38L + 2.6667L), 1e-4);
  EXPECT_NEAR(Phase(2, b, s).magnitude, static_cast<double>(distances - 4.41L + 1.49979L), 1e-4);
  EXPECT_NEAR(Phase(4, b, s).magnitude, static_cast<double>(distances - 1.51L + 1.3374L), 1e-4);
  EXPECT_NEAR(Phase(5, b, s).magnitude, static_cast<double>(distances - 9.4L), 1e-4);
  // Directly, with the angle in radians.
  EXPECT_NEAR(PlanetMagnitude(2, kPi / 3, 0.72L, 1.0L),
              static_cast<double>(5 * std::log10(0.72L) - 4.41L + 0.01314L * 60 + 4.351e-7L * 216000), 1e-5);
  EXPECT_EQ(PlanetMagnitude(10, 0.5L, 1, 1), 99.0f);
  EXPECT_EQ(PlanetMagnitude(3, 0.5L, 1, 1), 99.0f);
}

// Saturn's equatorial frame at J2000.0 with identity frames: pole at RA 40.58, Dec 83.54.
Vec3 SaturnEquatorial(long double latitudeDeg, long double longitudeDeg, long double length) {
  const Mat3 toSaturn = PoleMatrix(83.54L, 40.58L);
  return MatTMulVec(toSaturn, SphToCart(length, latitudeDeg, longitudeDeg));
}

TEST(SaturnRingTerm, OpeningAndLongitudeDifference) {
  // B is observer to Saturn, S observer to the Sun: Saturn to the observer is -B, Saturn to the Sun S - B.
  struct Case {
    const char* what;
    long double observerLatitude, observerLongitude, sunLatitude, sunLongitude;
    long double term;
  };
  const Case cases[] = {
      {"rings edge-on to observer and Sun", 0, 10, 0, 10, 0},
      // -2.6 sin 20 + 1.25 sin^2 20 = -0.8892523 + 0.1462222 (hand values to 7 decimals)
      {"rings open by 20 degrees", 20, 10, 20, 10, -0.7430301L},
      {"southern side", -20, 10, -20, 10, -0.7430301L},
      {"6 degrees between the longitudes", 0, 10, 0, 16, 0.264L},
      {"longitudes across 0: 4 degrees", 0, 358, 0, 2, 0.176L},
  };
  for (const Case& c : cases) {
    const Vec3 toObserver = SaturnEquatorial(c.observerLatitude, c.observerLongitude, 9 * kAu);
    const Vec3 toSun = SaturnEquatorial(c.sunLatitude, c.sunLongitude, 9.5L * kAu);
    const Vec3 b = -toObserver, s = toSun + b;
    EXPECT_NEAR(static_cast<double>(SaturnRingTerm(b, s, 2451545.0L, kIdentity, kIdentity, kIdentity)),
                static_cast<double>(c.term), 1e-7)
        << c.what;
  }
}

TEST(SaturnRingTerm, AddedToSaturnsMagnitude) {
  const Vec3 toObserver = SaturnEquatorial(20, 10, 9 * kAu);
  const Vec3 toSun = SaturnEquatorial(20, 10, 9.5L * kAu);
  const Vec3 b = -toObserver, s = toSun + b;
  const PhaseMagnitude p = PhaseAndMagnitude(6, b, s, 2451545.0L, kIdentity, kIdentity, kIdentity);
  EXPECT_NEAR(p.magnitude, static_cast<double>(5 * std::log10(9.5L * 9) - 8.88L - 0.743029L), 1e-5);
}

// The Sun at 1 AU has an angular radius of 690990/149597870.691 rad = 0.26464 degrees. Refraction is the
// program's own (0.6165 degrees at the horizon, Owens refractivity in an exponential atmosphere, carried on
// below the horizon to nothing at -2 degrees); it lifts a true elevation of about -0.575 degrees to the horizon.

TEST(SunState, ElevationsOfTheEdgeList) {
  struct Case {
    const char* what;
    long double trueElevation;
    bool refract;
    char state;
  };
  const Case cases[] = {
      {"-0.5 with refraction: the limb at -0.235 is seen at +0.36", -0.5L, true, 'D'},
      {"-0.9 with refraction: the limb at -0.635 is seen at -0.04", -0.9L, true, 'T'},
      {"-0.5 without refraction", -0.5L, false, 'T'},
      {"upper limb just above the horizon, no refraction", -0.2646L, false, 'D'},
      {"upper limb just below", -0.2647L, false, 'T'},
      {"-6 exactly is night, refraction or not", -6, true, 'N'},
      {"-6 exactly, no refraction", -6, false, 'N'},
      {"just above -6: the true centre decides, not its refracted place", -5.9999L, true, 'T'},
      {"-6.1 is night though refraction would have lifted it above -6 before", -6.1L, true, 'N'},
      {"noon", 40, true, 'D'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SunStateFromElevation(c.trueElevation, kAstronomicalUnitKm, c.refract), c.state) << c.what;
  // The day edge with refraction: the upper limb's refracted elevation is 0 there.
  const long double edge = SunDayEdge(kAstronomicalUnitKm, true);
  const long double limb = edge + BodyRadius(kBodySun) / kAstronomicalUnitKm * kRadToDeg;
  EXPECT_NEAR(static_cast<double>(limb + Refraction(limb)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(edge), -0.84, 0.01);
  EXPECT_EQ(SunStateFromElevation(edge + 1e-6L, kAstronomicalUnitKm, true), 'D');
  EXPECT_EQ(SunStateFromElevation(edge - 1e-6L, kAstronomicalUnitKm, true), 'T');
  // The angular radius follows the distance: at 0.983 AU (perihelion) it is 0.2692 degrees.
  EXPECT_EQ(SunStateFromElevation(-0.268L, 0.983L * kAstronomicalUnitKm, false), 'D');
  EXPECT_EQ(SunStateFromElevation(-0.268L, 1.017L * kAstronomicalUnitKm, false), 'T');
}

TEST(SunState, Captions) {
  EXPECT_EQ(SunStateCaption('D'), "  день  "_cp);
  EXPECT_EQ(SunStateCaption('T'), "сумерки "_cp);
  EXPECT_EQ(SunStateCaption('N'), "  ночь  "_cp);
  for (char c : {'D', 'T', 'N'}) EXPECT_EQ(SunStateCaption(c).size(), 8u);
}

}  // namespace
}  // namespace zen
