#include "time/DateChoice.h"

#include <cctype>
#include <cstdlib>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

namespace {

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The digits from pos, count of them, as an integer; 0 when they are not all digits.
long IntegerField(const std::string& digits, std::size_t pos, std::size_t count) {
  if (pos >= digits.size()) return 0;
  const std::string field = digits.substr(pos, count);
  return AllDigits(field) ? std::strtol(field.c_str(), nullptr, 10) : 0;
}

// The digits from pos to the end, with a point put before the digit at offset pointAt; 0 when they do not read.
long double RealField(const std::string& digits, std::size_t pos, std::size_t pointAt) {
  if (pos >= digits.size()) return 0;
  const std::string field = digits.substr(pos);
  if (!AllDigits(field)) return 0;
  const std::string text =
      pointAt < field.size() ? field.substr(0, pointAt) + "." + field.substr(pointAt) : field;
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace

std::array<std::string, 3> DateFormatDigits(long double jd) {
  const CalendarDate date = JDToCalendar(jd);
  const SplitAngle hms = SplitSecondsHMS(date.secondsOfDay);
  const std::string ymd = IntToZeroStr(date.year, 4) + IntToZeroStr(date.month, 2);
  return {DeleteDots(ymd + IntToZeroStr(date.day, 2) + IntToZeroStr(hms.whole, 2) + IntToZeroStr(hms.minutes, 2) +
                     RealToZeroStr(hms.seconds, 6, 3)),
          DeleteDots(ymd + RealToZeroStr(date.day + date.secondsOfDay / 86400, 11, 8)),
          DeleteDots(RealToZeroStr(jd, 16, 8))};
}

long double ReadDateDigits(int format, const std::string& digits) {
  switch (format) {
    case 1: {
      const long year = IntegerField(digits, 0, 4), month = IntegerField(digits, 4, 2);
      const long day = IntegerField(digits, 6, 2), hours = IntegerField(digits, 8, 2);
      const long minutes = IntegerField(digits, 10, 2);
      const long double seconds = RealField(digits, 12, 2);
      return CalendarToJD(static_cast<std::int32_t>(day), static_cast<std::int32_t>(month),
                          static_cast<std::int32_t>(year)) +
             ((minutes + seconds / 60) / 60 + hours) / 24;
    }
    case 2: {
      const long year = IntegerField(digits, 0, 4), month = IntegerField(digits, 4, 2);
      return CalendarToJD(0, static_cast<std::int32_t>(month), static_cast<std::int32_t>(year)) +
             RealField(digits, 6, 2);
    }
    default: return RealField(digits, 0, 7);
  }
}

namespace {

// The day, month and year name a date of the calendar (not one past the month's end read as the next month's).
bool RealCalendarDate(long day, long month, long year) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const CalendarDate back = JDToCalendar(CalendarToJD(static_cast<std::int32_t>(day),
                                                      static_cast<std::int32_t>(month),
                                                      static_cast<std::int32_t>(year)));
  return back.day == day && back.month == month && back.year == year;
}

// The digits as the edit shows them: format 1 "YYYY MM DD  hh mm ss.sss", format 2 "YYYY MM DD.dddddddd".
std::string ShownDigits(int format, const std::string& d) {
  auto part = [&d](std::size_t pos, std::size_t count) { return pos < d.size() ? d.substr(pos, count) : ""; };
  if (format == 1)
    return part(0, 4) + " " + part(4, 2) + " " + part(6, 2) + "  " + part(8, 2) + " " + part(10, 2) + " " +
           part(12, 2) + "." + part(14, 3);
  return part(0, 4) + " " + part(4, 2) + " " + part(6, 2) + "." + part(8, 8);
}

// "DD.MM.YYYY" of a moment.
std::string DottedDate(long double jd) {
  const CalendarDate d = JDToCalendar(jd);
  return IntToZeroStr(d.day, 2) + "." + IntToZeroStr(d.month, 2) + "." + IntToZeroStr(d.year, 4);
}

}  // namespace

std::string DateDigitsProblem(int format, const std::string& digits) {
  bool good = true;
  if (format == 1) {
    const long year = IntegerField(digits, 0, 4), month = IntegerField(digits, 4, 2);
    const long day = IntegerField(digits, 6, 2), hours = IntegerField(digits, 8, 2);
    const long minutes = IntegerField(digits, 10, 2);
    const long double seconds = RealField(digits, 12, 2);
    good = RealCalendarDate(day, month, year) && hours < 24 && minutes < 60 && seconds < 60;
  } else if (format == 2) {
    const long year = IntegerField(digits, 0, 4), month = IntegerField(digits, 4, 2);
    const long double day = RealField(digits, 6, 2);
    good = day >= 1 && RealCalendarDate(static_cast<long>(day), month, year);
  }
  if (good) return {};
  return std::string("неверная дата: "_cp) + ShownDigits(format, digits);
}

std::string DateOutsideSpanMessage(long double spanStart, long double spanEnd) {
  if (!(spanEnd > spanStart + 2)) return std::string("нет файла планетных эфемерид: дата не выбирается"_cp);
  return std::string("дата вне интервала планетных эфемерид: от "_cp) + DottedDate(spanStart + 1) +
         std::string(" до "_cp) + DottedDate(spanEnd - 1);
}

bool DateInSpan(long double jd, long double spanStart, long double spanEnd) {
  return spanStart + 1 < jd && jd < spanEnd - 1;
}

void StartDateDialog(DateDialogState& state, long double currentMoment) {
  state.message.clear();
  state.awaitingConfirm = false;
  state.dateValid = false;
  state.chosenDate = currentMoment;
  state.format = 1;
  state.lime = false;
  state.digits = DateFormatDigits(state.chosenDate);
}

void PressDateSelect(DateDialogState& state, long double currentMoment, long double spanStart, long double spanEnd) {
  state.message.clear();
  if (state.awaitingConfirm) {
    if (state.dateValid) state.closed = true;
    else StartDateDialog(state, currentMoment);
    return;
  }
  const int format = state.format >= 1 && state.format <= 3 ? state.format : 1;
  const std::string& digits = state.digits[static_cast<std::size_t>(format - 1)];
  // An impossible date would otherwise be carried over into another (month 13 into the next year).
  if (std::string problem = DateDigitsProblem(format, digits); !problem.empty()) {
    StartDateDialog(state, currentMoment);
    state.message = std::move(problem);
    return;
  }
  const long double jd = ReadDateDigits(format, digits);
  if (DateInSpan(jd, spanStart, spanEnd)) {
    state.dateValid = true;
    state.chosenDate = jd;
    state.awaitingConfirm = true;
    state.digits = DateFormatDigits(jd);
    state.lime = true;
  } else {
    StartDateDialog(state, currentMoment);
    state.message = DateOutsideSpanMessage(spanStart, spanEnd);
  }
}

void PressDateCancel(DateDialogState& state, long double currentMoment) {
  state.awaitingConfirm = false;
  if (state.dateValid) StartDateDialog(state, currentMoment);
  else state.closed = true;
}

void ClickDateFormat(DateDialogState& state, int format) {
  state.format = format >= 1 && format <= 3 ? format : 1;
  state.lime = false;
  state.awaitingConfirm = false;
  state.digits = DateFormatDigits(state.chosenDate);
}

}  // namespace zen
