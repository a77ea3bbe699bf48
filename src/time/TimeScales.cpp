#include "time/TimeScales.h"

#include <array>
#include <cmath>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

constexpr long double kMjdOffset = 2400000.5L;
constexpr long double kSecondsPerDay = 86400;
constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;

// TAI-UTC + 32.184 s, as published by the IERS / USNO. The 1960-1971 rows carry the drift of the rubber-second era;
// on 1968-02-01 TAI-UTC stepped down by 0.1 s (4.2131700 s + drift). A leap second is added at the end of the day
// before a row's start, so each row starts on the first day of the new value (1999-01-01 is MJD 51179). To add a
// leap second, append a row.
constexpr std::array<TTMinusUtcRow, 42> kTTMinusUtc = {{
    {36934, 33.601818L, 0.001296L, 37300},   // 1960-01-01
    {37300, 33.606818L, 0.001296L, 37300},   // 1961-01-01
    {37512, 33.556818L, 0.001296L, 37300},   // 1961-08-01
    {37665, 34.029858L, 0.0011232L, 37665},  // 1962-01-01
    {38334, 34.129858L, 0.0011232L, 37665},  // 1963-11-01
    {38395, 35.42413L, 0.001296L, 38761},    // 1964-01-01
    {38486, 35.52413L, 0.001296L, 38761},    // 1964-04-01
    {38639, 35.62413L, 0.001296L, 38761},    // 1964-09-01
    {38761, 35.72413L, 0.001296L, 38761},    // 1965-01-01
    {38820, 35.82413L, 0.001296L, 38761},    // 1965-03-01
    {38942, 35.92413L, 0.001296L, 38761},    // 1965-07-01
    {39004, 36.02413L, 0.001296L, 38761},    // 1965-09-01
    {39126, 36.49717L, 0.002592L, 39126},    // 1966-01-01
    {39887, 36.39717L, 0.002592L, 39126},    // 1968-02-01
    {41317, 42.184L, 0, 0},                  // 1972-01-01
    {41499, 43.184L, 0, 0},                  // 1972-07-01
    {41683, 44.184L, 0, 0},                  // 1973-01-01
    {42048, 45.184L, 0, 0},                  // 1974-01-01
    {42413, 46.184L, 0, 0},                  // 1975-01-01
    {42778, 47.184L, 0, 0},                  // 1976-01-01
    {43144, 48.184L, 0, 0},                  // 1977-01-01
    {43509, 49.184L, 0, 0},                  // 1978-01-01
    {43874, 50.184L, 0, 0},                  // 1979-01-01
    {44239, 51.184L, 0, 0},                  // 1980-01-01
    {44786, 52.184L, 0, 0},                  // 1981-07-01
    {45151, 53.184L, 0, 0},                  // 1982-07-01
    {45516, 54.184L, 0, 0},                  // 1983-07-01
    {46247, 55.184L, 0, 0},                  // 1985-07-01
    {47161, 56.184L, 0, 0},                  // 1988-01-01
    {47892, 57.184L, 0, 0},                  // 1990-01-01
    {48257, 58.184L, 0, 0},                  // 1991-01-01
    {48804, 59.184L, 0, 0},                  // 1992-07-01
    {49169, 60.184L, 0, 0},                  // 1993-07-01
    {49534, 61.184L, 0, 0},                  // 1994-07-01
    {50083, 62.184L, 0, 0},                  // 1996-01-01
    {50630, 63.184L, 0, 0},                  // 1997-07-01
    {51179, 64.184L, 0, 0},                  // 1999-01-01
    {53736, 65.184L, 0, 0},                  // 2006-01-01
    {54832, 66.184L, 0, 0},                  // 2009-01-01
    {56109, 67.184L, 0, 0},                  // 2012-07-01
    {57204, 68.184L, 0, 0},                  // 2015-07-01
    {57754, 69.184L, 0, 0},                  // 2017-01-01
}};

