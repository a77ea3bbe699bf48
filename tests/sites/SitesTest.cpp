// The default site, a site from a globe point, the two description texts and applying a site.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "text/Cp1251.h"
#include "sites/Sites.h"

namespace zen {
namespace {

TEST(Sites, DefaultSiteIsZvenigorod) {
  const SiteList list = DefaultSiteList();
  ASSERT_EQ(list.SiteCount, 1);
  // The list is indexed from 1, so with a count of 1 the entry is list[1]. ASSERT on the count
  // ends the test before an absent entry is read.
  const TSite& s = list[1];
  EXPECT_EQ(s.Number, 1872);
  EXPECT_EQ(s.Name, "Звенигород"_cp);
  EXPECT_EQ(s.X, 2886365.206L);
  EXPECT_EQ(s.Y, 2155941.87L);
  EXPECT_EQ(s.Z, 5245817.642L);
  // Geodetic coordinates from the metres (ERFA's general ellipsoid with the site ellipsoid's a and f).
  double xyz[3] = {2886365.206, 2155941.87, 5245817.642}, lon = 0, lat = 0, h = 0;
  // ERFA returns radians, hence the conversion to degrees below. The latitude tolerance of 1e-9
  // degrees is about 0.1 mm on the ground, the same size as the height tolerance in metres.
  eraGc2gde(6378144.11, 0.0033528131778969143, xyz, &lon, &lat, &h);
  EXPECT_NEAR(static_cast<double>(s.Latitude), lat * 180 / M_PI, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.Longitude), lon * 180 / M_PI, 1e-12);
  EXPECT_NEAR(static_cast<double>(s.Height), h, 1e-4);
  EXPECT_EQ(s.ZoneHours, 2);
  EXPECT_EQ(s.DecreeHours, 1);
  EXPECT_EQ(s.SummerTimeHours, 1);
}

TEST(Sites, SiteFromPointZoneHours) {
  struct Case {
    long double longitude;
    int zone;
  };
  // The zone is not longitude / 15 rounded to the nearest hour: 37 / 15 is 2.47 yet gives 3, and 0
  // gives 1. The cases at 164, 179.9 and 180.1 bracket the change of sign near the date line.
  const Case cases[] = {{37, 3}, {200, -9}, {0, 1}, {164, 11}, {179.9L, -11}, {180.1L, -10}, {359, 0}};
  for (const Case& c : cases) {
    const TSite s = SiteFromPoint("точка"_cp.data(), 10, c.longitude);
    EXPECT_EQ(s.ZoneHours, c.zone) << static_cast<double>(c.longitude);
  }
  const TSite s = SiteFromPoint(std::string("точка"_cp), 55.7L, 36.8L);
  EXPECT_EQ(s.Number, 0);
  EXPECT_EQ(s.Name, "точка"_cp);
  EXPECT_EQ(s.Height, 0);
  EXPECT_EQ(s.DecreeHours, 0);
  EXPECT_EQ(s.SummerTimeHours, 0);
  // The reference X belongs to a height of 200 m, while a site from a point has height 0. The 200
  // m along the vertical contribute 200 cos 55.7 cos 36.8 = 90.25 m to X, which is taken off.
  EXPECT_NEAR(static_cast<double>(s.X), 2884716.014 - 200 * std::cos(55.7 * M_PI / 180) * std::cos(36.8 * M_PI / 180),
              2e-3);
  // Names are cut to 255 bytes.
  EXPECT_EQ(SiteFromPoint(std::string(300, 'a'), 0, 0).Name.size(), 255u);
}

TEST(Sites, DescriptionTexts) {
  const TSite s = DefaultSite();
  EXPECT_EQ(SiteTextRectangular(s), "  1872    2886365.206    2155941.870    5245817.642   "_cp.data() +
                                        std::string("Звенигород"_cp));
  // 36.7575277 deg east = 2 h 27 min 1.8067 s; 55.6993056 deg = +55 41' 57.500"; 198 m.
  EXPECT_EQ(SiteTextGeodetic(s),
            "  1872  02 27 01.8067  +55 41 57.500      00198.000   " + std::string("Звенигород"_cp));
  // The fields are changed independently, so X no longer matches the latitude: each text formats
  // the stored fields and derives nothing. Longitude 18.25 / 15 = 1.21667 h, or 1 h 13 min. Zeros
  // pad after the minus sign.
  TSite south = s;
  south.Number = 7;
  south.Latitude = -33.5L;
  south.Longitude = 18.25L;
  south.Height = -12.5L;
  south.X = -1234.5L;
  south.Name = "Cape";
  EXPECT_EQ(SiteTextGeodetic(south), "  0007  01 13 00.0000  -33 30 00.000      -0012.500   Cape");
  // The first 21 characters hold the number and X; Y and Z are still the default site's.
  EXPECT_EQ(SiteTextRectangular(south).substr(0, 21), "  0007    -001234.500");
}

TEST(Sites, ApplySiteSettings) {
  struct Case {
    long double latitude;
    long double fieldHalfHeight;
    long double azimuth, elevation;
  };
  // The centre's elevation is 90 - |latitude|, but at least the half-height less 1. At latitude 85
  // that is 5: a half-height of 15 raises it to 14, while 1.5 sets a floor of 0.5 and leaves 5.
  const Case cases[] = {
      {55.7L, 15, 180, 34.3L},  // north: the equator on the southern meridian
      {-33.5L, 15, 0, 56.5L},   // south: looking north
      {0, 15, 0, 90},           // on the equator: the zenith
      {85, 15, 180, 14},        // the equator too low: raised to the field's half-height less 1
      {85, 1.5L, 180, 5},
  };
  for (const Case& c : cases) {
    TSite site = DefaultSite();
    site.Latitude = c.latitude;
    SiteSettings settings;
    FrameState frames;
    ApplySiteSettings(settings, frames, site, 2461394.71L, c.fieldHalfHeight, 'S');
    EXPECT_NEAR(static_cast<double>(settings.centreAzimuth), static_cast<double>(c.azimuth), 1e-12);
    EXPECT_NEAR(static_cast<double>(settings.centreElevation), static_cast<double>(c.elevation), 1e-12);
    // Zone 2 plus decree 1 gives 3 hours; the summer hour only sets the flag and stays out of the
    // offset.
    EXPECT_EQ(settings.localOffset, 3 / 24.0L);
    EXPECT_TRUE(settings.summerTimeUsed);
    // The matrices are compared exactly, so the site must go through ObserverFrames with the same
    // moment, epoch and last argument.
    FrameState expected;
    ObserverFrames(expected, site, 2461394.71L, kJ2000, 'S');
    EXPECT_EQ(frames.horizonMatrix.m, expected.horizonMatrix.m);
  }
  TSite other = DefaultSite();
  other.ZoneHours = -5;
  other.DecreeHours = 0;
  other.SummerTimeHours = 2;  // only 1 means summer time
  SiteSettings settings;
  FrameState frames;
  ApplySiteSettings(settings, frames, other, 2461394.71L, 15, 'S');
  EXPECT_EQ(settings.localOffset, -5 / 24.0L);
  EXPECT_FALSE(settings.summerTimeUsed);
}

}  // namespace
}  // namespace zen
