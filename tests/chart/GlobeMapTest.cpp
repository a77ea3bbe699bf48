// The globe map: its geometry, the projection both ways, the coastline file, the drawing read back at pixels,
// the readout, the pick and the object box of the globe.
#include "chart/GlobeMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/GlobeView.h"
#include "frames/Vector.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// CentreText of a UTF-8 text, back in UTF-8.
std::string CentreTextUtf8ForTest(const std::string& utf8, int width) {
  return Cp1251ToUtf8(CentreText(Utf8ToCp1251(utf8), width));
}

TMapW MapForArea(int width, int height) {
  TMapW map;
  GlobeGeometry(map, {0, width, 0, height});
  return map;
}

// The semi-axes follow from the chart area: the height rules unless the width is too small for twice the height.
TEST(GlobeGeometry, SemiAxesOfTheTwoAreas) {
  const TMapW narrow = MapForArea(400, 300);  // a would be 588 > 400
  EXPECT_EQ(narrow.radiusX, 197);
  EXPECT_EQ(narrow.radiusY, 98);
  const TMapW wide = MapForArea(800, 300);
  EXPECT_EQ(wide.radiusX, 294);
  EXPECT_EQ(wide.radiusY, 147);
  EXPECT_EQ(wide.centreX, 400);
  EXPECT_EQ(wide.centreY, 150);
}

TEST(GeoToMap, CentralMeridianEquatorPolesAndSeam) {
  const TMapW map = MapForArea(800, 300);
  for (const long double lat : {-75.0L, -30.0L, 10.0L, 60.0L, 89.0L}) EXPECT_EQ(GeoToMap(map, 45, lat).dx, 0) << lat;
  for (const long double lon : {-135.0L, -20.0L, 100.0L, 225.0L}) EXPECT_EQ(GeoToMap(map, lon, 0).dy, 0) << lon;
  EXPECT_EQ(GeoToMap(map, 100, 90).dx, 0);
  EXPECT_EQ(GeoToMap(map, 100, 90).dy, 147);
  EXPECT_EQ(GeoToMap(map, -100, -90).dy, -147);
  // 225 is the right edge; 226 belongs to the west side, one degree in from the left edge.
  EXPECT_NEAR(GeoToMap(map, 225, 0).dx, 294, 1e-12);
  EXPECT_NEAR(GeoToMap(map, 226, 0).dx, -294.0L * 179 / 180, 1e-12);
  EXPECT_NEAR(GeoToMap(map, 226, 40).dx, GeoToMap(map, -134, 40).dx, 1e-12);
  EXPECT_LT(GeoToMap(map, 0, 40).dx, 0);  // west of 45
}

// Every projected point lies on both curves that define it: its meridian's half-ellipse and its parallel's ellipse
// about the pole (an independent check of the closed-form solution).
TEST(GeoToMap, PointLiesOnItsMeridianAndParallel) {
  const TMapW map = MapForArea(2000, 1000);
  const long double a = map.radiusX, r = map.radiusY;
  for (long double lat = -85; lat <= 85; lat += 17) {
    if (std::fabs(lat) < 1) continue;
    for (long double lon = -130; lon <= 220; lon += 35) {
      const MapOffset o = GeoToMap(map, lon, lat);
      const long double d = std::fabs(lon - 45) * a / 180;
      const long double h = a / std::tan(std::fabs(lat) * kDegToRad), p = (90 - std::fabs(lat)) * r / 90;
      if (d > 0) {
        EXPECT_NEAR(o.dx * o.dx / (d * d) + o.dy * o.dy / (r * r), 1, 1e-9) << lon << ' ' << lat;
      }
      EXPECT_NEAR(o.dx * o.dx / (h * h) + (r - std::fabs(o.dy)) * (r - std::fabs(o.dy)) / (p * p), 1, 1e-9)
          << lon << ' ' << lat;
      EXPECT_EQ(o.dy > 0, lat > 0);
    }
  }
}

