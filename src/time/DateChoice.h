// The date dialog's arithmetic: the three digit formats of a moment, their reading, the ephemeris-span check and
// the two-press acceptance, apart from the window that shows them.
#pragma once

#include <array>
#include <string>

namespace zen {

// Digits each format holds: format 1 year, month, day, hours, minutes, seconds with 3 decimals; format 2 year,
// month, day with 8 decimals; format 3 the Julian date with 8 decimals.
inline constexpr std::array<int, 3> kDateFormatDigits = {17, 16, 15};

// The digit strings of a moment in the three formats (index 0 is format 1).
//   jd  UTC Julian date
// Format 1: IntToZeroStr of year (4), month, day, hours, minutes (2 each) and RealToZeroStr(seconds, 6, 3);
// format 2: year, month and RealToZeroStr(day + seconds/86400, 11, 8); format 3: RealToZeroStr(jd, 16, 8); the
// points removed.
std::array<std::string, 3> DateFormatDigits(long double jd);

// The Julian date the digits of a format give.
//   format  1, 2 or 3
//   digits  as the field holds them; a field that does not read as a number counts as 0
// Format 1: CalendarToJD(day, month, year) + ((minutes + seconds/60)/60 + hours)/24; format 2:
// CalendarToJD(0, month, year) + the decimal day; format 3: the digits with a point before the eighth.
long double ReadDateDigits(int format, const std::string& digits);

// DateDigitsProblem: why the digits of a format name no moment (Windows-1251), or "" when they do: format 1 needs
// a month 1..12, a day of that month, hours below 24, minutes and seconds below 60; format 2 a month 1..12 and a
// day from 1 to the month's end. The message is the ephemeris dialog's for a wrong date: "неверная дата: " and the
// text as shown.
std::string DateDigitsProblem(int format, const std::string& digits);

// The message for a date outside the span: the first and last dates that may be chosen.
std::string DateOutsideSpanMessage(long double spanStart, long double spanEnd);

// True when start + 1 < jd < end - 1 (the span of the planetary ephemeris, Julian dates; both 0 when no file is
// open, so that nothing is accepted then).
bool DateInSpan(long double jd, long double spanStart, long double spanEnd);

// The dialog's state between events.
struct DateDialogState {
  long double chosenDate = 0;  // UTC Julian date
  bool dateValid = false;      // a typed date has been accepted: the dialog's result
  bool awaitingConfirm = false;  // the accepted date is shown and the next "выбрать" closes the dialog
  int format = 1;              // the checked radio button
  bool lime = false;           // the edits show an accepted date
  std::array<std::string, 3> digits;  // what the three edits hold
  bool closed = false;         // the dialog is to close
  std::string message;         // why the last "выбрать" refused the typed date (Windows-1251); "" otherwise
};

// Activation (and every start over): not valid, not awaiting, chosenDate := currentMoment, format 1, yellow
// edits filled from it.
void StartDateDialog(DateDialogState& state, long double currentMoment);

// "выбрать". Before a date is accepted it reads the checked format's digits (state.digits): a date inside the span
// is accepted (valid, awaiting confirmation, all edits refilled from it, lime); any other starts over, with the
// reason in message (an impossible calendar date, or the span's limits). When
// awaiting confirmation, a valid date closes the dialog; otherwise it starts over.
void PressDateSelect(DateDialogState& state, long double currentMoment, long double spanStart, long double spanEnd);

// "отмена": after an accepted date the dialog starts over and stays open; otherwise it closes with no date.
void PressDateCancel(DateDialogState& state, long double currentMoment);

// A click on a radio button or an edit of a format (1..3): that format checked, edits yellow, no confirmation
// awaited, the edits refilled from chosenDate.
void ClickDateFormat(DateDialogState& state, int format);

}  // namespace zen
