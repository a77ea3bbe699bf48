// The site-and-objects dialog's report and slots.
#include "ephemeris/SatMap.h"

#include <gtest/gtest.h>

#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

// Checks the slot bookkeeping and the text report for a handful of satellites kept in fixed slots.
// The slot tests fill a dialog state from the satellites, change it through clicks and choices,
// then compact the satellites by the ticks left. The report tests place satellites by Earth-fixed
// vectors around an observer at the pole and compare the lines produced. Every slot gets a name
// here, even those past the count, so a slot shown as free must be judged by the count.
GlobeSatellites Slots(int count) {
  GlobeSatellites g;
  g.count = count;
  for (int i = 0; i < kGlobeSatelliteSlots; ++i) g.sets[static_cast<std::size_t>(i)].Name = "SAT" + std::to_string(i + 1);
  return g;
}

// "выбрать" with slots 2 and 5 ticked: the former slot 2 becomes slot 1 and the former slot 5 slot 2.
TEST(CompactGlobeSlots, TickedSlotsMoveToTheFront) {
  GlobeSatellites g = Slots(6);
  SatMapSlots slots = FillSatMapSlots(g);
  // Clicks take slot numbers from 1, while the arrays are indexed from 0: slot 5 is sets[4].
  for (int k = 1; k <= 6; ++k) SatMapCheckBoxClicked(slots, k, k == 2 || k == 5);
  EXPECT_EQ(CompactGlobeSlots(g, slots), 2);
  EXPECT_EQ(g.count, 2);
  EXPECT_EQ(g.sets[0].Name, "SAT2");
  EXPECT_EQ(g.sets[1].Name, "SAT5");
}

TEST(SatMapSlots, FillTickAndFreeSlots) {
  GlobeSatellites g = Slots(2);
  SatMapSlots slots = FillSatMapSlots(g);
  EXPECT_EQ(slots.edit[0], "SAT1");
  EXPECT_TRUE(slots.ticked[1]);
  EXPECT_FALSE(slots.ticked[2]);
  EXPECT_EQ(Cp1251ToUtf8(slots.edit[2]), "свободное место");
  // Ticking a free slot leaves it cleared.
  SatMapCheckBoxClicked(slots, 3, true);
  EXPECT_FALSE(slots.ticked[2]);
  EXPECT_EQ(Cp1251ToUtf8(slots.caption[2]), "исключить");
  // Clearing a used slot frees its edit.
  SatMapCheckBoxClicked(slots, 1, false);
  EXPECT_EQ(Cp1251ToUtf8(slots.edit[0]), "свободное место");
  // A set picked for slot 4 fills it.
  TElementSet set;
  set.Name = "NEW";
  SatMapSlotChosen(slots, g, 4, set);
  EXPECT_TRUE(slots.ticked[3]);
  EXPECT_EQ(Cp1251ToUtf8(slots.caption[3]), "включить");
  // Slot 1 was cleared, leaving slots 2 and 4. Slot 4 lies past the old count of 2, so compaction
  // has to look at the ticks beyond that count.
  EXPECT_EQ(CompactGlobeSlots(g, slots), 2);
  EXPECT_EQ(g.sets[0].Name, "SAT2");
  EXPECT_EQ(g.sets[1].Name, "NEW");
  // Out-of-range slot numbers change nothing.
  SatMapCheckBoxClicked(slots, 9, true);
  SatMapSlotChosen(slots, g, 0, set);
}

// At latitude 90 the zenith is the +z axis, so the sign of z puts a satellite on the axis overhead
// or underfoot. The padded note shows that its spaces survive into the report.
const GlobePickedPoint kPoint{"Pole", 90, 0, std::string("  ночь  "_cp)};

TEST(SatMapReportLines, ObjectsBelowTheHorizon) {
  GlobeSatellites g = Slots(1);
  g.earthFixed[0] = {0, 0, -7000};  // under the south pole
  const std::vector<std::string> lines = SatMapReportLines(kPoint, CalendarToJD(10, 1, 2018) + 0.75L, g, {});
  std::vector<std::string> utf;
  for (const std::string& l : lines) utf.push_back(Cp1251ToUtf8(l));
  const std::vector<std::string> expected = {"  ", " Pole", "    0.00   долгота", "   90.00    широта",
                                             "    ночь  ", "  ", " момент наблюдений",
                                             Cp1251ToUtf8(DottedDateTimeText(CalendarToJD(10, 1, 2018) + 0.75L)),
                                             "  ", "  объекты ниже линии горизонта", "  "};
  EXPECT_EQ(utf, expected);
}

TEST(SatMapReportLines, BlocksOfTheObjectsAbove) {
  GlobeSatellites g = Slots(3);
  g.earthFixed[0] = {0, 0, 7000};   // above the pole: 90 degrees up
  g.earthFixed[1] = {0, 0, -7000};  // below
  // The pole is about 6357 km from the centre, so this is some 43 km up and 1000 km sideways:
  // roughly 2.5 degrees high, enough to be listed.
  g.earthFixed[2] = {1000, 0, 6400};
  g.illumination = {1, 0, 2};
  g.sets[0].DesignatorCode = 9806701;
  g.sets[0].MeanMotion = 15.5L;
  g.sets[0].Eccentricity = 0.0003646L;
  g.sets[0].Inclination = 51.6424L;
  std::array<long double, kGlobeSatelliteSlots> heights{};
  // The distance printed is this value, not one derived from the position, which would give about
  // 643 km.
  heights[0] = 621.86L;
  const std::vector<std::string> lines = SatMapReportLines(kPoint, 2458129.25L, g, heights);
  ASSERT_GE(lines.size(), 27u);
  EXPECT_EQ(Cp1251ToUtf8(lines[9]), "  2 - число объектов выше горизонта");
  EXPECT_EQ(Cp1251ToUtf8(lines[11]), "  9806701   SAT1");
  EXPECT_EQ(Cp1251ToUtf8(lines[12]), "  полутень");
  EXPECT_EQ(Cp1251ToUtf8(lines[13]), "   90.000  угол высоты в градусах");
  EXPECT_EQ(Cp1251ToUtf8(lines[14]), "     621.860  расстояние в километрах");
  EXPECT_EQ(Cp1251ToUtf8(lines[15]), "  15.500000  среднее движение");
  EXPECT_EQ(Cp1251ToUtf8(lines[16]), "  0.0003646  эксцентриситет");
  EXPECT_EQ(Cp1251ToUtf8(lines[17]), "   51.64240  угол наклонения");
  EXPECT_EQ(Cp1251ToUtf8(lines[19]), "  1100001   SAT3");
  EXPECT_EQ(Cp1251ToUtf8(lines[20]), "  тень Земли");
  // Eleven lines come before the first block, and each of the two blocks advances by eight (11 to
  // 19): 11 + 2 x 8 = 27.
  EXPECT_EQ(lines.size(), 27u);
}

}  // namespace
}  // namespace zen
