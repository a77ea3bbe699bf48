// Apparent places of the bodies from a site, the chart's body entries, day/twilight/night, sub-body points and
// centring on a body, with the DE200 file; references composed from ERFA.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/EarthFigure.h"
#include "frames/Refraction.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/SunState.h"
#include "solarsystem/ErfaApparent.h"
#include "support/TestPaths.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

TSite MakeSite(long double latitude, long double longitude, long double height) {
  TSite site = SiteFromPoint("", latitude, longitude);
  site.Height = height;
  const Vec3 p = GeodeticToGeocentric(height, longitude, latitude);
  site.X = p.x;
  site.Y = p.y;
  site.Z = p.z;
  return site;
}

TEST(BodyChartPixel, TangentPlaneToPixels) {
  // Chart centred on the south point of the horizon, 40 x 30 degrees of tangent plane over 380 x 280 pixels about
  // (400, 300), azimuth growing to the right. A point 10 degrees along a great circle from the centre lies at
  // tan 10 = 0.17633 of the plane, 10.1038 plane degrees: 95.99 pixels across or 94.30 up.
  ChartProjection chart;
  chart.centreElevation = 0;
  chart.centreAzimuth = 180;
  chart.centreX = 400;
  chart.centreY = 300;
  chart.halfWidthPx = 380;
  chart.halfHeightPx = 280;
  chart.fieldHalfWidth = 40;
  chart.fieldHalfHeight = 30;
  chart.signX = -1;
  chart.signY = 1;
  struct Case {
    long double elevation, azimuth;
    int x, y;
  };
  const Case cases[] = {{0, 180, 400, 300}, {0, 190, 496, 300}, {0, 170, 304, 300}, {10, 180, 400, 206},
                        {-10, 180, 400, 394}, {0, 250, -10, -10}, {40, 180, -10, -10}};
  for (const Case& c : cases) {
    const ChartPixel p = BodyChartPixel(chart, c.elevation, c.azimuth);
    EXPECT_EQ(p.x, c.x) << static_cast<double>(c.elevation) << " " << static_cast<double>(c.azimuth);
    EXPECT_EQ(p.y, c.y) << static_cast<double>(c.elevation) << " " << static_cast<double>(c.azimuth);
  }
}

class De200Places : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
    ephemeris.dataFolders = {test::SourceDir() + "/data"};
  }
  EphemerisState ephemeris;
  FrameState frames;
};

struct ReferencePlace {
  double azimuth, elevation, distance;  // degrees, degrees, km
};

// The apparent topocentric place composed from ERFA: IAU 1976/1980 precession-nutation (eraPnm80) and apparent
// sidereal time (eraGst94) with UTC for every time argument, as the program does; the site turned into J2000.0;
// the apparent direction of ErfaApparentDirection (barycentric light time for the Moon as for the others, eraAb);
// the hour angle and declination to azimuth and elevation by eraHd2ae. It shares with the program only the DE200 positions
// of the file and the TDB of the moment.
ReferencePlace ErfaPlace(EphemerisState& ephemeris, int body, const TSite& site, long double utc, bool aberrate) {
  const double ut = static_cast<double>(utc);
  double np[3][3];
  eraPnm80(ut, 0, np);
  const double gast = eraGst94(ut, 0);
  const double cg = std::cos(gast), sg = std::sin(gast);
  const double fx = static_cast<double>(site.X) / 1000, fy = static_cast<double>(site.Y) / 1000,
               fz = static_cast<double>(site.Z) / 1000;
  double trueOfDate[3] = {cg * fx - sg * fy, sg * fx + cg * fy, fz};
  double geo[3];
  eraTrxp(np, trueOfDate, geo);
  const long double tdb = TTToTDB(UtcToTT(utc).jd);
  const BodyState earth = EarthBarycentric(ephemeris, tdb);
  const Vec3 offset{geo[0], geo[1], geo[2]};
  test::ErfaDirection seen = test::ErfaApparentDirection(ephemeris, body, tdb, earth, offset, aberrate);
  // The Moon's distance is that of the frame moving with the Earth: the file's geocentric Moon at the moment its
  // light left it, from the site (the barycentric difference differs from it by the Earth's motion during the
  // light time, some 38 km).
  const long double source = tdb - seen.lightTime;
  const double distance = static_cast<double>(
      body == 10 ? VecNorm(EphemerisBody(ephemeris, 10, source).position - offset)
                 : VecNorm(EphemerisBody(ephemeris, body, source).position - earth.position - offset));
  double apparent[3];
  eraRxp(np, seen.direction, apparent);
  double ra, dec;
  eraC2s(apparent, &ra, &dec);
  const double ha = gast + static_cast<double>(site.Longitude * kDegToRad) - ra;
  double az, el;
  eraHd2ae(ha, dec, static_cast<double>(site.Latitude * kDegToRad), &az, &el);
  return {az * 180 / M_PI, el * 180 / M_PI, distance};
}