// Pixel and back: the pixel rounding moves a point by at most half a pixel each way; the longitude error is
// bounded by that half pixel through the partial derivatives of the meridian's ellipse (large near the poles,
// where the meridians crowd); the latitude, solved on the parallel's ellipse, comes back within
// 0.1 degree on a map of 1997 x 998 pixels up to 80 degrees.
TEST(MapToGeo, RoundTripsThroughPixels) {
  const TMapW map = MapForArea(4000, 2000);
  for (long double lat = -80; lat <= 80; lat += 10) {
    for (long double lon = -130; lon <= 220; lon += 25) {
      const MapPixel p = GeoToPixel(map, lon, lat);
      const GeoPoint g = MapToGeo(map, p.x, p.y);
      ASSERT_TRUE(g.onMap) << lon << ' ' << lat;
      EXPECT_NEAR(g.lat, lat, 0.1) << lon << ' ' << lat;
      // Half a pixel each way through the partial derivatives of lon = 45 +- |dx| / sqrt(1 - e^2) 180 / radiusX.
      const long double e = (p.y - map.centreY) / map.radiusY, dx = std::fabs(p.x - map.centreX);
      const long double perX = 180 / (map.radiusX * std::sqrt(1 - e * e));
      const long double perY = dx * std::fabs(e) / std::pow(1 - e * e, 1.5L) / map.radiusY * 180 / map.radiusX;
      EXPECT_NEAR(g.lon, lon, 0.5L * (perX + perY) + 1e-9) << lon << ' ' << lat;
    }
  }
}

TEST(MapToGeo, CentreAndOffTheMap) {
  const TMapW map = MapForArea(800, 300);
  const GeoPoint centre = MapToGeo(map, map.centreX, map.centreY);
  EXPECT_TRUE(centre.onMap);
  EXPECT_EQ(centre.lon, 45);
  EXPECT_EQ(centre.lat, 0);
  // Beyond the outline at the equator, above the map, and on the poles' rows: off the map, at the centre.
  for (const auto& [x, y] : {std::pair{map.centreX + 296, map.centreY}, std::pair{map.centreX, map.centreY - 200},
                             std::pair{map.centreX + 5, map.centreY - 147}, std::pair{2, 2}}) {
    const GeoPoint g = MapToGeo(map, x, y);
    EXPECT_FALSE(g.onMap) << x << ' ' << y;
    EXPECT_EQ(g.lon, 45);
    EXPECT_EQ(g.lat, 0);
  }
}

TEST(ReadCoastlines, PointsCodesSeamAndOverflow) {
  test::TempDir dir;
  std::string text = "0 10.5 226 trailing words\r\n1 -20 -100\n1 30 225\n\n0 40 360\n";
  const std::string path = dir.Write("linemaps.txt", text);
  TMapW map;
  ASSERT_TRUE(ReadCoastlines(map, path));
  ASSERT_EQ(map.pointCount, 4);
  EXPECT_EQ(map.pointCode[0], 0);
  EXPECT_FLOAT_EQ(map.pointLat[0], 10.5f);
  EXPECT_FLOAT_EQ(map.pointLon[0], -134.0f);
  EXPECT_FLOAT_EQ(map.pointLon[1], -100.0f);
  EXPECT_FLOAT_EQ(map.pointLon[2], 225.0f);
  EXPECT_FLOAT_EQ(map.pointLon[3], 0.0f);

  std::string many;
  for (int i = 0; i < kCoastlinePointCapacity + 5; ++i) many += "1 " + std::to_string(i % 80) + " 10\n";
  ASSERT_TRUE(ReadCoastlines(map, dir.Write("many.txt", many)));
  EXPECT_EQ(map.pointCount, kCoastlinePointCapacity);
  EXPECT_FLOAT_EQ(map.pointLat[kCoastlinePointCapacity - 1], float((kCoastlinePointCapacity + 4) % 80));
}

TEST(ReadCoastlines, MissingOrMalformedFileLeavesNoLand) {
  test::TempDir dir;
  TMapW map;
  EXPECT_FALSE(ReadCoastlines(map, dir.Path() + "/none.txt"));
  EXPECT_EQ(map.pointCount, 0);
  EXPECT_FALSE(map.coastlineMessage.empty());
  EXPECT_FALSE(ReadCoastlines(map, dir.Write("bad.txt", "0 10 20\n1 abc 30\n")));
  EXPECT_EQ(map.pointCount, 0);
  EXPECT_NE(Cp1251ToUtf8(map.coastlineMessage).find("строка 2"), std::string::npos);
  EXPECT_FALSE(ReadCoastlines(map, dir.Write("lat.txt", "0 95 20\n")));
}

