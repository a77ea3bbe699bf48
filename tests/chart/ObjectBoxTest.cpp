// The object information box: its lines per kind of object, its place beside the cursor, and the object found
// under the cursor.
#include "reports/ObjectBoxLines.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/ChartRedraw.h"
#include "text/Cp1251.h"
#include "shell/Session.h"
#include "stars/StarNames.h"

namespace zen {
namespace {

std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(Cp1251ToUtf8(l));
  return out;
}

TEST(StarBoxLines, NumbersPlaceMagnitudesAndName) {
  StarRecord star;
  star.TycNumber = 123456;
  star.HipNumber = 27989;
  star.Fk5Number = 224;  // Betelgeuse in the name table
  star.RaDeg = 88.7929L;  // 5 h 55.17 m
  star.DecDeg = 7.4071L;  // +7 degrees 24.4'
  star.MagB = 2.27f;
  star.MagV = 0.45f;
  const std::vector<std::string> lines = Utf8(StarBoxLines(star));
  const std::vector<std::string> expected = {"     TYC2", "   123456", " Гипаркос", "    27989", " ФК5  224",
                                             "  +05h55m", "  +07°24'",  " B 02.270",  " V 00.450"};
  ASSERT_GE(lines.size(), expected.size() + 1);
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << k;
  ASSERT_FALSE(StarNameByFk5(224).empty());
  EXPECT_EQ(lines.back(), Cp1251ToUtf8(std::string(StarNameByFk5(224))));
  EXPECT_EQ(lines.size(), expected.size() + 1);
}

TEST(StarBoxLines, BrightListStarWithoutCatalogueNumbersHasNoBLine) {
  StarRecord star;
  star.RaDeg = 0;
  star.DecDeg = -30.5L;
  star.MagV = 5.5f;
  EXPECT_EQ(Utf8(StarBoxLines(star)), (std::vector<std::string>{"  +00h00m", "  -30°30'", " V 05.500"}));
}

ChartObject Body(int number, const char* name, long double distance, float phase, std::uint8_t state) {
  ChartObject o;
  o.kind = 'P';
  o.number = number;
  o.name = Utf8ToCp1251(name);
  o.distance = distance;
  o.phase = phase;
  o.state = state;
  o.magnitude = 99;
  return o;
}

TEST(BodyBoxLines, DistanceUnitsPhaseAndMagnitude) {
  EXPECT_EQ(Utf8(BodyBoxLines(Body(10, "Луна", 384400, 0.5f, 0))),
            (std::vector<std::string>{" Луна", " расстояние 384400.000 км", " фаза 0.500"}));
  ChartObject mars = Body(4, "Марс", 0.5L * 149597870.691L, 0.95f, 0);
  mars.magnitude = -1.25f;
  EXPECT_EQ(Utf8(BodyBoxLines(mars)), (std::vector<std::string>{" Марс", " расстояние 0.50000 AU", " фаза 0.950",
                                                                " звёздная величина -1.250m"}));
  // A lunar eclipse shows on the phase line; the Sun shows its name and distance alone.
  EXPECT_EQ(Utf8(BodyBoxLines(Body(10, "Луна", 380000, 1.0f, 2)))[2], " фаза 1.000  тень Земли");
  EXPECT_EQ(Utf8(BodyBoxLines(Body(10, "Луна", 380000, 1.0f, 1)))[2], " фаза 1.000  полутень");
  EXPECT_EQ(Utf8(BodyBoxLines(Body(11, "Солнце", 1.47e8L, 1.0f, 0))),
            (std::vector<std::string>{" Солнце", " расстояние 0.98263 AU"}));
}

TEST(SatelliteBoxLines, DistanceShadowMagnitudeAndElements) {
  ChartObject s;
  s.kind = 'S';
  s.name = "ISS (ZARYA)";
  s.distance = 1234.5678L;
  s.phase = 0.8765f;
  s.state = 1;
  s.magnitude = 1.5f;
  TElementSet set;
  set.MeanMotion = 15.54190080L;
  set.Eccentricity = 0.0003646L;
  set.Inclination = 51.6424L;
  EXPECT_EQ(Utf8(SatelliteBoxLines(s, set)),
            (std::vector<std::string>{" ISS (ZARYA)", " расстояние 1234.568 км", " фаза 0.877  полутень",
                                      " звёздная величина 1.500m", " n 15.541901 об./сутки", " e 0.000365",
                                      " i 51.6424 градусы"}));
  // An estimated standard magnitude is marked.
  set.MagnitudeEstimated = true;
  EXPECT_EQ(Utf8(SatelliteBoxLines(s, set))[3], " звёздная величина ~1.500m");
  set.MagnitudeEstimated = false;
  s.magnitude = 99;  // no magnitude line from 25 on
  s.state = 0;
  const std::vector<std::string> lines = Utf8(SatelliteBoxLines(s, set));
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], " фаза 0.877");
  // A set propagated by SGP4 says so in a last line; the program's theory adds none.
  set.Sgp4Elements = true;
  set.Theory = SatelliteTheory::Sgp4;
  const std::vector<std::string> sgp4 = Utf8(SatelliteBoxLines(s, set));
  ASSERT_EQ(sgp4.size(), 7u);
  EXPECT_EQ(sgp4.back(), " теория: SGP4/SDP4");
}