TEST_F(De200Places, ApparentPlacesAgreeWithErfaComposition) {
  // eraAb and our Aberrate agree to microarcseconds; what the program leaves out and ERFA's composition also
  // leaves out (diurnal aberration, deflection) needs no allowance; eraGst94's complementary terms are 3 mas.
  // 0.5" therefore covers everything but a real slip (aberration is 20", light time 20" for the Sun, parallax up to
  // a degree for the Moon).
  // The Moon is held to the same 0.5" (its geocentric light time without annual aberration against the
  // barycentric composition here; they differ by milliarcseconds). Moments over the file's span, a quarter of a
  // lunation apart in places, so the Moon is seen at every elongation.
  const TSite sites[] = {MakeSite(55.7, 36.8, 200), MakeSite(-33.9, 18.5, 10), MakeSite(69.0, 200.0, 1500)};
  const long double moments[] = {2451545.0L,    2451552.3L,    2458327.3486L, 2458334.71L,
                                 2458341.2L,    2461000.8125L, 2446000.43L,   2465000.6L};
  for (const TSite& site : sites)
    for (long double utc : moments)
      for (int body : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
        const BodyAzEl ours = BodyAzElAt(ephemeris, frames, site, body, utc, 'S', false);
        ASSERT_TRUE(ours.ok);
        const ReferencePlace ref = ErfaPlace(ephemeris, body, site, utc, true);
        const double cosEl = std::cos(ref.elevation * M_PI / 180);
        double dAz = static_cast<double>(ours.place.azimuth) - ref.azimuth;
        if (dAz > 180) dAz -= 360;
        if (dAz < -180) dAz += 360;
        EXPECT_NEAR(static_cast<double>(ours.place.elevation), ref.elevation, 0.5 / 3600) << body << " " << (double)utc;
        EXPECT_NEAR(dAz * cosEl, 0, 0.5 / 3600) << body << " " << (double)utc;
        EXPECT_NEAR(static_cast<double>(ours.place.length), ref.distance, 1e-3 * ref.distance / 1.5e8 + 1e-3);
      }
}

TEST_F(De200Places, RefractionIsAddedToTheElevation) {
  const TSite site = MakeSite(55.7, 36.8, 200);
  const BodyAzEl plain = BodyAzElAt(ephemeris, frames, site, 11, 2451545.0L, 'S', false);
  const BodyAzEl refracted = BodyAzElAt(ephemeris, frames, site, 11, 2451545.0L, 'S', true);
  ASSERT_TRUE(plain.ok && refracted.ok);
  EXPECT_NEAR(static_cast<double>(refracted.place.elevation - plain.place.elevation),
              static_cast<double>(Refraction(plain.place.elevation)), 1e-12);
  EXPECT_EQ(refracted.place.azimuth, plain.place.azimuth);
}