// The coastline file built from Natural Earth keeps within the reader's limits: at most 3113 points, 255 polygons
// of at most 1111 points, longitudes in -135..225; Antarctica and Greenland are the first two polygons (silver) and
// the Caspian Sea the 37th (filled with the sea's aqua).
TEST(ReadCoastlines, BuiltFileKeepsTheLimits) {
  const std::string path = test::DataFile("linemaps.txt");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/linemaps.txt is missing (run scripts/build-data.sh)";
  TMapW map;
  ASSERT_TRUE(ReadCoastlines(map, path));
  ASSERT_GT(map.pointCount, 1000);
  ASSERT_LE(map.pointCount, kCoastlinePointCapacity);
  struct Polygon {
    int points = 0;
    double latSum = 0, lonSum = 0, latMin = 90;
  };
  std::vector<Polygon> polygons;
  Polygon current;
  for (int i = 0; i < map.pointCount; ++i) {
    EXPECT_GE(map.pointLon[i], -135.0f);
    EXPECT_LE(map.pointLon[i], 225.0f);
    if (map.pointCode[i] == 0 && current.points > 0) {
      polygons.push_back(current);
      current = {};
    }
    ++current.points;
    current.latSum += map.pointLat[i];
    current.lonSum += map.pointLon[i];
    current.latMin = std::min<double>(current.latMin, map.pointLat[i]);
  }
  ASSERT_GE(polygons.size(), 37u);
  EXPECT_LE(polygons.size(), static_cast<std::size_t>(kCoastlinePolygonCapacity));
  for (const Polygon& p : polygons) EXPECT_LE(p.points, kPolygonPointCapacity);
  EXPECT_LT(polygons[0].latMin, -89);                      // Antarctica reaches the pole
  EXPECT_NEAR(polygons[1].latSum / polygons[1].points, 72, 6);   // Greenland
  EXPECT_NEAR(polygons[36].latSum / polygons[36].points, 42, 4);  // the Caspian
  EXPECT_NEAR(polygons[36].lonSum / polygons[36].points, 51, 4);
}

// A square of land about (lat 0, lon 0) closed by a code-0 point, and the same square without one.
TEST(DrawGlobe, LandNeedsAClosingCodeZeroPoint) {
  test::TempDir dir;
  const std::string square = "0 -20 -20\n1 -20 -20\n1 20 -20\n1 20 20\n1 -20 20\n";
  TMapW closed, open;
  ASSERT_TRUE(ReadCoastlines(closed, dir.Write("closed.txt", square + "0 -20 -20\n")));
  ASSERT_TRUE(ReadCoastlines(open, dir.Write("open.txt", square)));
  const SiteList none;
  for (TMapW* map : {&closed, &open}) {
    Canvas canvas(800, 300, clBlue);
    DrawGlobe(*map, canvas, {0, 800, 0, 300}, none, false);
    const MapPixel p = GeoToPixel(*map, 5, 5);
    EXPECT_EQ(canvas.Pixel(p.x, p.y), map == &closed ? PolygonColour(1) : clAqua);
  }
  EXPECT_EQ(PolygonColour(1), clSilver);
  EXPECT_EQ(PolygonColour(37), clAqua);
  EXPECT_EQ(PolygonColour(33), clYellow);
  EXPECT_EQ(PolygonColour(36), clWhite);
}

