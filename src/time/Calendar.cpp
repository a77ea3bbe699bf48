#include "time/Calendar.h"

#include <array>
#include <cmath>

#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {
namespace {

constexpr long double kMondayMidnightJD = 2442411.5;
constexpr long double kSundayMidnightJD = 2442410.5;

bool EarlierThanGregorianReform(std::int32_t day, std::int32_t month, std::int32_t year) {
  if (year != 1582) return year < 1582;
  if (month != 10) return month < 10;
  return day < 15;
}

// Splits the time of day of jd; the time is not carried into the date.
SplitAngle TimeOfDay(long double jd) { return SplitSecondsHMS(JDToCalendar(jd).secondsOfDay); }

std::string HoursMinutesSeconds(const SplitAngle& t, std::string_view afterHours, std::string_view afterMinutes) {
  std::string text = IntToZeroStr(t.whole, 2);
  text += afterHours;
  text += IntToZeroStr(t.minutes, 2);
  text += afterMinutes;
  text += RealToZeroStr(t.seconds, 6, 3);
  return text;
}

long double LastSundayMidnight(std::int32_t month, std::int32_t year) {
  const long double last = CalendarToJD(31, month, year);
  return last - std::fmod(last - kSundayMidnightJD, 7.0L);
}

}  // namespace

long double CalendarToJD(std::int32_t day, std::int32_t month, std::int32_t year) {
  long double y = year;
  long double m = month;
  if (month < 3) {
    y = year - 1;
    m = month + 12;
  }
  long double b = 0;
  if (!EarlierThanGregorianReform(day, month, year)) {
    const long double a = std::trunc(y / 100);
    b = 2 - a + std::trunc(a / 4);
  }
  const long double yearDays = y <= 0 ? std::trunc(365.25L * y - 0.75L) : std::trunc(365.25L * y);
  return std::trunc(30.6001L * (m + 1)) + day + 1720994.5L + b + yearDays;
}

CalendarDate JDToCalendar(long double jd) {
  // Beyond some 270 million years the year no longer fits its 32 bits; such a moment (or no number) is held at
  // the nearest end, so that the conversion stays defined. The moments of the program's texts are far inside.
  constexpr long double kLimit = 1e11L;
  if (!(jd > -kLimit)) jd = std::isnan(jd) ? 0 : -kLimit;
  if (jd > kLimit) jd = kLimit;
  const long double z = std::trunc(jd + 0.5L);
  const long double f = jd + 0.5L - z;
  long double a = z;
  if (z > 2299160) {
    const long double alpha = std::trunc((z - 1867216.25L) / 36524.25L);
    a = z + 1 + alpha - std::trunc(alpha / 4);
  }
  const long double b = a + 1524;
  const long double c = std::trunc((b - 122.1L) / 365.25L);
  const long double d = std::trunc(365.25L * c);
  const long double e = std::trunc((b - d) / 30.6001L);
  CalendarDate date;
  date.day = static_cast<std::int32_t>(b - d - std::trunc(30.6001L * e));
  date.month = static_cast<std::int32_t>(e < 14 ? e - 1 : e - 13);
  date.year = static_cast<std::int32_t>(date.month < 3 ? c - 4715 : c - 4716);
  date.secondsOfDay = 86400 * f;
  return date;
}

std::string DateTimeText(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return IntToZeroStr(d.year, 4) + ' ' + IntToZeroStr(d.month, 2) + ' ' + IntToZeroStr(d.day, 2) + "  " +
         HoursMinutesSeconds(SplitSecondsHMS(d.secondsOfDay), " ", " ");
}

std::string DateText(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return IntToZeroStr(d.day, 2) + "  " + IntToZeroStr(d.month, 2) + "  " + IntToZeroStr(d.year, 4);
}

std::string TimeText(long double jd) { return HoursMinutesSeconds(TimeOfDay(jd), "  ", "  "); }

std::string DateDaySecondsText(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return IntToZeroStr(d.year, 4) + ' ' + IntToZeroStr(d.month, 2) + ' ' + IntToZeroStr(d.day, 2) + ' ' +
         RealToZeroStr(d.secondsOfDay, 7, 1);
}

std::string UtcDateTimeText(long double jd) { return "  " + DateTimeText(jd) + "  date in UTC"; }

std::string DottedDateTimeText(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return ' ' + IntToZeroStr(d.day, 2) + '.' + IntToZeroStr(d.month, 2) + '.' + IntToZeroStr(d.year, 4) + "  " +
         HoursMinutesSeconds(SplitSecondsHMS(d.secondsOfDay), "h", "m") + 's';
}

std::string_view WeekdayName(long double jd) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "понедельник"_cp, "вторник"_cp, "среда"_cp, "четверг"_cp, "пятница"_cp, "суббота"_cp, "воскресенье"_cp};
  const long double a = jd - kMondayMidnightJD + 1e-8L;
  const long double n = a >= 0 ? std::trunc(a) : std::trunc(a - 1);
  long double index = std::fmod(n, 7.0L);
  if (index < 0) index += 7;
  return kNames[static_cast<std::size_t>(index)];
}

bool IsSummerTime(long double jd) {
  const std::int32_t year = JDToCalendar(jd).year;
  if (year <= 1980) return false;
  return LastSundayMidnight(3, year) < jd && jd < LastSundayMidnight(10, year);
}

}  // namespace zen