ChartProjection ChartAt(long double elevation, long double azimuth) {
  ChartProjection chart;
  chart.centreElevation = elevation;
  chart.centreAzimuth = azimuth;
  chart.centreX = 400;
  chart.centreY = 300;
  chart.halfWidthPx = 380;
  chart.halfHeightPx = 280;
  chart.fieldHalfHeight = 30;
  chart.fieldHalfWidth = 30 * 380.0L / 280;
  chart.signX = -1;
  chart.signY = 1;
  return chart;
}

TEST_F(De200Places, ComputeBodiesFillsTheChartList) {
  // Moscow region, the total lunar eclipse of 2018-07-27 (greatest at 20:22 UTC, the Moon low in the south-east).
  const TSite site = MakeSite(55.7, 36.8, 200);
  const long double moment = 2458327.3486L;
  const BodyAzEl moon = BodyAzElAt(ephemeris, frames, site, 10, moment, 'S', true);
  ASSERT_TRUE(moon.ok);
  ObserverFrames(frames, site, moment, kJ2000, 'S');
  BodySky sky;
  sky.currentMoment = moment;
  sky.chart = ChartAt(moon.place.elevation, moon.place.azimuth);
  ChartObjectList list;
  ASSERT_EQ(ComputeBodies(list, ephemeris, frames, sky), 10);
  ASSERT_EQ(list.objectCount, 10);
  bool seen[kBodyCount + 1] = {};
  for (int i = 0; i < 10; ++i) {
    const ChartObject& e = list.objects[static_cast<std::size_t>(i)];
    SCOPED_TRACE(e.number);
    EXPECT_EQ(e.kind, 'P');
    EXPECT_EQ(e.name, BodyName(e.number));
    EXPECT_NE(e.number, 3);
    seen[e.number] = true;
    if (i > 0) {
      EXPECT_GE(list.objects[static_cast<std::size_t>(i - 1)].distance, e.distance);  // farthest first
    }
    EXPECT_EQ(e.aboveHorizon, e.elevation > 0);
    // The apparent place is BodyAzElAt's.
    const BodyAzEl single = BodyAzElAt(ephemeris, frames, site, e.number, moment, 'S', true);
    EXPECT_NEAR(static_cast<double>(e.elevation), static_cast<double>(single.place.elevation), 1e-9);
    EXPECT_NEAR(static_cast<double>(e.distance), static_cast<double>(single.place.length), 1e-3);
    if (!e.drawn) {
      EXPECT_EQ(e.x, -30000);
      EXPECT_EQ(e.y, -30000);
    }
    if (e.number == 10 || e.number == 11) {
      EXPECT_EQ(e.magnitude, 99.0f);
    }
    if (e.number == 11) {
      EXPECT_EQ(e.phase, 1.0f);
    }
    EXPECT_EQ(e.state, e.number == 10 ? 2 : 0);  // the Moon is in the umbra
  }
  for (int body = 1; body <= kBodyCount; ++body) EXPECT_EQ(seen[body], body != 3) << body;
  EXPECT_EQ(list.objects[9].number, 10);  // the Moon is nearest
  EXPECT_EQ(list.objects[0].number, 9);   // Pluto farthest
  // The chart is centred on the Moon: its pixel is the chart centre, it is drawn; the Sun, 180 degrees away, not.
  for (int i = 0; i < 10; ++i) {
    const ChartObject& e = list.objects[static_cast<std::size_t>(i)];
    if (e.number == 10) {
      EXPECT_TRUE(e.drawn);
      EXPECT_EQ(e.x, 400);
      EXPECT_EQ(e.y, 300);
      EXPECT_NEAR(e.phase, 1.0, 1e-3);  // full Moon
    }
    if (e.number == 11) {
      EXPECT_FALSE(e.drawn);
    }
    // Mars was 10 degrees from the Moon that night: drawn, inside the box, left or right of the centre.
    if (e.number == 4) {
      EXPECT_TRUE(e.drawn);
      EXPECT_GT(e.x, 20);
      EXPECT_LT(e.x, 780);
    }
  }
}