// The real coastline file: the Sahara is land (lime), the middle of the Pacific sea (aqua), the picked point is
// marked yellow on blue, and a site gets its aqua mark.
TEST(DrawGlobe, RealCoastlinesSitesAndPick) {
  const std::string path = test::DataFile("linemaps.txt");
  if (!test::FileReadable(path)) GTEST_SKIP() << "data/linemaps.txt is missing (run scripts/build-data.sh)";
  TMapW map;
  ASSERT_TRUE(ReadCoastlines(map, path));
  SiteList sites;
  sites.SiteCount = 1;
  sites[1] = SiteFromPoint("Test site", -25, 140);
  Canvas canvas(1000, 500, clBlue);
  const PixelRect area{0, 1000, 0, 500};
  GlobeGeometry(map, area);
  const MapPixel pick = GeoToPixel(map, 100, 45);
  map.pickX = pick.x;
  map.pickY = pick.y;
  DrawGlobe(map, canvas, area, sites, true);
  const MapPixel sahara = GeoToPixel(map, 13, 23);
  EXPECT_EQ(canvas.Pixel(sahara.x, sahara.y), clLime);
  const MapPixel pacific = GeoToPixel(map, 200, -7);
  EXPECT_EQ(canvas.Pixel(pacific.x, pacific.y), clAqua);
  EXPECT_EQ(canvas.Pixel(pick.x, pick.y), clYellow);
  EXPECT_EQ(canvas.Pixel(pick.x + 3, pick.y), clBlue);
  ASSERT_EQ(map.siteMarks.size(), 1u);
  EXPECT_EQ(map.siteMarks[0].name, "Testsite");
  EXPECT_EQ(canvas.Pixel(map.siteMarks[0].x, map.siteMarks[0].y), clAqua);
  // Outside the oval the chart's own colour stays.
  EXPECT_EQ(canvas.Pixel(2, 2), clBlue);
}

// Night side and terminator at 2018-01-10 18 h UTC against the angle from the point under the Sun: grid pixels more
// than 97 degrees from it (below civil twilight with a degree to spare for refraction and the Sun's radius) are
// fuchsia; those within 85 degrees are not.
TEST(DrawSunMoon, NightSideOnTheGrid) {
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "no planetary ephemeris file in data/";
  const long double moment = CalendarToJD(10, 1, 2018) + 18.0L / 24;
  FrameState frames;
  const SubBodyResult sun = SubBodyPoint(ephemeris, frames, 11, moment);
  const SubBodyResult moon = SubBodyPoint(ephemeris, frames, 10, moment);
  ASSERT_TRUE(sun.ok && moon.ok);
  // The Sun stands over the Americas: about 90 W, 22 S in January at 18 h UTC.
  EXPECT_NEAR(sun.latitude, -22, 0.5);
  EXPECT_NEAR(sun.longitude, 270, 2);

  TMapW map;  // no land: every grid pixel is sea or a grid line before the night side
  Canvas canvas(1000, 500, clBlue);
  DrawGlobe(map, canvas, {0, 1000, 0, 500}, SiteList{}, false);
  DrawSunMoon(map, canvas, sun.longitude, sun.latitude, moon.longitude, moon.latitude, 0,
              GlobeDayText(ephemeris, frames, moment, true));
  const Vec3 s = SphToCart(1, sun.latitude, sun.longitude);
  const std::int32_t a = static_cast<std::int32_t>(map.radiusX), r = static_cast<std::int32_t>(map.radiusY);
  const std::int32_t step = (2 * a) / 60;
  int night = 0, day = 0;
  for (int j = 1; j <= 70; ++j) {
    for (int k = 1; k <= (2 * r) / step + 1; ++k) {
      const std::int32_t x = map.centreX - a + j * step, y = map.centreY - r + k * step;
      const GeoPoint g = MapToGeo(map, x, y);
      if (!g.onMap) continue;
      const long double angle = std::acos(VecCosAngle(SphToCart(1, g.lat, g.lon), s)) * kRadToDeg;
      if (angle > 97) {
        EXPECT_EQ(canvas.Pixel(x, y), clFuchsia) << g.lon << ' ' << g.lat;
        ++night;
      } else if (angle < 85) {
        EXPECT_NE(canvas.Pixel(x, y), clFuchsia) << g.lon << ' ' << g.lat;
        ++day;
      }
    }
  }
  EXPECT_GT(night, 300);
  EXPECT_GT(day, 300);
  // The Sun's mark and its slot after the (no) satellites.
  EXPECT_EQ(map.slotX[0], GeoToPixel(map, sun.longitude, sun.latitude).x);
  EXPECT_EQ(canvas.Pixel(map.slotX[0], map.slotY[0]), clYellow);
}

