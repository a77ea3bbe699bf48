// Shell sorts of the chart objects and the element list, and the chooser lines and memos.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <array>

#include "orbits/SatelliteLists.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

// The gap grows by h = 3h + 1 until it is no longer below n div 9, so the largest gap may itself
// pass a ninth of n. The list runs from the largest gap down and ends with 1, the pass that leaves
// the data fully sorted.
TEST(ShellGaps, KnuthSequenceBelowANinth) {
  // h = 1, 4, 13, 40, 121 ... while h < n div 9.
  EXPECT_EQ(ShellGaps(8), std::vector<int>{1});
  // 17 div 9 is 1 and 1 < 1 fails, so 17 is the last length with a single gap; 18 div 9 is 2,
  // which lets h step once to 4.
  EXPECT_EQ(ShellGaps(17), std::vector<int>{1});
  EXPECT_EQ(ShellGaps(18), (std::vector<int>{4, 1}));
  EXPECT_EQ(ShellGaps(100), (std::vector<int>{13, 4, 1}));
  // 23777 div 9 is 2641: 1093 is still below it, so h steps once more to 3280 and stops there.
  EXPECT_EQ(ShellGaps(23777), (std::vector<int>{3280, 1093, 364, 121, 40, 13, 4, 1}));
}

TEST(SortKeysDescending, LargestFirstTagsAlong) {
  std::array<long double, 6> keys = {3, 9, 1, 9, 5, 7};
  std::array<std::int32_t, 6> tags = {1, 2, 3, 4, 5, 6};
  SortKeysDescending(6, keys, tags);
  EXPECT_EQ(keys, (std::array<long double, 6>{9, 9, 7, 5, 3, 1}));
  // Equal keys are not exchanged: tag 2 stays before tag 4.
  EXPECT_EQ(tags, (std::array<std::int32_t, 6>{2, 4, 6, 5, 1, 3}));
  // Only the first n are touched.
  std::array<long double, 3> few = {1, 2, 3};
  std::array<std::int32_t, 3> fewTags = {1, 2, 3};
  // The count is 2 though the arrays hold three: key 3 would come first if the sort went by the
  // array size.
  SortKeysDescending(2, few, fewTags);
  EXPECT_EQ(few, (std::array<long double, 3>{2, 1, 3}));
}

// A chart list: two stars, two bodies, then satellites from firstSatelliteObject.
class ChartObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(1, '*', "", 40, 1);
    Add(2, '*', "", -5, 1);
    Add(10, 'P', std::string("Луна"_cp), -20, 384400);
    Add(11, 'P', std::string("Солнце"_cp), 15, 1.496e8L);
    // Set after the bodies and before the first satellite. Positions count from 1, so with four
    // objects in the list it becomes 5, and the sorts below start there.
    list.firstSatelliteObject = list.objectCount + 1;
    // name, elevation, distance; element-set numbers 1..5
    Add(1, 'S', "ISS", 30, 900);
    Add(2, 'S', "HST", -10, 2500);
    Add(3, 'S', "AJISAI", 5, 1800);
    Add(4, 'S', "GPS", -40, 25000);
    Add(5, 'S', "ISS DEB", 60, 500);
    // An 'S' object's number is its element set's number, counted from 1, so object k + 1 takes
    // its elements from index k of the three arrays below.
    ReplaceElementList(elements, std::vector<TElementSet>(5));
    const long double motion[] = {15.5, 15.1, 12.4, 2.0, 15.6};
    const long double ecc[] = {0.0005, 0.0003, 0.001, 0.01, 0.0002};
    const long double incl[] = {51.6, 28.5, 50.0, 55.0, 51.7};
    for (int k = 0; k < 5; ++k) {
      elements.ElementList[k].MeanMotion = motion[k];
      elements.ElementList[k].Eccentricity = ecc[k];
      elements.ElementList[k].Inclination = incl[k];
    }
  }
  void Add(int number, char kind, std::string name, long double elevation, long double distance) {
    ChartObject object;
    object.number = number;
    object.kind = kind;
    object.name = std::move(name);
    object.elevation = elevation;
    object.distance = distance;
    object.aboveHorizon = elevation > 0;
    AppendObject(list, object);
  }
  // Returns the names in chooser order, without the five characters that precede each one; substr
  // throws if a line is shorter than that. The list is const here, so grouping by visibility
  // reorders only the returned lines.
  std::vector<std::string> Names(bool visibility) const {
    std::vector<std::string> names;
    for (const ChooserLine& line : ChartObjectLines(list, visibility)) names.push_back(line.text.substr(5));
    return names;
  }
  ChartObjectList list;
  ElementListState elements;
};