// Delta T 1956-1959, linearly interpolated up to the first row of the table (1960-01-01).
struct DeltaTPoint {
  long double mjd;
  long double seconds;
};
constexpr std::array<DeltaTPoint, 7> kDeltaT1956 = {{
    {35473, 31.34L},  // 1956-01-01
    {35747, 31.56L},  // 1956-10-01
    {36112, 32.0L},   // 1957-10-01
    {36477, 32.52L},  // 1958-10-01
    {36842, 33.0L},   // 1959-10-01
    {37208, 33.45L},  // 1960-10-01
    {37665, 33.99L},  // 1962-01-01
}};

long double TTMinusUtcSeconds(long double mjd) {
  const TTMinusUtcRow* row = &kTTMinusUtc.front();
  for (const TTMinusUtcRow& r : kTTMinusUtc) {
    if (r.startMjd > mjd) break;
    row = &r;
  }
  return row->value + (mjd - row->referenceMjd) * row->rate;
}

long double DeltaT1956Seconds(long double mjd) {
  for (std::size_t i = 0; i + 1 < kDeltaT1956.size(); ++i) {
    const DeltaTPoint& a = kDeltaT1956[i];
    const DeltaTPoint& b = kDeltaT1956[i + 1];
    if (a.mjd <= mjd && mjd < b.mjd) return a.seconds + (b.seconds - a.seconds) * (mjd - a.mjd) / (b.mjd - a.mjd);
  }
  return 0;
}

}  // namespace

std::span<const TTMinusUtcRow> TTMinusUtcTable() { return kTTMinusUtc; }

TTMoment UtcToTT(long double utcJD) {
  const long double mjd = utcJD - kMjdOffset;
  long double seconds = 0;
  if (mjd >= kTTMinusUtc.front().startMjd)
    seconds = TTMinusUtcSeconds(mjd);
  else if (mjd >= kDeltaT1956.front().mjd)
    seconds = DeltaT1956Seconds(mjd);
  const long double correction = seconds / kSecondsPerDay;
  return {utcJD + correction, correction};
}

long double TTToTDB(long double ttJD) {
  constexpr long double kDegree = 0.017453292519943295769L;
  const long double t = (ttJD - 2451545) / 36525;
  const long double g = (357.528L + 35999.05L * t) * kDegree;
  return ttJD + 0.001658L * std::sin(g + 0.0167L * std::sin(g)) / kSecondsPerDay;
}

long double GreenwichSiderealTime(long double utcJD) {
  const long double j0 = std::trunc(utcJD) + 0.5L;
  const long double t = (j0 - 2451545) / 36525;
  const long double theta0 =
      1.753368559233266L +
      t * (628.3319706888409L + t * (6.770713944903336e-6L - t * 4.508767234318685e-10L));
  const long double rate = 1.002737909350795L + t * (5.900575455674703e-11L - t * 5.893984333409384e-15L);
  const long double theta = theta0 + (utcJD - j0) * rate * kTwoPi;
  long double result = theta - kTwoPi * std::trunc(theta / kTwoPi);
  if (result < 0) result += kTwoPi;
  return result;
}

ChartTimes ChartTimeTexts(long double utcJD) {
  const CalendarDate d = JDToCalendar(utcJD);
  const SplitAngle t = SplitSecondsHMS(d.secondsOfDay);
  const SplitAngle s = SplitAngleHMS(GreenwichSiderealTime(utcJD));
  ChartTimes texts;
  texts.date = IntToZeroStr(d.day, 2) + '.' + IntToZeroStr(d.month, 2) + '.' + IntToZeroStr(d.year, 4) + ' ';
  texts.time = IntToZeroStr(t.whole, 2) + 'h' + IntToZeroStr(t.minutes, 2) + 'm' + RealToZeroStr(t.seconds, 5, 2) + 's';
  texts.julian = std::string("юлианская дата "_cp) + RealToText(utcJD, 10, 2) + ' ' + std::string(WeekdayName(utcJD));
  texts.sidereal = std::string("звёздное время "_cp) + IntToZeroStr(s.whole, 2) + 'h' + IntToZeroStr(s.minutes, 2) +
                   'm' + RealToZeroStr(s.seconds, 6, 3).substr(0, 6) + 's';
  return texts;
}

}  // namespace zen