// The height above the ellipsoid uses the radius at the satellite's latitude: 6378.14 km on the equator and
// 6378.14 (1 - f) at the poles.
TEST(DrawGlobeSatellite, HeightPixelAndIcon) {
  EXPECT_NEAR(HeightAboveEllipsoid(7000, 0), 621.86L, 1e-9);
  EXPECT_NEAR(HeightAboveEllipsoid(7000, 90), 7000 - 6378.14L * (1 - 0.003352813177896914406L), 1e-9);
  TMapW map;
  Canvas canvas(800, 300, clBlue);
  DrawGlobe(map, canvas, {0, 800, 0, 300}, SiteList{}, false);
  DrawGlobeSatellite(map, canvas, 2, 7000, 30, 100, 0, false);
  const MapPixel p = GeoToPixel(map, 100, 30);
  EXPECT_EQ(map.slotX[1], p.x);
  EXPECT_EQ(map.slotY[1], p.y);
  EXPECT_NEAR(map.slotHeight[1], HeightAboveEllipsoid(7000, 30), 1e-12);
  // The lit icon's body is yellow at its centre; the shadowed one grey.
  const TColor lit = canvas.Pixel(p.x, p.y);
  EXPECT_GT(ColourRed(lit), 200);
  EXPECT_GT(ColourGreen(lit), 150);
  DrawGlobeSatellite(map, canvas, 2, 7000, 30, 100, 2, false);
  const TColor dark = canvas.Pixel(p.x, p.y);
  EXPECT_LT(ColourRed(dark), 130);
  EXPECT_EQ(map.ImageSal.size(), QSize(25, 25));
  EXPECT_EQ(map.ImageSat.size(), QSize(25, 25));
}

GlobeSatellites OneSatellite() {
  GlobeSatellites g;
  g.count = 1;
  g.sets[0].Name = "TESTSAT";
  g.sets[0].MeanMotion = 15.5L;
  g.sets[0].Eccentricity = 0.001L;
  g.sets[0].Inclination = 51.6L;
  g.illumination[0] = 2;
  g.earthFixed[0] = {0, 0, 7000};
  return g;
}

TEST(GlobeReadout, CursorPickedPointAndOffTheMap) {
  TMapW map;
  const PixelRect area{0, 800, 0, 300};
  GlobeGeometry(map, area);
  map.siteMarks.push_back({100, 100, "Pulkovo", 3});
  GlobeSatellites globe = OneSatellite();
  const DayTextAt night = [](long double, long double) { return std::string("  ночь  "_cp); };

  // At the map's centre: the cursor's place, no site, "Пункт".
  GlobeReadoutTexts t = GlobeReadout(map, map.centreX, map.centreY, area, false, globe, night);
  EXPECT_EQ(Cp1251ToUtf8(t.field16), "курсор ");
  EXPECT_EQ(t.field17, "045 00 00.0  ");
  EXPECT_EQ(t.field18, "+00 00 00.0 ");
  EXPECT_EQ(t.field20, std::string(18, ' '));
  EXPECT_EQ(Cp1251ToUtf8(map.pickName), "Пункт");
  EXPECT_EQ(Cp1251ToUtf8(t.field21), "  ночь  ");
  EXPECT_EQ(Cp1251ToUtf8(t.field1), CentreTextUtf8ForTest("нет видимости", 17));

  // One pixel off a site mark names the site.
  t = GlobeReadout(map, 101, 99, area, false, globe, night);
  EXPECT_EQ(t.field20, CentreText("Pulkovo", 18));
  EXPECT_EQ(map.pickName, "Pulkovo");

  // Inside the chart area but off the oval: the centre.
  t = GlobeReadout(map, 3, 3, area, false, globe, night);
  EXPECT_EQ(Cp1251ToUtf8(t.field16), CentreTextUtf8ForTest("центр", 7));
  EXPECT_EQ(t.field17, "045 00 00.0  ");

  // A picked point at the north pole sees the satellite over it.
  map.pickName = "Pole";
  map.pickLat = 90;
  map.pickLon = 0;
  t = GlobeReadout(map, 5, 5, area, true, globe, night);
  EXPECT_EQ(Cp1251ToUtf8(t.field16), "пункт  ");
  EXPECT_EQ(t.field18, "+90 00 00.0 ");
  EXPECT_EQ(t.field20, CentreText("Pole", 18));
  EXPECT_EQ(Cp1251ToUtf8(t.field1), CentreTextUtf8ForTest("виден 1 спутник", 17));
}