// The list has no fixed capacity: bodies are appended after as many records as the list already holds (the 23,777
// of the old fixed arrays among them).
TEST_F(De200Places, ComputeBodiesGrowsTheListAndStopsWithoutData) {
  const TSite site = MakeSite(55.7, 36.8, 200);
  ObserverFrames(frames, site, 2451545.0L, kJ2000, 'S');
  BodySky sky;
  sky.currentMoment = 2451545.0L;
  sky.chart = ChartAt(45, 180);
  ChartObjectList list;
  list.objectCount = 23777;
  const int bodies = ComputeBodies(list, ephemeris, frames, sky);
  EXPECT_EQ(bodies, 10);  // 1-11 without the Earth
  EXPECT_EQ(list.objectCount, 23777 + bodies);
  EXPECT_EQ(list.objects.back().kind, 'P');
  // Outside the ephemeris span: no bodies at all.
  ChartObjectList empty;
  sky.currentMoment = 2300000.5L;
  ObserverFrames(frames, site, sky.currentMoment, kJ2000, 'S');
  EXPECT_EQ(ComputeBodies(empty, ephemeris, frames, sky), 0);
  EXPECT_EQ(empty.objectCount, 0);
}

TEST_F(De200Places, SunStateAndItsElevation) {
  // Greenwich at the June solstice of 2000 (Sun's declination +23.44): noon elevation 90 - 51.48 + 23.44 = 61.96;
  // at 00:00 UTC the Sun is 90 - 51.48 - 23.44 = 15.08 degrees below the northern horizon, past the -6 degrees
  // where the program's twilight ends: night. So far below the horizon there is no refraction: the elevation reads
  // -15.08 (it read -14.46 while everything below the horizon was lifted by the horizon's 0.6165).
  const TSite greenwich = MakeSite(51.4769L, 0, 46);
  const long double noon = 2451717.0L, midnight = 2451716.5L;
  const SunStateResult day = SunStateForChart(ephemeris, frames, greenwich, noon, true);
  ASSERT_TRUE(day.ok);
  EXPECT_EQ(day.state, 'D');
  EXPECT_NEAR(static_cast<double>(day.elevation), 61.96 + 0.01, 0.1);  // refraction 0.5' at 62 degrees
  const SunStateResult night = SunStateForChart(ephemeris, frames, greenwich, midnight, true);
  EXPECT_EQ(night.state, 'N');
  EXPECT_NEAR(static_cast<double>(night.elevation), -15.08, 0.1);
  EXPECT_EQ(night.elevation, night.trueElevation);
  // The elevation agrees with the ERFA composition of the apparent place, as the Sun of the chart list.
  const SunStateResult plain = SunState(ephemeris, frames, midnight, false);
  EXPECT_NEAR(static_cast<double>(plain.elevation), ErfaPlace(ephemeris, 11, greenwich, midnight, true).elevation,
              0.5 / 3600);
}

// The moment in [from, to] where f changes sign (f(from) and f(to) of opposite signs), to 1e-3 s.
template <class F>
long double Crossing(F f, long double from, long double to) {
  const bool startPositive = f(from) > 0;
  for (int i = 0; i < 60 && (to - from) * 86400 > 1e-3L; ++i) {
    const long double mid = (from + to) / 2;
    ((f(mid) > 0) == startPositive ? from : to) = mid;
  }
  return (from + to) / 2;
}

