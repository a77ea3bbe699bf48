// zenivard-cli time, split-angle: calendar, time scales, sidereal time and the angle splitters.
#include "cli/CliCommon.h"
#include "time/Calendar.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

#include <iostream>

namespace zen::cli {
namespace {

// Prints one moment, or one angle, in many notations as named fields. RunTime parses the moment to
// a Julian date and hands that same value to the calendar, text and time scale functions, so the
// lines describe one instant. RunSplitAngle checks that its angle can be split, then formats both
// splits through SplitText. The two commands share no state, and bad input ends in a usage error
// before anything is printed.
int RunTime(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "MOMENT");
  const long double jd = ParseMoment(options.Positional()[0]);
  const CalendarDate date = JDToCalendar(jd);
  const TTMoment tt = UtcToTT(jd);
  const ChartTimes chart = ChartTimeTexts(jd);

  PrintField("jd", Fixed(jd, 9));
  PrintField("calendar", std::to_string(date.year) + ' ' + std::to_string(date.month) + ' ' +
                             std::to_string(date.day) + ' ' + Fixed(date.secondsOfDay, 6));
  PrintField("datetime", DateTimeText(jd));
  PrintField("dotted", DottedDateTimeText(jd));
  PrintField("date", DateText(jd));
  PrintField("time", TimeText(jd));
  PrintField("dayseconds", DateDaySecondsText(jd));
  PrintField("utcline", UtcDateTimeText(jd));
  PrintField("weekday", WeekdayName(jd));
  PrintField("summer", IsSummerTime(jd) ? "yes" : "no");
  // The correction is held in days; times 86400 it is printed in seconds.
  PrintField("tt-utc", Fixed(tt.correction * 86400, 6));
  PrintField("tt", Fixed(tt.jd, 9));
  // TDB is derived from TT, not from the UTC date, so it takes tt.jd.
  PrintField("tdb", Fixed(TTToTDB(tt.jd), 9));
  PrintField("gmst", Fixed(GreenwichSiderealTime(jd), 12));
  PrintField("chart-date", chart.date);
  PrintField("chart-time", chart.time);
  PrintField("chart-jd", chart.julian);
  PrintField("chart-sidereal", chart.sidereal);
  return 0;
}

std::string SplitText(const SplitAngle& s) {
  // The sign is a single char; without the string around it, adding ' ' would sum two character
  // codes as integers.
  return std::string(1, s.sign) + ' ' + std::to_string(s.whole) + ' ' + std::to_string(s.minutes) + ' ' +
         Fixed(s.seconds, 6);
}

int RunSplitAngle(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(1, "RADIANS");
  const long double radians = ParseNumber(options.Positional()[0], "angle");
  // This must come before the splits, whose whole part has to fit the text.
  if (!SplittableAngle(radians))
    throw UsageError("bad angle '" + options.Positional()[0] + "': more degrees than a text can hold");
  PrintField("dms", SplitText(SplitAngleDMS(radians)));
  PrintField("hms", SplitText(SplitAngleHMS(radians)));
  return 0;
}

const CliCommand timeCommand("time", "MOMENT",
                             "calendar date, date texts, TT, TDB and Greenwich sidereal time of a moment", RunTime);
const CliCommand splitAngleCommand("split-angle", "RADIANS",
                                   "an angle split into degrees/hours, minutes and seconds", RunSplitAngle);

}  // namespace
}  // namespace zen::cli