TEST(PickPoint, PickDropAndSiteMark) {
  TMapW map;
  GlobeGeometry(map, {0, 800, 0, 300});
  map.siteMarks.push_back({map.centreX + 50, map.centreY - 20, "Site", 7});
  bool picked = false;
  PickResult r = PickPoint(map, map.centreX, map.centreY, picked);
  EXPECT_TRUE(picked);
  EXPECT_TRUE(r.picked);
  EXPECT_FALSE(r.dropped);
  EXPECT_EQ(r.siteNumber, 0);
  EXPECT_EQ(r.lon, 45);
  EXPECT_EQ(Cp1251ToUtf8(map.pickName), "Пункт");
  NamePickedPoint(map, "Named");
  EXPECT_EQ(map.pickName, "Named");
  // A click next to a site mark drops the old point and picks the site.
  r = PickPoint(map, map.centreX + 51, map.centreY - 21, picked);
  EXPECT_TRUE(r.dropped);
  EXPECT_TRUE(r.picked);
  EXPECT_EQ(r.siteNumber, 7);
  EXPECT_EQ(map.pickName, "Site");
  // West of 0 the longitude is made non-negative.
  r = PickPoint(map, map.centreX - 200, map.centreY, picked);
  EXPECT_GT(r.lon, 180);
  // Off the map the pick is only dropped.
  r = PickPoint(map, 1, 1, picked);
  EXPECT_TRUE(r.dropped);
  EXPECT_FALSE(r.picked);
  EXPECT_FALSE(picked);
}

TEST(GlobeInfoAt, SatelliteSunMoonAndMiss) {
  TMapW map;
  GlobeSatellites globe = OneSatellite();
  map.slotX = {};
  map.slotY = {};
  map.slotX[0] = 100, map.slotY[0] = 100;  // satellite 1
  map.slotX[1] = 200, map.slotY[1] = 100;  // the Sun
  map.slotX[2] = 300, map.slotY[2] = 100;  // the Moon
  map.slotHeight[0] = 410.5L;
  GlobeInfo info = GlobeInfoAt(map, globe, 103, 97, false);
  ASSERT_EQ(info.object, 1);
  const std::vector<std::string> expected = {" TESTSAT", " тень Земли", " высота 410.500 км", " n 15.500000 об./сутки",
                                             " e 0.001000", " i 51.6000 градусы"};
  ASSERT_EQ(info.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Cp1251ToUtf8(info.lines[i]), expected[i]);
  // At a moment near the set's epoch the box is the same; 20 days on it ends with the age mark.
  const long double epoch = globe.sets[0].Epoch;
  EXPECT_EQ(GlobeInfoAt(map, globe, 103, 97, false, epoch + 1).lines, info.lines);
  const GlobeInfo aged = GlobeInfoAt(map, globe, 103, 97, false, epoch + 20.04L);
  ASSERT_EQ(aged.lines.size(), expected.size() + 1);
  EXPECT_EQ(Cp1251ToUtf8(aged.lines.back()), " устаревшие элементы: 20.0 сут");
  EXPECT_EQ(Cp1251ToUtf8(GlobeInfoAt(map, globe, 200, 100, false).lines.at(0)), " Солнце в зените");
  EXPECT_EQ(Cp1251ToUtf8(GlobeInfoAt(map, globe, 297, 103, false).lines.at(0)), " Луна в зените");
  // 4 pixels away is a miss; with the box shown, the satellite and the Sun leave until the next drawing.
  EXPECT_EQ(GlobeInfoAt(map, globe, 104, 100, true).object, 0);
  EXPECT_EQ(map.slotX[0], -100);
  EXPECT_EQ(map.slotX[1], -100);
  EXPECT_EQ(map.slotX[2], 300);
}

}  // namespace
}  // namespace zen