TEST_F(ChartObjects, AlphabetSortsOnlyTheSatellites) {
  SortObjectsByName(list, list.firstSatelliteObject);
  EXPECT_EQ(Names(false), (std::vector<std::string>{std::string("Луна"_cp), std::string("Солнце"_cp), "AJISAI",
                                                    "GPS", "HST", "ISS", "ISS DEB"}));
  // The stars keep their places and are never listed.
  EXPECT_EQ(list.objects[0].kind, '*');
  // A line's number is the object's position in the chart list, not its own number: Луна is object
  // 10 but stands third, after the two stars.
  EXPECT_EQ(ChartObjectLines(list, false).front().number, 3);
}

TEST_F(ChartObjects, VisibilityPutsTheObjectsAboveTheHorizonFirst) {
  SortObjectsByName(list, list.firstSatelliteObject);
  // Each group keeps the list's order: the Sun, then the satellites by name, and the same again
  // below the horizon.
  EXPECT_EQ(Names(true), (std::vector<std::string>{std::string("Солнце"_cp), "AJISAI", "ISS", "ISS DEB",
                                                   std::string("Луна"_cp), "GPS", "HST"}));
}

TEST_F(ChartObjects, DistanceElevationAndElementOrders) {
  // Each sort here starts from the order the previous one left. The two bodies stay in front, so
  // index 2 is the first satellite.
  SortObjectsByPlace(list, 'r', list.firstSatelliteObject);
  EXPECT_EQ(Names(false).at(2), "ISS DEB");  // nearest satellite first
  EXPECT_EQ(Names(false).back(), "GPS");
  SortObjectsByPlace(list, 'h', list.firstSatelliteObject);
  EXPECT_EQ(Names(false), (std::vector<std::string>{std::string("Луна"_cp), std::string("Солнце"_cp), "GPS",
                                                    "HST", "AJISAI", "ISS", "ISS DEB"}));
  // The satellites are no longer in element-set order, so the mean motion has to be found through
  // each object's number.
  SortObjectsByElement(list, elements, 'n', list.firstSatelliteObject);
  EXPECT_EQ(Names(false).at(2), "GPS");
  EXPECT_EQ(Names(false).back(), "ISS DEB");
  SortObjectsByElement(list, elements, 'e', list.firstSatelliteObject);
  // Eccentricities 0.0002 and 0.0003 would both round to 0 as whole numbers; this order needs keys
  // fine enough to tell them apart.
  EXPECT_EQ(Names(false).at(2), "ISS DEB");
  SortObjectsByElement(list, elements, 'i', list.firstSatelliteObject);
  EXPECT_EQ(Names(false).at(2), "HST");
  // ISS at 51.6 degrees comes before ISS DEB at 51.7, the reverse of the eccentricity order before
  // it, so the keys resolve tenths of a degree too.
  EXPECT_EQ(Names(true), (std::vector<std::string>{std::string("Солнце"_cp), "AJISAI", "ISS", "ISS DEB",
                                                   std::string("Луна"_cp), "HST", "GPS"}));
}

TEST_F(ChartObjects, FarObjectsKeyAtTheBound) {
  // Subtracting 1 turns the position into an index. The list is still unsorted, so this slot holds
  // ISS.
  list.objects[static_cast<std::size_t>(list.firstSatelliteObject - 1)].distance = 5e6;  // ISS beyond 2,147,483 km
  SortObjectsByPlace(list, 'r', list.firstSatelliteObject);
  // 5e6 km is 5e9 m, past the 32-bit limit; held at the bound, the key still sorts after the
  // 25,000,000 m of GPS.
  EXPECT_EQ(Names(false).back(), "ISS");
  EXPECT_EQ(SortKey(1e300L), 2147483647);
  EXPECT_EQ(SortKey(2.5L), 2);  // halves to even
}