TEST(SatelliteBoxLines, MarkOfASetUsedFarFromItsEpoch) {
  ChartObject s;
  s.kind = 'S';
  s.name = "ISS (ZARYA)";
  s.magnitude = 99;
  TElementSet set;
  set.MeanMotion = 15.54190080L;
  set.Epoch = 2458139.39808844L;
  const std::vector<std::string> plain = Utf8(SatelliteBoxLines(s, set));
  EXPECT_EQ(Utf8(SatelliteBoxLines(s, set, set.Epoch - 9.5L)), plain);
  std::vector<std::string> aged = Utf8(SatelliteBoxLines(s, set, set.Epoch + 15.3L));
  ASSERT_EQ(aged.size(), plain.size() + 1);
  EXPECT_EQ(aged.back(), " устаревшие элементы: 15.3 сут");
  set.MeanMotion = 2.00563087L;  // a navigation satellite: 60 days
  EXPECT_EQ(Utf8(SatelliteBoxLines(s, set, set.Epoch + 15.3L)).size(), plain.size());
}

TEST(PlaceObjectBox, BesideTheCursorOrMovedIn) {
  const PixelRect area{4, 796, 20, 580};
  // 3 lines, 10 characters, h 14 and w 8: 14 x 4 + 7 = 63 high, 88 wide, 10 pixels off the cursor.
  EXPECT_EQ(PlaceObjectBox(3, 10, 100, 100, 14, 8, area), (PixelRect{110, 198, 110, 173}));
  // Near the right edge: to the cursor's left (width + 10 back).
  EXPECT_EQ(PlaceObjectBox(3, 10, 750, 100, 14, 8, area), (PixelRect{662, 750, 110, 173}));
  // Near the bottom: moved up in steps of 5 until 5 pixels clear of it, then 20 back when also near the right.
  const PixelRect low = PlaceObjectBox(3, 10, 750, 560, 14, 8, area);
  EXPECT_LE(low.bottom, area.bottom - 5);
  EXPECT_GT(low.bottom, area.bottom - 10);
  EXPECT_EQ((570 - low.top) % 5, 0);
  EXPECT_EQ(low.left, 760 - 88 - 20);
}

TEST(ChartView, WindowDefaults) {
  const ChartView view;
  EXPECT_EQ(view.lastMouseX, -100);
  EXPECT_TRUE(view.skipFirstPaint);
  EXPECT_FALSE(view.closing);
  EXPECT_FALSE(view.bandActive);
  EXPECT_TRUE(view.ctrlPressArmed);
}

TEST(ChartInfoAt, NearestDrawnObjectWithinAFewPixels) {
  CatalogueState catalogue;
  EphemerisState ephemeris;
  auto elements = std::make_unique<ElementListState>();
  auto session = std::make_unique<Session>();
  ChartView view;
  view.layout.chartArea = {4, 796, 20, 580};
  ChartSources sources{catalogue, ephemeris, *elements};
  ChartObjectList& list = session->chartObjects;
  ChartObject hidden = Body(5, "Юпитер", 6e8L, 1, 0);
  hidden.x = 100;
  hidden.y = 100;
  hidden.drawn = false;  // out of the field: never shown
  AppendObject(list, hidden);
  ChartObject moon = Body(10, "Луна", 384400, 0.5f, 0);
  moon.x = 101;
  moon.y = 99;
  moon.drawn = true;
  AppendObject(list, moon);
  ChartObject sun = Body(11, "Солнце", 1.47e8L, 1, 0);
  sun.x = 100;
  sun.y = 100;
  sun.drawn = true;
  AppendObject(list, sun);

  // (This changed: the box came only within a pixel, for the first object in the list.)
  session->chosenIndex = ChartInfoAt(view, *session, sources, 100, 100);
  EXPECT_EQ(session->chosenIndex, 3);  // the Sun, right under the cursor, before the Moon a pixel away
  EXPECT_EQ(view.objectBox.rect.left, 110);
  EXPECT_EQ(view.objectBox.rect.top, 110);
  // Equally near both: the earlier in the list.
  session->chosenIndex = ChartInfoAt(view, *session, sources, 100, 99);
  EXPECT_EQ(session->chosenIndex, 2);
  EXPECT_EQ(Cp1251ToUtf8(view.objectBox.lines[0]), " Луна");
  // A few pixels off the mark still shows it: the Moon, 4 pixels to the right and 2 up.
  session->chosenIndex = ChartInfoAt(view, *session, sources, 105, 97);
  EXPECT_EQ(session->chosenIndex, 2);
  EXPECT_TRUE(view.objectBox.boxVisible);
  // Five pixels off both: nothing, and the box goes.
  session->chosenIndex = ChartInfoAt(view, *session, sources, 106, 100);
  EXPECT_FALSE(view.objectBox.boxVisible);
  EXPECT_TRUE(view.objectBox.lines.empty());
  EXPECT_EQ(session->chosenIndex, 0);
}

}  // namespace
}  // namespace zen