TEST_F(De200Places, SkyStateSwitchesWhereTheSunsTrueCentreIsAtMinusSix) {
  // Twilight and night part where the Sun's true centre (ERFA composition of its apparent place, without
  // refraction) is 6 degrees down, evening and morning; day and twilight part where its upper limb, refracted as
  // the program refracts it, is seen on the horizon (with refraction off, where the limb is truly on it). The
  // program's state must switch within a second of those moments. Before, night began with the refracted centre
  // at -6 (the true one at -6.62), minutes late.
  struct Case {
    TSite site;
    long double noon;  // UTC JD near the site's local noon
  };
  const Case cases[] = {
      {MakeSite(55.7, 36.8, 200), 2458139.5L - 36.8L / 360 + 0.5L},   // 2018-01-20, Moscow region
      {MakeSite(55.7, 36.8, 200), 2458279.5L - 36.8L / 360 + 0.5L},   // 2018-06-10, short night
      {MakeSite(-33.9, 18.5, 10), 2458279.5L - 18.5L / 360 + 0.5L},   // 2018-06-10, southern winter
      {MakeSite(19.8, -155.5, 4200), 2451623.5L + 155.5L / 360 + 0.5L}, // 2000-03-20, high site
  };
  const long double second = 1.0L / 86400;
  for (const Case& c : cases) {
    const TSite& site = c.site;
    auto trueElevation = [&](long double t) { return ErfaPlace(ephemeris, 11, site, t, true).elevation; };
    auto radius = [&](long double t) {
      return static_cast<double>(BodyRadius(kBodySun) / ErfaPlace(ephemeris, 11, site, t, true).distance * kRadToDeg);
    };
    auto state = [&](long double t, bool refract) {
      ObserverFrames(frames, site, t, kJ2000, 'S');
      return SunState(ephemeris, frames, t, refract).state;
    };
    // Evening (noon to midnight) and morning (midnight to the next noon).
    for (const auto& [from, to] : {std::pair{c.noon, c.noon + 0.5L}, std::pair{c.noon + 0.5L, c.noon + 1}}) {
      SCOPED_TRACE(static_cast<double>(from));
      const bool evening = from == c.noon;
      const long double night = Crossing([&](long double t) { return trueElevation(t) + 6; }, from, to);
      EXPECT_EQ(state(night - second, true), evening ? 'T' : 'N');
      EXPECT_EQ(state(night + second, true), evening ? 'N' : 'T');
      EXPECT_EQ(state(night - second, false), evening ? 'T' : 'N');
      EXPECT_EQ(state(night + second, false), evening ? 'N' : 'T');
      for (const bool refract : {true, false}) {
        const long double day = Crossing(
            [&](long double t) {
              const long double limb = trueElevation(t) + radius(t);
              return limb + (refract ? Refraction(limb) : 0);
            },
            from, to);
        EXPECT_EQ(state(day - second, refract), evening ? 'D' : 'T') << refract;
        EXPECT_EQ(state(day + second, refract), evening ? 'T' : 'D') << refract;
      }
    }
  }
}

TEST_F(De200Places, SunStateTextForPointsOfTheEarth) {
  // 2000-01-01 12:00 UTC: the Sun stands over 23 S, 0.8 E (declination -23.0, equation of time -3.2 min).
  EXPECT_EQ(SunStateText(ephemeris, frames, 0, 0, 2451545.0L, true), "  день  "_cp);
  EXPECT_EQ(SunStateText(ephemeris, frames, 0, 180, 2451545.0L, true), "  ночь  "_cp);
  // 90 degrees west of the sub-solar point the Sun is on the horizon at the equator... and at 94 degrees west it is
  // some 4 degrees down: twilight.
  EXPECT_EQ(SunStateText(ephemeris, frames, 0, 360 - 93.2L, 2451545.0L, true), "сумерки "_cp);
}

