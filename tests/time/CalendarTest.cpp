// Calendar and Julian dates against published dates (Meeus, Astronomical Algorithms, 2nd ed., ch. 7) and, for the
// Gregorian era, against ERFA's eraCal2jd / eraJd2cal.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <limits>

#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

TEST(Calendar, PublishedJulianDates) {
  struct Case {
    int day, month, year;
    long double jd;
  } cases[] = {
      {1, 1, 2000, 2451544.5L},   {15, 10, 1582, 2299160.5L}, {4, 10, 1582, 2299159.5L},
      {27, 1, 1987, 2446822.5L},  {27, 1, 1988, 2447187.5L},  {1, 1, 1900, 2415020.5L},
      {1, 1, 1600, 2305447.5L},   {31, 12, 1600, 2305812.5L}, {10, 4, 837, 2026871.5L},
      {12, 7, -1000, 1356000.5L}, {29, 2, -1000, 1355866.5L}, {17, 8, -1001, 1355670.5L},
      {1, 1, -4712, -0.5L},       {4, 10, 1957, 2436115.5L},  {27, 1, 333, 1842712.5L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarToJD(c.day, c.month, c.year), c.jd) << c.year << "-" << c.month << "-" << c.day;
    const CalendarDate d = JDToCalendar(c.jd);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.secondsOfDay, 0);
  }
  const CalendarDate noon = JDToCalendar(2451545.0L);
  EXPECT_EQ(noon.day, 1);
  EXPECT_EQ(noon.secondsOfDay, 43200);
}

TEST(Calendar, GregorianDatesAgreeWithErfa) {
  // Every 37th day from 1583 to 2100: ERFA's proleptic Gregorian conversion is the reference after the reform.
  for (long double jd = 2299500.5L; jd < 2488434.5L; jd += 37) {
    int y, m, d;
    double fd;
    ASSERT_EQ(eraJd2cal(static_cast<double>(jd), 0.3, &y, &m, &d, &fd), 0);
    const CalendarDate date = JDToCalendar(jd + 0.3L);
    EXPECT_EQ(date.year, y);
    EXPECT_EQ(date.month, m);
    EXPECT_EQ(date.day, d);
    EXPECT_NEAR(static_cast<double>(date.secondsOfDay), fd * 86400, 1e-6);
    double mjd0, mjd;
    ASSERT_EQ(eraCal2jd(y, m, d, &mjd0, &mjd), 0);
    EXPECT_EQ(CalendarToJD(d, m, y), static_cast<long double>(mjd0) + mjd);
  }
}

TEST(Calendar, TextsOfAMoment) {
  const long double jd = CalendarToJD(19, 12, 2026) + 45005.125L / 86400;
  EXPECT_EQ(DateTimeText(jd), "2026 12 19  12 30 05.125");
  EXPECT_EQ(DottedDateTimeText(jd), " 19.12.2026  12h30m05.125s");
  EXPECT_EQ(DateText(jd), "19  12  2026");
  EXPECT_EQ(TimeText(jd), "12  30  05.125");
  EXPECT_EQ(DateDaySecondsText(jd), "2026 12 19 45005.1");
  EXPECT_EQ(UtcDateTimeText(jd), "  2026 12 19  12 30 05.125  date in UTC");

  // The time of day is not carried into the date.
  const long double lastInstant = CalendarToJD(19, 12, 2026) + 86399.9996L / 86400;
  EXPECT_EQ(DateTimeText(lastInstant), "2026 12 19  24 00 00.000");
  EXPECT_EQ(DateText(lastInstant), "19  12  2026");
}

TEST(Calendar, Weekdays) {
  EXPECT_EQ(WeekdayName(2451544.5L), "суббота"_cp);  // 2000-01-01 was a Saturday
  EXPECT_EQ(WeekdayName(CalendarToJD(21, 12, 2026)), "понедельник"_cp);
  EXPECT_EQ(WeekdayName(CalendarToJD(20, 12, 2026) + 0.99L), "воскресенье"_cp);
  EXPECT_EQ(WeekdayName(CalendarToJD(4, 10, 1582)), "четверг"_cp);  // the last Julian day was a Thursday
}

TEST(Calendar, SummerTime) {
  // 2026: the last Sundays of March and October are the 29th and the 25th.
  const long double march = CalendarToJD(29, 3, 2026), october = CalendarToJD(25, 10, 2026);
  EXPECT_FALSE(IsSummerTime(march));
  EXPECT_TRUE(IsSummerTime(march + 1.0L / 86400));
  EXPECT_TRUE(IsSummerTime(october - 1.0L / 86400));
  EXPECT_FALSE(IsSummerTime(october));
  EXPECT_FALSE(IsSummerTime(CalendarToJD(1, 7, 1980)));
  EXPECT_TRUE(IsSummerTime(CalendarToJD(1, 7, 1981)));
}

TEST(Calendar, MomentsBeyondAYearAreHeldAtTheEnds) {
  // An epoch day of 99999999999999 from an element file once reached this conversion as is.
  const CalendarDate end = JDToCalendar(1e11L);
  EXPECT_GT(end.year, 270000000);
  for (const long double jd : {99999999999999.0L, 1e300L, std::numeric_limits<long double>::infinity()}) {
    const CalendarDate d = JDToCalendar(jd);
    EXPECT_EQ(d.year, end.year) << jd;
    EXPECT_EQ(d.month, end.month) << jd;
    EXPECT_EQ(d.day, end.day) << jd;
  }
  EXPECT_EQ(JDToCalendar(-1e300L).year, JDToCalendar(-1e11L).year);
  EXPECT_LT(JDToCalendar(-1e11L).year, -270000000);
  EXPECT_EQ(JDToCalendar(std::numeric_limits<long double>::quiet_NaN()).year, JDToCalendar(0).year);
  EXPECT_TRUE(IsTextMoment(5373484.5L));
  EXPECT_FALSE(IsTextMoment(5373484.6L));
  EXPECT_FALSE(IsTextMoment(-0.1L));
}

}  // namespace
}  // namespace zen
