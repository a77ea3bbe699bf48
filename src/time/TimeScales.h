// Time scales (UTC, TT, TDB) and Greenwich sidereal time.
//
// The user works in UTC; UTC also serves as UT for the Earth's rotation (no UT1-UTC is applied anywhere).
#pragma once

#include <span>
#include <string>

namespace zen {

// One row of the TT-UTC table: from startMjd on, TT-UTC = value + (MJD - referenceMjd) * rate seconds.
struct TTMinusUtcRow {
  long double startMjd;
  long double value;         // s
  long double rate;          // s/day
  long double referenceMjd;
};

// The built-in TT-UTC table, 1960 to the last published leap second, in start order.
std::span<const TTMinusUtcRow> TTMinusUtcTable();

struct TTMoment {
  long double jd;          // JD(TT)
  long double correction;  // TT - UTC, days
};

// TT of a UTC moment. Before 1956 TT is taken equal to UTC; 1956-1959 interpolates a short Delta T table; from 1960
// the TT-UTC table (TAI-UTC + 32.184 s, with the 1960-1971 drift terms); after the last row TT-UTC stays at that
// row's value.
TTMoment UtcToTT(long double utcJD);

// TDB from TT with the one-term annual expression 0.001658 s sin(g + 0.0167 sin g).
long double TTToTDB(long double ttJD);

// Greenwich mean sidereal time (IAU 1982) of a UTC moment taken as UT1, radians in [0, 2pi).
long double GreenwichSiderealTime(long double utcJD);

// The four time texts of the chart header (Windows-1251).
struct ChartTimes {
  std::string date;      // "DD.MM.YYYY "
  std::string time;      // "hhhmmmss.sss"
  std::string julian;    // "юлианская дата " JD weekday
  std::string sidereal;  // "звёздное время " hh h mm m ss.sss s
};
ChartTimes ChartTimeTexts(long double utcJD);

}  // namespace zen
