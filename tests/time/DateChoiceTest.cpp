// The date dialog's formats, span check and two-press acceptance.
#include <gtest/gtest.h>

#include <cstdio>

#include "time/Calendar.h"
#include "time/DateChoice.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

// A span like that of the generated ephemeris file (1950 to 2050), and a moment inside it.
constexpr long double kSpanStart = 2433264.5L, kSpanEnd = 2469808.5L;
// 2026 December 19, 12 h UT: JD 2461394.0 (Meeus ch. 7: JD 2451545.0 is 2000 January 1.5, plus 9848 days).
constexpr long double kMoment = 2461394.0L;

TEST(DateFormats, DigitsOfAMoment) {
  const auto digits = DateFormatDigits(kMoment + (5 * 60 + 6.25L) / 86400);  // 12:05:06.250
  EXPECT_EQ(digits[0], "20261219120506250");
  EXPECT_EQ(digits[1], "2026121950354456");
  EXPECT_EQ(digits[2], "246139400354456");
  for (int f = 0; f < 3; ++f) EXPECT_EQ(digits[static_cast<std::size_t>(f)].size(),
                                         static_cast<std::size_t>(kDateFormatDigits[static_cast<std::size_t>(f)]));
}

TEST(DateFormats, ReadingTheThreeFormats) {
  // Format 1: 2026 12 19 12 05 06.250. Tolerance: 1e-9 day is 0.1 ms, far below the millisecond typed.
  EXPECT_NEAR(static_cast<double>(ReadDateDigits(1, "20261219120506250") - kMoment),
              static_cast<double>((5 * 60 + 6.25L) / 86400), 1e-9);
  // Format 2, day 19.5 of December 2026: CalendarToJD(0, 12, 2026) + 19.5, day 0 being November 30.
  EXPECT_EQ(ReadDateDigits(2, "2026121950000000"), CalendarToJD(0, 12, 2026) + 19.5L);
  EXPECT_EQ(CalendarToJD(0, 12, 2026), CalendarToJD(30, 11, 2026));
  EXPECT_NEAR(static_cast<double>(ReadDateDigits(2, "2026121950000000")), static_cast<double>(kMoment), 1e-9);
  // Format 3: the point goes before the eighth digit.
  EXPECT_NEAR(static_cast<double>(ReadDateDigits(3, "246139412500000")), 2461394.125, 1e-9);
  // The three texts of one moment read back to it (to the 8 decimals of the shortest).
  const auto digits = DateFormatDigits(kMoment + 0.3L);
  for (int f = 1; f <= 3; ++f)
    EXPECT_NEAR(static_cast<double>(ReadDateDigits(f, digits[static_cast<std::size_t>(f - 1)]) - kMoment), 0.3,
                1e-8)
        << f;
}

TEST(DateFormats, UnreadableFieldCountsAsZero) {
  // Hours not typed: 12 h is lost, the rest reads.
  EXPECT_NEAR(static_cast<double>(ReadDateDigits(1, "20261219__0000000")), static_cast<double>(kMoment - 0.5L),
              1e-9);
  EXPECT_EQ(ReadDateDigits(3, "24613_412500000"), 0);
}

TEST(DateSpan, OneDayInsideEachEnd) {
  EXPECT_FALSE(DateInSpan(kSpanStart + 1, kSpanStart, kSpanEnd));
  EXPECT_TRUE(DateInSpan(kSpanStart + 1.001L, kSpanStart, kSpanEnd));
  EXPECT_FALSE(DateInSpan(kSpanEnd - 1, kSpanStart, kSpanEnd));
  EXPECT_TRUE(DateInSpan(kSpanEnd - 1.001L, kSpanStart, kSpanEnd));
  // No ephemeris open: both bounds 0, nothing is accepted.
  EXPECT_FALSE(DateInSpan(kMoment, 0, 0));
}

TEST(DateDialog, ValidDateNeedsTwoPresses) {
  DateDialogState state;
  StartDateDialog(state, kMoment);
  EXPECT_EQ(state.chosenDate, kMoment);
  ClickDateFormat(state, 3);
  state.digits[2] = "246200050000000";  // JD 2462000.5
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_TRUE(state.dateValid);
  EXPECT_TRUE(state.awaitingConfirm);
  EXPECT_TRUE(state.lime);
  EXPECT_FALSE(state.closed);
  EXPECT_EQ(state.chosenDate, 2462000.5L);
  // All three refilled from the new date, 2028 August 17 0 h (JD 2451544.5 is 2000 January 1 0 h, plus 10456 days).
  EXPECT_EQ(state.digits[0], "20280817000000000");
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_TRUE(state.closed);
  EXPECT_TRUE(state.dateValid);
}

