// Calendar dates, Julian dates and the standard date and time texts.
//
// A moment is a Julian date in long double, UTC unless said otherwise; the day begins at JD ending in .5.
// The Julian calendar is used before 1582 October 15, the Gregorian calendar from that day on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct CalendarDate {
  std::int32_t day = 1;
  std::int32_t month = 1;
  std::int32_t year = 2000;
  long double secondsOfDay = 0;  // [0, 86400)
};

// JD of 0 h of the calendar date (Meeus, Astronomical Algorithms, ch. 7).
long double CalendarToJD(std::int32_t day, std::int32_t month, std::int32_t year);

// The span of moments the date texts can hold: years -4712 to 9999.
inline constexpr long double kFirstTextMoment = 0;
inline constexpr long double kLastTextMoment = 5373484.5L;
inline bool IsTextMoment(long double jd) { return jd >= kFirstTextMoment && jd <= kLastTextMoment; }

// Calendar date and seconds of the day of a JD (Meeus, ch. 7). A JD beyond +-1e11 (or NaN) is taken as the
// nearest of those ends (0 for NaN): callers that take moments from the user keep them to IsTextMoment.
CalendarDate JDToCalendar(long double jd);

// "YYYY MM DD  hh mm ss.sss"
std::string DateTimeText(long double jd);
// "DD  MM  YYYY"
std::string DateText(long double jd);
// "hh  mm  ss.sss"
std::string TimeText(long double jd);
// "YYYY MM DD sssss.s"
std::string DateDaySecondsText(long double jd);
// "  " + DateTimeText + "  date in UTC"
std::string UtcDateTimeText(long double jd);
// " DD.MM.YYYY  hhhmmmss.sss s" with the unit letters h, m, s
std::string DottedDateTimeText(long double jd);

// Russian weekday name (Windows-1251) of the date of jd.
std::string_view WeekdayName(long double jd);

// True strictly between 0 h of the last Sunday of March and 0 h of the last Sunday of October of the year of jd;
// always false for 1980 and earlier.
bool IsSummerTime(long double jd);

}  // namespace zen
