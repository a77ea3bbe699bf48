// The step and field lists of the list chooser.
#include <gtest/gtest.h>

#include "shell/ChoiceList.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

TEST(StepList, ThirtyEntriesWithTheirTextsAndValues) {
  ChoiceList list;
  BuildStepList(list);
  ASSERT_EQ(list.choiceCount, 30);
  // Expected texts and values: the published step table, values in days.
  struct Row {
    int position;
    const char* utf8;
    long double days;
  };
  const Row rows[] = {
      {1, "10 лет", 3652.5L},         {2, " 5 лет", 1826.25L},      {4, " 1 год", 365.25L},
      {5, " 6 месяцев", 183},         {8, " 1 месяц", 30},          {13, " 1 день", 1},
      {14, "12 часов", 0.5L},         {16, " 3 часа", 3.0L / 24},   {18, " 1 час", 1.0L / 24},
      {19, "30 минут", 30.0L / 1440}, {21, "10 минут", 10.0L / 1440}, {23, " 2 минуты", 2.0L / 1440},
      {25, "30 секунд", 30.0L / 86400}, {26, "10 секунд", 10.0L / 86400}, {29, " 1 секунда", 1.0L / 86400},
      {30, "0.1 секунды ", 0.1L / 86400},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    EXPECT_EQ(list[row.position].text, Utf8ToCp1251(row.utf8));
    // Computed in extended precision as count * unit; a few ulps of long double at most.
    EXPECT_NEAR(static_cast<double>(list[row.position].value / row.days), 1.0, 1e-17);
  }
  // The steps decrease strictly from 10 years to a tenth of a second.
  for (int k = 2; k <= 30; ++k) EXPECT_LT(list[k].value, list[k - 1].value) << k;
  // The fixed positions the commands set name the right entries.
  EXPECT_EQ(list[kHourStepIndex].value, kHourStep);
  EXPECT_EQ(list[kTenSecondsStepIndex].value, kTenSecondsStep);
  EXPECT_EQ(list[kTenMinutesStepIndex].value, kTenMinutesStep);
  // The chooser shows three more blanks before each text.
  EXPECT_EQ(ChooserLines(list).at(29), Utf8ToCp1251("   0.1 секунды "));
}

TEST(FieldList, BrightListOnAFourByThreeBox) {
  ChoiceList list;
  BuildFieldList(list, true, 400, 300);
  ASSERT_EQ(list.choiceCount, 12);
  EXPECT_EQ(list[1].value, 15.0L);
  EXPECT_EQ(list[12].value, 1.25L);
  // Full sizes 2 v * 4/3 by 2 v: 40 x 30 degrees for v = 15, 3°20' x 2°30' for v = 1.25.
  EXPECT_EQ(list[1].text, Utf8ToCp1251("   40°00'  x  30°00'"));
  EXPECT_EQ(list[12].text, Utf8ToCp1251("   3°20'  x  2°30'"));
  EXPECT_EQ(ChooserLines(list).front(), Utf8ToCp1251("      40°00'  x  30°00'"));
}

TEST(FieldList, DeepCatalogueNarrowFields) {
  ChoiceList list;
  BuildFieldList(list, false, 400, 300);
  ASSERT_EQ(list.choiceCount, 12);
  EXPECT_EQ(list[1].value, 1.5L);
  EXPECT_EQ(list[12].value, 0.125L);
  EXPECT_EQ(list[1].text, Utf8ToCp1251("   4°00'  x  3°00'"));
  // 0.125 degrees of half-height: full height 15', full width 20' (19'59.99" rolls over to 20').
  EXPECT_EQ(list[12].text, Utf8ToCp1251("   0°20'  x  0°15'"));
}

TEST(FieldList, FollowsTheChartProportions) {
  ChoiceList square, wide;
  BuildFieldList(square, true, 300, 300);
  BuildFieldList(wide, true, 600, 300);
  EXPECT_EQ(square[1].text, Utf8ToCp1251("   30°00'  x  30°00'"));
  EXPECT_EQ(wide[1].text, Utf8ToCp1251("   60°00'  x  30°00'"));
  EXPECT_EQ(square[1].value, wide[1].value);
  // A degenerate plot box gives a square field rather than a division by zero.
  ChoiceList flat;
  BuildFieldList(flat, true, 300, 0);
  EXPECT_EQ(flat[1].text, square[1].text);
}

}  // namespace
}  // namespace zen