TEST(DateDialog, DateOutsideTheSpanStartsOver) {
  DateDialogState state;
  StartDateDialog(state, kMoment);
  state.digits[0] = "21000101000000000";
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_FALSE(state.dateValid);
  EXPECT_FALSE(state.awaitingConfirm);
  EXPECT_FALSE(state.closed);
  EXPECT_EQ(state.chosenDate, kMoment);
  EXPECT_EQ(state.digits, DateFormatDigits(kMoment));
  // Without an ephemeris nothing is accepted; only "отмена" closes.
  PressDateSelect(state, kMoment, 0, 0);
  EXPECT_FALSE(state.dateValid);
  PressDateCancel(state, kMoment);
  EXPECT_TRUE(state.closed);
  EXPECT_FALSE(state.dateValid);
}

TEST(DateDialog, AnImpossibleCalendarDateIsRefusedWithTheWrongDateMessage) {
  struct Case {
    int format;
    const char* digits;
    const char* shown;  // empty: a real date
  };
  const Case cases[] = {
      {1, "20181345259999000", "2018 13 45  25 99 99.000"},  // would read as 2019-02-15 02:40:39
      {1, "20180230120000000", "2018 02 30  12 00 00.000"},
      {1, "20180101240000000", "2018 01 01  24 00 00.000"},
      {1, "20180101236000000", "2018 01 01  23 60 00.000"},
      {1, "20180101235960000", "2018 01 01  23 59 60.000"},
      {1, "20160229235959999", ""},  // a leap day
      {1, "20181231235959999", ""},
      {2, "2018023150000000", "2018 02 31.50000000"},
      {2, "2018020050000000", "2018 02 00.50000000"},
      {2, "2018022899999999", ""},
      {3, "245812925000000", ""},
  };
  for (const Case& c : cases) {
    const std::string problem = DateDigitsProblem(c.format, c.digits);
    if (*c.shown == 0) {
      EXPECT_EQ(problem, "") << c.digits;
      continue;
    }
    EXPECT_EQ(Cp1251ToUtf8(problem), std::string("неверная дата: ") + c.shown) << c.digits;
    DateDialogState state;
    StartDateDialog(state, kMoment);
    state.format = c.format;
    state.digits[static_cast<std::size_t>(c.format - 1)] = c.digits;
    PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
    EXPECT_FALSE(state.dateValid) << c.digits;
    EXPECT_EQ(state.chosenDate, kMoment);
    EXPECT_EQ(state.message, problem);
  }
}

TEST(DateDialog, ADateOutsideTheSpanSaysWhichDatesMayBeChosen) {
  DateDialogState state;
  StartDateDialog(state, kMoment);
  state.digits[0] = "19000101000000000";
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_FALSE(state.dateValid);
  // One day inside each end of the span.
  const long double first = kSpanStart + 1, last = kSpanEnd - 1;
  EXPECT_EQ(Cp1251ToUtf8(state.message).rfind("дата вне интервала планетных эфемерид: от ", 0), 0u);
  const CalendarDate a = JDToCalendar(first), b = JDToCalendar(last);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%02d.%02d.%04d до %02d.%02d.%04d", a.day, a.month, a.year, b.day,
                b.month, b.year);
  EXPECT_NE(Cp1251ToUtf8(state.message).find(expected), std::string::npos) << Cp1251ToUtf8(state.message);
  // An accepted date clears the message; no file open says so.
  state.digits[0] = "20180110180000000";
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_TRUE(state.dateValid);
  EXPECT_EQ(state.message, "");
  DateDialogState none;
  StartDateDialog(none, kMoment);
  PressDateSelect(none, kMoment, 0, 0);
  EXPECT_EQ(Cp1251ToUtf8(none.message), "нет файла планетных эфемерид: дата не выбирается");
}

TEST(DateDialog, CancelAfterAcceptanceResetsThenCloses) {
  DateDialogState state;
  StartDateDialog(state, kMoment);
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);  // the moment itself, accepted
  ASSERT_TRUE(state.dateValid);
  PressDateCancel(state, kMoment);
  EXPECT_FALSE(state.closed);
  EXPECT_FALSE(state.dateValid);
  EXPECT_FALSE(state.lime);
  PressDateCancel(state, kMoment);
  EXPECT_TRUE(state.closed);
  EXPECT_FALSE(state.dateValid);
}

TEST(DateDialog, ClickingAFormatDropsTheConfirmation) {
  DateDialogState state;
  StartDateDialog(state, kMoment);
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  ClickDateFormat(state, 2);
  EXPECT_FALSE(state.awaitingConfirm);
  EXPECT_FALSE(state.lime);
  EXPECT_EQ(state.format, 2);
  // The next press reads format 2 again instead of closing.
  PressDateSelect(state, kMoment, kSpanStart, kSpanEnd);
  EXPECT_FALSE(state.closed);
  EXPECT_TRUE(state.awaitingConfirm);
}

}  // namespace
}  // namespace zen
