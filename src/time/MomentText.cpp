#include "time/MomentText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "time/Calendar.h"

namespace zen {
namespace {

using UsageError = MomentTextError;

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text);
  quoted.push_back('\'');
  return quoted;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digits(std::string_view s) {
  int value = 0;
  for (char c : s) value = value * 10 + (c - '0');
  return value;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  const bool leap = year < 1582 ? year % 4 == 0 : (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
  return leap ? 29 : 28;
}

constexpr const char* kIsoShape = ": expected YYYY-MM-DDTHH:MM[:SS[.fff]][Z|+HH:MM|-HH:MM]";

// "YYYY-MM-DD[THH:MM[:SS[.fff]][zone]]", a blank allowed for the "T" and the zone a "Z" (UTC, as the program
// prints its moments) or an offset from UTC "+HH:MM"/"-HH:MM", which is taken off; nullopt when the text does not
// have that shape at all.
std::optional<long double> ParseIsoMoment(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view y = text.substr(0, 4), mo = text.substr(5, 2), d = text.substr(8, 2);
  if (!AllDigits(y) || !AllDigits(mo) || !AllDigits(d)) return std::nullopt;
  const int year = Digits(y), month = Digits(mo), day = Digits(d);
  const std::string bad = "bad moment " + Quoted(text);
  if (month < 1 || month > 12) throw UsageError(bad + ": month " + std::string(mo) + " is not 01-12");
  if (day < 1 || day > DaysInMonth(month, year))
    throw UsageError(bad + ": day " + std::string(d) + " does not exist in that month");
  if (year == 1582 && month == 10 && day > 4 && day < 15)
    throw UsageError(bad + ": 1582-10-05 to 1582-10-14 do not exist (calendar reform)");
  long double seconds = 0;
  if (text.size() > 10) {
    std::string_view rest = text.substr(10);
    if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) {
      rest.remove_suffix(1);
    } else if (rest.size() >= 6 + 6 && (rest[rest.size() - 6] == '+' || rest[rest.size() - 6] == '-')) {
      const std::string_view zone = rest.substr(rest.size() - 6);
      if (zone[3] != ':' || !AllDigits(zone.substr(1, 2)) || !AllDigits(zone.substr(4, 2)))
        throw UsageError(bad + kIsoShape);
      const int zoneHours = Digits(zone.substr(1, 2)), zoneMinutes = Digits(zone.substr(4, 2));
      if (zoneHours > 23 || zoneMinutes > 59) throw UsageError(bad + ": offset from UTC out of range");
      seconds -= (zone[0] == '-' ? -1 : 1) * (zoneHours * 3600.0L + zoneMinutes * 60.0L);
      rest.remove_suffix(6);
    }
    const bool separator = !rest.empty() && (rest[0] == 'T' || rest[0] == 't' || rest[0] == ' ');
    if (rest.size() < 6 || !separator || rest[3] != ':' || !AllDigits(rest.substr(1, 2)) ||
        !AllDigits(rest.substr(4, 2)))
      throw UsageError(bad + kIsoShape);
    const int hour = Digits(rest.substr(1, 2)), minute = Digits(rest.substr(4, 2));
    long double second = 0;
    if (rest.size() > 6) {
      const std::string_view sec = rest.substr(7);
      const auto dot = sec.find('.');
      const std::string_view whole = sec.substr(0, dot);
      const std::string_view fraction = dot == std::string_view::npos ? std::string_view{} : sec.substr(dot + 1);
      if (rest[6] != ':' || whole.size() != 2 || !AllDigits(whole) ||
          (dot != std::string_view::npos && !AllDigits(fraction)))
        throw UsageError(bad + kIsoShape);
      second = std::strtold(std::string(sec).c_str(), nullptr);
    }
    if (hour > 23 || minute > 59 || second >= 60)
      throw UsageError(bad + ": time of day out of range");
    seconds += hour * 3600.0L + minute * 60.0L + second;
  }
  return CalendarToJD(day, month, year) + seconds / 86400;
}

// A Julian date: a finite decimal number, nothing else.
long double ParseJulianDate(std::string_view text) {
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long double value = s.empty() ? 0 : std::strtold(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value) || errno == ERANGE ||
      s.find_first_of("xXpPiInN") != std::string::npos)
    throw UsageError("bad moment " + Quoted(text) + ": not a decimal number");
  return value;
}

}  // namespace

long double ClockMoment() {
  using namespace std::chrono;
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return 2440587.5L + static_cast<long double>(since) / 86400e6L;
}

long double ParseMomentText(std::string_view text) {
  if (text == "now") return ClockMoment();
  if (auto iso = ParseIsoMoment(text)) return *iso;
  const long double jd = ParseJulianDate(text);
  // Years -4712 to 9999: beyond that no date text of the program has room.
  if (jd < 0 || jd > 5373484.5L)
    throw UsageError("bad moment " + Quoted(text) + ": Julian date out of range 0 to 5373484.5");
  return jd;
}

}  // namespace zen
