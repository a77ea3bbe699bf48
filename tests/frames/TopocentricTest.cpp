// Refraction, azimuth and elevation, aberration and proper motion: published edge cases and ERFA (eraRefco,
// eraAb).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/Refraction.h"
#include "frames/Topocentric.h"

namespace zen {
namespace {

TEST(Refraction, EdgeCasesOfTheModel) {
  struct Case {
    long double elevation;
    double expected;   // degrees
    double tolerance;  // the precision the value is quoted with
  };
  // Nothing more than 2 degrees below the horizon is lifted (it was lifted by the horizon's 0.6165 before).
  const Case cases[] = {
      {90, 0, 1e-15}, {45, 0.0164, 5e-5}, {0, 0.6165, 5e-5}, {-2, 0, 0}, {-2.5, 0, 0}, {-45, 0, 0}, {-90, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(Refraction(c.elevation)), c.expected, c.tolerance)
        << static_cast<double>(c.elevation);
  EXPECT_EQ(Refraction(120), Refraction(90));
  EXPECT_TRUE(std::isnan(Refraction(NAN)));
}

TEST(Refraction, ContinuedSmoothlyToZeroBelowTheHorizon) {
  // Value and slope run on through the horizon (the slope from above by a fine one-sided difference) and reach
  // zero at -2 degrees; refraction is never negative, and the apparent elevation keeps growing with the true one,
  // so the apparent horizon belongs to one true elevation (about -0.575 degrees). No step anywhere: the steepest
  // slope, below the horizon, is about 0.5 degree per degree.
  const long double h = 1e-5L;
  const long double r0 = Refraction(0);
  const long double slopeAbove = (Refraction(h) - r0) / h;
  const long double slopeBelow = (r0 - Refraction(-h)) / h;
  EXPECT_NEAR(static_cast<double>(Refraction(-h)), static_cast<double>(r0), 1e-5);
  EXPECT_NEAR(static_cast<double>(slopeBelow), static_cast<double>(slopeAbove), 1e-3);
  EXPECT_NEAR(static_cast<double>(Refraction(-2 + 1e-4L)), 0, 1e-7);
  long double previousApparent = -4;
  for (int k = -300; k <= 300; ++k) {
    const long double e = k / 100.0L;
    const long double r = Refraction(e);
    EXPECT_GE(r, 0) << k;
    EXPECT_GT(e + r, previousApparent) << k;
    previousApparent = e + r;
    if (k > -300) {
      EXPECT_LT(std::fabs(r - Refraction(e - 0.01L)), 0.006L) << k;
    }
  }
  const long double horizon = ApparentHorizonTrueElevation();
  EXPECT_NEAR(static_cast<double>(horizon + Refraction(horizon)), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(horizon), -0.575, 0.01);
}

TEST(Refraction, AgreesWithErfaRefcoAwayFromTheHorizon) {
  // eraRefco's A tan z + B tan^3 z for the same atmosphere (993.25 hPa, 0 C, 90 %, 0.5931 um) is itself an
  // approximation to a model atmosphere, to a few hundredths of an arcsecond down to 30 deg elevation and ~0.1"
  // at 20 deg; the tolerances are those.
  double refa = 0, refb = 0;
  eraRefco(993.25158, 0, 0.9, 0.5931, &refa, &refb);
  for (double elevation : {89.0, 80.0, 60.0, 45.0, 30.0, 20.0}) {
    const double tz = std::tan((90 - elevation) * M_PI / 180);
    const double erfa = (refa * tz + refb * tz * tz * tz) * 180 / M_PI;
    const double tolerance = (elevation >= 30 ? 0.03 : 0.1) / 3600;
    EXPECT_NEAR(static_cast<double>(Refraction(elevation)), erfa, tolerance) << elevation;
  }
  // The refraction grows steadily towards the horizon.
  for (int e = 89; e >= 0; --e) EXPECT_GT(Refraction(e), Refraction(e + 1)) << e;
}

TEST(HorizonToAzEl, DirectionsOfTheHorizonFrame) {
  const long double r0 = Refraction(0);
  struct Case {
    Vec3 v;
    double azimuth, elevation;  // without refraction
  };
  const Case cases[] = {
      {{1, 0, 0}, 0, 0},     // north
      {{0, -1, 0}, 90, 0},   // east (the frame's y axis points west)
      {{-1, 0, 0}, 180, 0},  // south
      {{0, 1, 0}, 270, 0},   // west
      {{1, -1, std::sqrt(2.0L)}, 45, 45},
      {{0, 0, 5}, 0, 90},    // the zenith itself
      {{0, 0, -5}, 0, -90},  // the nadir
  };
  for (const Case& c : cases) {
    const AzElPoint plain = HorizonToAzEl(c.v, false);
    EXPECT_NEAR(static_cast<double>(plain.azimuth), c.azimuth, 1e-12);
    EXPECT_NEAR(static_cast<double>(plain.elevation), c.elevation, 1e-12);
    EXPECT_NEAR(static_cast<double>(plain.length), static_cast<double>(VecNorm(c.v)), 1e-15);
    const AzElPoint zd = HorizonToAzZd(c.v);
    EXPECT_NEAR(static_cast<double>(zd.elevation), 90 - c.elevation, 1e-12);
  }
  EXPECT_NEAR(static_cast<double>(HorizonToAzEl({0, -1, 0}, true).elevation), static_cast<double>(r0), 1e-15);
  // A satellite well below the horizon keeps its elevation with refraction on (-47.477 was shown at -46.860).
  EXPECT_NEAR(static_cast<double>(HorizonToAzEl(SphToCartWest(7000, -47.477L, 100), true).elevation), -47.477,
              1e-12);
  EXPECT_FALSE(RefractionApplies(true, 'L'));
  EXPECT_TRUE(RefractionApplies(true, 'S'));
  EXPECT_FALSE(RefractionApplies(false, 'W'));
}

TEST(HorizonToAzEl, DirectionsNearTheVerticalAreKept) {
  // A unit direction 0.5 deg from the zenith is an ordinary direction (a guard on a fixed length would call it
  // "no direction" and drop the star from the chart); only a zero vector gets the -100 marker.
  const Vec3 nearZenith = SphToCartWest(1, 89.5, 200);
  const AzElPoint p = HorizonToAzEl(nearZenith, false);
  EXPECT_NEAR(static_cast<double>(p.elevation), 89.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(p.azimuth), 200, 1e-9);
  const AzElPoint none = HorizonToAzEl({0, 0, 0}, true);
  EXPECT_EQ(none.elevation, kNoElevation);
  EXPECT_EQ(none.azimuth, 0);
  EXPECT_EQ(none.length, 0);
  EXPECT_EQ(HorizonToAzZd({0, 0, 0}).elevation, kNoElevation);
  EXPECT_EQ(HorizonToAzEl({std::nanl(""), 0, 1}, false).elevation, kNoElevation);
}

TEST(Aberrate, AgreesWithErfaAb) {
  // V = 0 leaves the vector as it is.
  const Vec3 p{3, -4, 12};
  const Vec3 same = Aberrate(p, {0, 0, 0});
  EXPECT_EQ(same.x, p.x);
  EXPECT_EQ(same.z, p.z);
  // 29.8 km/s across the line of sight turns it by about 20.5" towards the velocity.
  const Vec3 turned = Aberrate({1, 0, 0}, {0, 29.8L, 0});
  EXPECT_NEAR(static_cast<double>(std::atan2(turned.y, turned.x) * 206264.806), 20.5, 0.05);
  EXPECT_NEAR(static_cast<double>(VecNorm(turned)), 1, 1e-15);
  // eraAb with the Sun's light deflection term switched off (s huge): the same relativistic formula.
  const Vec3 velocity{-29.1, -5.3, 2.2};
  for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0.3, -0.8, 0.52}, Vec3{-0.1, 0.2, -0.97}}) {
    const Vec3 u = d / VecNorm(d);
    double pnat[3] = {double(u.x), double(u.y), double(u.z)};
    double v[3] = {double(velocity.x / kSpeedOfLight), double(velocity.y / kSpeedOfLight),
                         double(velocity.z / kSpeedOfLight)};
    const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    double ppr[3];
    eraAb(pnat, v, 1e30, bm1, ppr);
    const Vec3 mine = Aberrate(1e6L * u, velocity) / 1e6L;
    EXPECT_NEAR(static_cast<double>(mine.x), ppr[0], 1e-15);
    EXPECT_NEAR(static_cast<double>(mine.y), ppr[1], 1e-15);
    EXPECT_NEAR(static_cast<double>(mine.z), ppr[2], 1e-15);
  }
  // A vector too short to have a direction comes back unchanged.
  EXPECT_EQ(Aberrate({1e-11L, 0, 0}, velocity).x, 1e-11L);
}

TEST(StarDirection, ProperMotionOnTheTangentPlane) {
  // At J2000.0 the catalogue direction itself.
  const Vec3 u = StarDirection(269.452, 4.693, -0.798, 10.328, 2451545.0L);
  const Vec3 catalogue = SphToCart(1, 4.693, 269.452);
  EXPECT_NEAR(static_cast<double>(VecNorm(u - catalogue)), 0, 1e-18);
  // After 100 Julian years Barnard's star (10.36"/yr) has moved by atan(mu tau) on the sky, northwards mostly.
  const Vec3 later = StarDirection(269.452, 4.693, -0.798, 10.328, 2451545.0L + 36525);
  const long double mu = std::hypot(-0.798L, 10.328L) * 100 / 206264.80624709635L;
  EXPECT_NEAR(static_cast<double>(std::acos(VecDot(later, catalogue))), static_cast<double>(std::atan(mu)), 1e-12);
  EXPECT_GT(later.z, catalogue.z);
  EXPECT_NEAR(static_cast<double>(VecNorm(later)), 1, 1e-15);
}

}  // namespace
}  // namespace zen
