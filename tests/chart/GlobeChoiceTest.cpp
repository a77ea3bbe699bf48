// The globe's satellites chosen on entering view 'W', and the random satellite of the ephemeris defaults.
#include "chart/GlobeChoice.h"

#include <gtest/gtest.h>

#include "shell/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

// An element list of n sets named S1..Sn and the chart entries a sky chart makes of them after two bodies.
struct Fixture {
  ElementListState elements;
  ChartObjectList list;
  explicit Fixture(int n) {
    std::vector<TElementSet> sets(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) sets[static_cast<std::size_t>(i)].Name = "S" + std::to_string(i + 1);
    ReplaceElementList(elements, sets, sets.size());
    AppendObject(list, {.number = 11, .kind = 'P', .name = "Sun"});
    AppendObject(list, {.number = 10, .kind = 'P', .name = "Moon"});
    list.firstSatelliteObject = 3;
    for (int i = 1; i <= n; ++i) AppendObject(list, {.number = i, .kind = 'S', .name = "S" + std::to_string(i)});
  }
};

const long double kMoment2018 = CalendarToJD(10, 1, 2018) + 0.75L;

TEST(ChooseGlobeSatellites, FirstEightOfFewerThan48) {
  Fixture f(47);
  Session s;
  s.currentMoment = kMoment2018;
  TElementSet chosen;
  std::mt19937 random(1);
  ChooseGlobeSatellites(s, s.globeSatellites, chosen, f.list, f.elements, random);
  ASSERT_EQ(s.globeSatelliteCount, 8);
  EXPECT_EQ(s.globeSatellites.count, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.globeSatellites.sets[static_cast<std::size_t>(i)].Name, "S" + std::to_string(i + 1));
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.timeStepIndex, 21);
  EXPECT_DOUBLE_EQ(static_cast<double>(s.timeStep), 10.0 / 1440);
  EXPECT_EQ(Cp1251ToUtf8(s.chosenName), "спутников: 8");

  // The choice leaves the last satellite loaded as the chosen object: entering again keeps that one alone.
  EXPECT_EQ(chosen.Name, "S8");
  ChooseGlobeSatellites(s, s.globeSatellites, chosen, f.list, f.elements, random);
  EXPECT_EQ(s.globeSatelliteCount, 1);

  Fixture three(3);
  Session fresh;
  fresh.currentMoment = kMoment2018;
  ChooseGlobeSatellites(fresh, fresh.globeSatellites, chosen, three.list, three.elements, random);
  EXPECT_EQ(fresh.globeSatelliteCount, 3);
  EXPECT_EQ(chosen.Name, "S3");
}

// From 48 sets on the eight are drawn at random: over a few seeds some choice is not the first eight, and every
// satellite drawn is one of the list's.
TEST(ChooseGlobeSatellites, RandomFrom48) {
  Fixture f(48);
  bool differs = false;
  for (unsigned seed = 1; seed <= 5; ++seed) {
    Session s;
    s.currentMoment = kMoment2018;
    TElementSet chosen;
    std::mt19937 random(seed);
    ChooseGlobeSatellites(s, s.globeSatellites, chosen, f.list, f.elements, random);
    ASSERT_EQ(s.globeSatelliteCount, 8);
    for (int i = 0; i < 8; ++i) {
      const std::string& name = s.globeSatellites.sets[static_cast<std::size_t>(i)].Name;
      const int k = std::stoi(name.substr(1));
      EXPECT_TRUE(k >= 1 && k <= 48) << name;
      if (name != "S" + std::to_string(i + 1)) differs = true;
    }
  }
  EXPECT_TRUE(differs);
}

TEST(ChooseGlobeSatellites, ChosenSatelliteAloneAndNoneBefore1957November) {
  Fixture f(10);
  Session s;
  s.currentMoment = kMoment2018;
  s.objectChosen = true;
  s.chosenKind = 'S';
  TElementSet chosen;
  chosen.Name = "CHOSEN";
  std::mt19937 random(1);
  ChooseGlobeSatellites(s, s.globeSatellites, chosen, f.list, f.elements, random);
  EXPECT_EQ(s.globeSatelliteCount, 1);
  EXPECT_EQ(s.globeSatellites.sets[0].Name, "CHOSEN");

  Session early;
  early.currentMoment = 2436147.0L;  // 1957 November 3, 12 h UT: not after it
  early.timeStepIndex = 18;
  ChooseGlobeSatellites(early, early.globeSatellites, chosen, f.list, f.elements, random);
  EXPECT_EQ(early.globeSatelliteCount, 0);
  EXPECT_FALSE(early.objectChosen);
  EXPECT_EQ(early.timeStepIndex, 18);
  EXPECT_EQ(Cp1251ToUtf8(early.chosenName), "спутников: 0");
}

// Without a sky chart drawn the chart list holds no satellite entries: the sets are taken from the element list
// in their order.
TEST(ChooseGlobeSatellites, WithoutChartEntries) {
  Fixture f(5);
  ChartObjectList empty;
  Session s;
  s.currentMoment = kMoment2018;
  TElementSet chosen;
  std::mt19937 random(1);
  ChooseGlobeSatellites(s, s.globeSatellites, chosen, empty, f.elements, random);
  ASSERT_EQ(s.globeSatelliteCount, 5);
  EXPECT_EQ(s.globeSatellites.sets[4].Name, "S5");
}

TEST(RandomSatellite, FromTheListOrTheDefault) {
  Fixture f(20);
  Session s;
  std::mt19937 random(3);
  const TElementSet set = RandomSatellite(s, f.list, f.elements, random);
  const int k = std::stoi(set.Name.substr(1));
  EXPECT_TRUE(k >= 1 && k <= 20);
  EXPECT_EQ(s.chosenIndex, f.list.firstSatelliteObject + k - 1);
  EXPECT_EQ(s.chosenKind, ' ');

  Fixture none(0);
  EXPECT_EQ(RandomSatellite(s, none.list, none.elements, random).Name, TElementSet{}.Name);
}

}  // namespace
}  // namespace zen
