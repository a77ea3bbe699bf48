// The sites-and-designations bands: the fifth request refused, a band without visibility not added, the points of
// a real satellite, the darkness of a local day and the band drawn.
#include "reports/SitesDiagram.h"

#include <gtest/gtest.h>

#include <set>

#include "orbits/ElementReaders.h"
#include "chart/DrawSitesDiagram.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "frames/Vector.h"
#include <cmath>

namespace zen {
namespace {

const long double kMoment = CalendarToJD(10, 1, 2018) + 0.75L;

// A geostationary satellite over 0 degrees longitude (mean motion 1.0027379 revolutions a day, true of date).
GlobeSatellites Geostationary() {
  GlobeSatellites g;
  g.count = 1;
  TElementSet& s = g.sets[0];
  s.Name = "GEO";
  s.Epoch = kMoment;
  s.Inclination = 0.01L;
  s.Eccentricity = 0.0001L;
  s.MeanMotion = 1.00273791L;
  s.MeanMotionRate = 0;
  s.Node = 0;
  s.ArgPerigee = 0;
  s.MeanAnomaly = 0;
  return g;
}

// From the opposite side of the Earth a geostationary satellite never rises: no band, "совсем нет видимости".
TEST(SitesDiagram, NoVisibilityAddsNoBand) {
  SitesDiagramState state;
  EphemerisState ephemeris;  // no file: every state lit
  GlobeSatellites geo = Geostationary();
  // Where the satellite stands now (sidereal time decides), and the antipode of that point.
  const SitesDiagramRequest here =
      RequestSitesDiagramBand(state, ephemeris, SiteFromPoint("A", 0, 0), kMoment, geo, true);
  const SitesDiagramRequest there =
      RequestSitesDiagramBand(state, ephemeris, SiteFromPoint("B", 0, 180), kMoment, geo, true);
  // One of the two sites sees it all the time, the other never.
  ASSERT_NE(here.added, there.added);
  const SitesDiagramRequest& none = here.added ? there : here;
  EXPECT_EQ(Cp1251ToUtf8(none.message), "совсем нет видимости");
  ASSERT_EQ(state.bands.size(), 1u);
  EXPECT_EQ(state.bands[0].pointCount, 3 * 1440 + 1);
  EXPECT_EQ(state.points.size(), 3u * 1440 + 1);
  // The axis runs from the day before to four days after 0 h UTC of the moment's day.
  const long double d = CalendarToJD(10, 1, 2018);
  EXPECT_EQ(state.bands[0].axisStart, d - 1);
  EXPECT_EQ(state.bands[0].axisEnd, d + 4);
  EXPECT_EQ(state.points.front().moment, d);
  EXPECT_NEAR(static_cast<double>(state.points.back().moment), static_cast<double>(d + 3), 1e-9);
}

TEST(SitesDiagram, FifthRequestRefused) {
  SitesDiagramState state;
  EphemerisState ephemeris;
  GlobeSatellites geo = Geostationary();
  // Find the side that sees the satellite and ask four times.
  TSite site = SiteFromPoint("A", 0, 0);
  if (ComputeSitesDiagramBand(state, ephemeris, site, kMoment, geo, true) == 0) site = SiteFromPoint("B", 0, 180);
  ClearSitesDiagram(state);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(RequestSitesDiagramBand(state, ephemeris, site, kMoment, geo, true).added);
  const std::size_t points = state.points.size();
  const SitesDiagramRequest fifth = RequestSitesDiagramBand(state, ephemeris, site, kMoment, geo, true);
  EXPECT_FALSE(fifth.added);
  EXPECT_EQ(Cp1251ToUtf8(fifth.message), "Количество диаграмм ограничено числом 4");
  EXPECT_EQ(state.bands.size(), 4u);
  EXPECT_EQ(state.points.size(), points);
  ClearSitesDiagram(state);
  EXPECT_TRUE(state.bands.empty());
  EXPECT_TRUE(state.points.empty());
}

TEST(SitesDiagram, WindowGeometryGrowsWithBands) {
  const SitesDiagramGeometry one = SitesDiagramWindowGeometry(1920, 1080, 1);
  const SitesDiagramGeometry two = SitesDiagramWindowGeometry(1920, 1080, 2);
  EXPECT_EQ(one.clientWidth, 960);
  EXPECT_EQ(one.clientHeight, 245);
  EXPECT_EQ(two.clientHeight, 2 * one.clientHeight);
  EXPECT_EQ(two.paintWidth, 952);
  EXPECT_EQ(two.paintHeight, 482);
}

// Local mean noon: 12 h UTC less the east longitude in hours.
TEST(SitesDiagram, LocalNoon) {
  const long double d = CalendarToJD(10, 1, 2018);  // 0 h UTC
  EXPECT_NEAR(static_cast<double>(FirstLocalNoonAfter(d, 0)), static_cast<double>(d + 0.5L), 1e-12);
  EXPECT_NEAR(static_cast<double>(FirstLocalNoonAfter(d, 90)), static_cast<double>(d + 0.25L), 1e-12);
  EXPECT_NEAR(static_cast<double>(FirstLocalNoonAfter(d, 270)), static_cast<double>(d + 0.75L), 1e-12);
  EXPECT_NEAR(static_cast<double>(FirstLocalNoonAfter(d + 0.5L, 0)), static_cast<double>(d + 1.5L), 1e-12);
}

// Pulkovo (59.77 N, 30.33 E) on 2018 January 10, against the standard sunrise and sunset formula: the Sun's
// declination -21.92 degrees and the equation of time -7.4 minutes (almanac values for the date) put the transit at
// 10:06 UTC; the hour angle of the upper limb at -0.833 degrees (refraction and semi-diameter) gives sunset and
// sunrise, that of -6 degrees the end of civil twilight. The 6-minute scan finds each edge within a step, and the
// declination drifts by a fraction of a degree overnight, hence 12 minutes.
TEST(SitesDiagram, DarkIntervalOfAWinterDay) {
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "no planetary ephemeris file in data/";
  const long double lat = 59.7719L, lon = 30.3261L;
  const TSite pulkovo = SiteFromPoint("Pulkovo", lat, lon);
  const long double noon = FirstLocalNoonAfter(CalendarToJD(10, 1, 2018), pulkovo.Longitude);
  const DarkIntervalResult night = DarkIntervalOfDay(ephemeris, pulkovo, noon, true, true);
  const DarkIntervalResult dusk = DarkIntervalOfDay(ephemeris, pulkovo, noon, false, true);
  ASSERT_TRUE(night.found && dusk.found);
  const long double dec = -21.92L * kDegToRad, phi = lat * kDegToRad;
  const auto hourAngleDays = [&](long double altitude) {
    return std::acos((std::sin(altitude * kDegToRad) - std::sin(phi) * std::sin(dec)) /
                     (std::cos(phi) * std::cos(dec))) * kRadToDeg / 360;
  };
  const long double transit = CalendarToJD(10, 1, 2018) + (12 + 7.4L / 60 - lon / 15) / 24;
  const double tol = 12.0 / 1440;
  EXPECT_NEAR(static_cast<double>(dusk.interval.start), static_cast<double>(transit + hourAngleDays(-0.833L)), tol);
  EXPECT_NEAR(static_cast<double>(dusk.interval.end), static_cast<double>(transit + 1 - hourAngleDays(-0.833L)), tol);
  EXPECT_NEAR(static_cast<double>(night.interval.start), static_cast<double>(transit + hourAngleDays(-6)), tol);
  EXPECT_NEAR(static_cast<double>(night.interval.end), static_cast<double>(transit + 1 - hourAngleDays(-6)), tol);
  const long double d = CalendarToJD(10, 1, 2018);
  // In polar night the local noon itself is dark.
  const TSite north = SiteFromPoint("North", 80, 30);
  const DarkIntervalResult polar = DarkIntervalOfDay(ephemeris, north, FirstLocalNoonAfter(d, 30), false, true);
  ASSERT_TRUE(polar.found);
  EXPECT_NEAR(static_cast<double>(polar.interval.start - FirstLocalNoonAfter(d, 30)), 0.001, 1e-9);
}

// The band drawn: the lime paint box, the aqua plot, the name, and a dot of each point at its place.
TEST(DrawSitesDiagram, BandWithDots) {
  SitesDiagramState state;
  SitesDiagramBand band;
  band.axisStart = 100.5L;
  band.axisEnd = 105.5L;
  band.siteName = "Site";
  band.pointCount = 4;
  band.satelliteCount = 2;
  band.satelliteNames[0] = "SAT";
  band.satelliteNames[1] = "OTHER";
  band.dark[0].push_back({101.7L, 102.2L});
  state.bands.push_back(band);
  state.points.push_back({101.5L, 0, 45, 1000, 0, 0});
  state.points.push_back({103.0L, 0, 10, 1000, 2, 0});
  state.points.push_back({104.0L, 0, 45, 1000, 0, 1});
  state.points.push_back({104.5L, 0, 10, 1000, 2, 1});
  Canvas canvas(952, 237, clWhite);
  DrawSitesDiagram(canvas, state);
  const SitesBandAxes a = SitesBandGeometry(952, 237, 1, 0, 5);
  EXPECT_EQ(canvas.Pixel(10, 200), clLime);
  EXPECT_EQ(canvas.Pixel(a.plotLeft + 3, a.y0 + 3), clAqua);
  // Each satellite its own colour, darker in the Earth's shadow (this changed: every satellite was yellow lit
  // and red in the shadow); all eight colours differ, lit or not.
  EXPECT_EQ(canvas.Pixel(a.X(101.5L, 100.5L), a.Y(45)), SitesBandColour(0, true));
  EXPECT_EQ(canvas.Pixel(a.X(103.0L, 100.5L), a.Y(10)), SitesBandColour(0, false));
  EXPECT_EQ(canvas.Pixel(a.X(104.0L, 100.5L), a.Y(45)), SitesBandColour(1, true));
  EXPECT_EQ(canvas.Pixel(a.X(104.5L, 100.5L), a.Y(10)), SitesBandColour(1, false));
  std::set<TColor> colours;
  for (int k = 0; k < kSitesDiagramSatellites; ++k)
    for (bool lit : {true, false}) colours.insert(SitesBandColour(k, lit));
  EXPECT_EQ(colours.size(), 2u * kSitesDiagramSatellites);
  for (TColor background : {clAqua, clBlue, clBlack}) EXPECT_EQ(colours.count(background), 0u);
  // The legend: a square of each satellite's colour at the start of its name's line.
  for (int i = 1; i <= 2; ++i) {
    const int y = a.y0 + i * (a.bandHeight - 8) / 9;
    EXPECT_EQ(canvas.Pixel(6, y + 4), SitesBandColour(i - 1, true)) << i;
  }
  EXPECT_EQ(canvas.Pixel(a.X(102.0L, 100.5L), (a.yTop + a.yBottom) / 2), clBlue);
  EXPECT_EQ(a.x0, 238 + 10);
  EXPECT_EQ(a.yBottom, 4 + 237 - 16);
}

}  // namespace
}  // namespace zen