TEST_F(De200Places, SubSolarAndSubLunarPoints) {
  // At 2000-01-01 12:00 UTC the apparent Sun has declination -23.03 degrees and crosses Greenwich 3.2 minutes
  // after noon (equation of time), so the sub-solar point is at 23.03 S, 0.8 E. Against the ERFA composition of
  // the apparent geocentric place (barycentric light time on the DE200 positions, eraAb, eraPnm80, eraGst94):
  // latitude = declination, east longitude = apparent RA - GAST, for the Sun and the Moon, to 0.5".
  const SubBodyResult sun = SubBodyPoint(ephemeris, frames, 11, 2451545.0L);
  ASSERT_TRUE(sun.ok);
  EXPECT_NEAR(static_cast<double>(sun.latitude), -23.03, 0.01);
  EXPECT_NEAR(static_cast<double>(sun.longitude), 0.8, 0.05);
  for (const long double utc : {2451545.0L, 2458327.3486L, 2461000.8125L})
    for (const int body : {10, 11}) {
      const SubBodyResult ours = SubBodyPoint(ephemeris, frames, body, utc);
      ASSERT_TRUE(ours.ok);
      const double ut = static_cast<double>(utc);
      const long double tdb = TTToTDB(UtcToTT(utc).jd);
      const BodyState earth = EarthBarycentric(ephemeris, tdb);
      test::ErfaDirection seen = test::ErfaApparentDirection(ephemeris, body, tdb, earth, {}, true);
      double np[3][3], t[3];
      eraPnm80(ut, 0, np);
      eraRxp(np, seen.direction, t);
      double ra, dec;
      eraC2s(t, &ra, &dec);
      const double lon = eraAnp(ra - eraGst94(ut, 0)) * 180 / M_PI;
      double dLon = static_cast<double>(ours.longitude) - lon;
      dLon -= 360 * std::round(dLon / 360);
      EXPECT_NEAR(dLon * std::cos(dec) * 3600, 0, 0.5) << body << " " << ut;
      EXPECT_NEAR((static_cast<double>(ours.latitude) - dec * 180 / M_PI) * 3600, 0, 0.5) << body << " " << ut;
    }
}

TEST_F(De200Places, CentreOnBody) {
  const TSite site = MakeSite(55.7, 36.8, 200);
  // Midnight local time (21:00 UTC) in winter: the Sun rises some 9-10 hours later.
  ChartMomentAndCentre chart{2460310.375L, 0, 0};  // 2023-12-31 21:00 UTC
  ASSERT_TRUE(CentreOnBody(ephemeris, frames, site, 11, 'S', true, 30, chart));
  EXPECT_GT(chart.currentMoment, 2460310.375L + 0.35L);
  EXPECT_LT(chart.currentMoment, 2460310.375L + 0.5L);
  EXPECT_EQ(chart.centreElevation, 29);  // raised to the field's half-height less 1
  EXPECT_GT(chart.centreAzimuth, 110);
  EXPECT_LT(chart.centreAzimuth, 160);
  // Thirty minutes earlier the Sun was still down.
  EXPECT_LE(BodyAzElAt(ephemeris, frames, site, 11, chart.currentMoment - 1.0L / 48, 'S', true).place.elevation, 0);
  // The Sun in the polar night stays down for the next 30 hours: nothing changes.
  const TSite north = MakeSite(80, 20, 0);
  ChartMomentAndCentre polar{2460300.5L, 123, 45};
  EXPECT_FALSE(CentreOnBody(ephemeris, frames, north, 11, 'S', true, 30, polar));
  EXPECT_EQ(polar.currentMoment, 2460300.5L);
  EXPECT_EQ(polar.centreAzimuth, 123);
  EXPECT_EQ(polar.centreElevation, 45);
  // Not a body; and outside the ephemeris.
  EXPECT_FALSE(CentreOnBody(ephemeris, frames, site, 12, 'S', true, 30, chart));
  ChartMomentAndCentre outside{2300000.5L, 1, 2};
  EXPECT_FALSE(CentreOnBody(ephemeris, frames, site, 10, 'S', true, 30, outside));
  EXPECT_EQ(outside.currentMoment, 2300000.5L);
}

}  // namespace
}  // namespace zen