TEST_F(ChartObjects, MemoOfASatelliteAndOfABody) {
  SortObjectsByName(list, list.firstSatelliteObject);
  const auto lines = ChartObjectLines(list, false);
  // By name ISS is the sixth of seven lines, index 5. The caller passes the position and total
  // that the memo's first line prints.
  const ChooserMemo iss = ChartObjectMemo(list, &elements, lines[5], 6, 7);
  ASSERT_EQ(iss.lines.size(), 5u);
  EXPECT_EQ(iss.lines[0], Utf8ToCp1251("объект 6 из 7 объектов"));
  EXPECT_EQ(iss.lines[1], Utf8ToCp1251("     ISS     30.0°  над горизонтом"));
  EXPECT_EQ(iss.lines[2], Utf8ToCp1251("среднее движение  n = 15.500000"));
  EXPECT_EQ(iss.lines[3], Utf8ToCp1251("  эксцентриситет  e =  0.000500"));
  EXPECT_EQ(iss.lines[4], Utf8ToCp1251(" угол наклонения  i =   51.6000"));
  EXPECT_TRUE(iss.aboveHorizon);
  const ChooserMemo moon = ChartObjectMemo(list, &elements, lines[0], 1, 7);
  // A body has no element set, so its memo ends after the place line even though the element list
  // is passed.
  ASSERT_EQ(moon.lines.size(), 2u);
  EXPECT_EQ(moon.lines[1], Utf8ToCp1251("     Луна    -20.0°  под горизонтом"));
  EXPECT_FALSE(moon.aboveHorizon);
}

TEST(ElementSetSort, ByNameMovingWholeSets) {
  ElementListState elements;
  const char* names[] = {"ZARYA", "AQUA", "METEOR 1-29", "AQUA DEB", "LAGEOS"};
  ReplaceElementList(elements, std::vector<TElementSet>(5));
  for (int k = 0; k < 5; ++k) {
    elements.ElementList[k].Name = names[k];
    // The catalogue number records each set's starting place, so the check on ZARYA below shows
    // that the other fields moved with the name.
    elements.ElementList[k].CatalogueNumber = k + 1;
  }
  SortElementsByName(elements);
  const auto lines = ElementSetLines(elements);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "   AQUA");
  EXPECT_EQ(lines[1].text, "   AQUA DEB");  // a shorter name before a longer one with the same beginning
  EXPECT_EQ(elements.ElementList[4].Name, "ZARYA");
  EXPECT_EQ(elements.ElementList[4].CatalogueNumber, 1);
  const auto memo = ElementSetMemo(elements, lines[2], 3, 5);
  EXPECT_EQ(memo[0], "    ");
  EXPECT_EQ(memo[1], Utf8ToCp1251("объект 3 из 5 объектов"));
  EXPECT_EQ(memo[2], Utf8ToCp1251("название     LAGEOS"));
  EXPECT_EQ(memo.size(), 6u);
}

TEST(ElementSetSort, ChartEntriesFollowTheirSets) {
  // Twenty sets in reverse order (more than 9: several gaps of the sort), each chart entry naming its set.
  ElementListState elements;
  ChartObjectList chart;
  AppendObject(chart, {.number = 7, .kind = '*', .name = ""});   // a star keeps its number
  AppendObject(chart, {.number = 3, .kind = 'P', .name = "B"});  // so does a body
  ReplaceElementList(elements, std::vector<TElementSet>(20));
  for (int k = 0; k < 20; ++k) {
    char name[8];
    // Set k + 1 is named S(19 - k), so sorting takes set n to 21 - n. For 20 sets ShellGaps gives
    // 4 and 1.
    std::snprintf(name, sizeof name, "S%02d", 19 - k);
    elements.ElementList[static_cast<std::size_t>(k)].Name = name;
    AppendObject(chart, {.number = k + 1, .kind = 'S', .name = name});
  }
  const std::vector<int> moved = SortElementsByName(elements);
  // One entry more than there are sets: set numbers start at 1, so index 20 must exist.
  ASSERT_EQ(moved.size(), 21u);
  // Must follow the sort, using the table it returned. Until then the entry S19 still has number
  // 1, which now belongs to S00.
  RenumberChartSatellites(chart, moved);
  for (int k = 2; k < chart.objectCount; ++k) {
    const ChartObject& entry = chart.objects[static_cast<std::size_t>(k)];
    EXPECT_EQ(ElementAt(elements, entry.number).Name, entry.name);
  }
  // Renumbered as satellites, the star's 7 would become 14 and the body's 3 would become 18.
  EXPECT_EQ(chart.objects[0].number, 7);
  EXPECT_EQ(chart.objects[1].number, 3);
  EXPECT_EQ(ElementAt(elements, 1).Name, "S00");
}

}  // namespace
}  // namespace zen
