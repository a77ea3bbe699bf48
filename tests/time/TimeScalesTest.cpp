// Time scales and sidereal time against ERFA: eraDat (TAI-UTC) + 32.184 s for TT-UTC from 1972, eraGmst82 with
// UT1 taken as UTC for mean sidereal time, eraDtdb for the size of TDB-TT.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

long double Seconds(const TTMoment& tt) { return tt.correction * 86400; }

TEST(TimeScales, TableEdges) {
  const long double minute = 1.0L / 1440;
  EXPECT_EQ(UtcToTT(CalendarToJD(1, 1, 1956) - minute).correction, 0);
  EXPECT_EQ(UtcToTT(CalendarToJD(1, 1, 1956) - minute).jd, CalendarToJD(1, 1, 1956) - minute);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 1956)))), 31.34, 1e-9);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 1972)))), 42.184, 1e-12);
  // One instant before 1972 the 1968 drift row holds: 36.39717 + (41317 - 39126) * 0.002592 s (TAI-UTC
  // 4.2131700 s from 1968-02-01 in the published table).
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 1972) - 1e-9L))), 42.076242, 1e-8);
  // 1998 ended with a leap second: 63.184 s through 1998-12-31, 64.184 s from 1999-01-01 (MJD 51179).
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(31, 12, 1998) + 0.5L))), 63.184, 1e-12);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 1999)))), 64.184, 1e-12);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 2006)))), 65.184, 1e-12);
  // The leap seconds after 2006: the last one was at the end of 2016.
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(31, 12, 2016) + 0.99L))), 68.184, 1e-12);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 2017)))), 69.184, 1e-12);
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 1, 2030)))), 69.184, 1e-12);
  const TTMoment tt = UtcToTT(2461000.25L);
  EXPECT_EQ(tt.jd, 2461000.25L + tt.correction);
}

TEST(TimeScales, TTMinusUtcAgreesWithErfaFrom1960) {
  // Every 5 days from 1960 (the first UTC, with its drift rows) to 2026, and both sides of every step of the table.
  std::vector<long double> moments;
  for (long double jd = CalendarToJD(1, 1, 1960); jd < CalendarToJD(1, 12, 2026); jd += 5) moments.push_back(jd + 0.3L);
  for (const TTMinusUtcRow& row : TTMinusUtcTable()) {
    moments.push_back(row.startMjd + 2400000.5L);
    if (&row != &TTMinusUtcTable().front()) moments.push_back(row.startMjd + 2400000.5L - 1e-6L);
  }
  for (long double jd : moments) {
    int y, m, d;
    double fd, dat;
    ASSERT_EQ(eraJd2cal(static_cast<double>(jd), 0, &y, &m, &d, &fd), 0);
    ASSERT_GE(eraDat(y, m, d, fd, &dat), 0);
    EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(jd))), dat + 32.184, 1e-9) << y << "-" << m << "-" << d;
  }
}

TEST(TimeScales, TTMinusUtcAtTheRowsOfTheEarlyUtc) {
  // The 1960-1962 rows of the published table: TAI-UTC = v + (MJD - 37300) * 0.001296 s from 1960-01-01
  // (1.4178180 s), 1961-01-01 (1.4228180 s) and 1961-08-01 (1.3728180 s, a 0.05 s step back), then
  // 1.8458580 + (MJD - 37665) * 0.0011232 s from 1962-01-01. ERFA's eraDat states the same; the values at the row
  // starts and half-way through are written out and checked against it.
  struct Case {
    int day, month, year;
    double fraction, ttMinusUtc;
  };
  const Case cases[] = {
      {1, 1, 1960, 0, 32.184 + 1.4178180 + (36934 - 37300) * 0.001296},
      {1, 7, 1960, 0.5, 32.184 + 1.4178180 + (37116.5 - 37300) * 0.001296},
      {31, 12, 1960, 0.999, 32.184 + 1.4178180 + (37299.999 - 37300) * 0.001296},
      {1, 1, 1961, 0, 32.184 + 1.4228180},
      {1, 8, 1961, 0, 32.184 + 1.3728180 + (37512 - 37300) * 0.001296},
      {31, 12, 1961, 0.75, 32.184 + 1.3728180 + (37664.75 - 37300) * 0.001296},
      {1, 1, 1962, 0, 32.184 + 1.8458580},
  };
  for (const Case& c : cases) {
    const long double jd = CalendarToJD(c.day, c.month, c.year) + c.fraction;
    double dat;
    ASSERT_EQ(eraDat(c.year, c.month, c.day, c.fraction, &dat), 0);
    EXPECT_NEAR(dat + 32.184, c.ttMinusUtc, 1e-9) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(jd))), dat + 32.184, 1e-4) << c.year << "-" << c.month;
  }
  // Before 1960 the short Delta T table still holds (ERFA has no UTC there).
  EXPECT_NEAR(static_cast<double>(Seconds(UtcToTT(CalendarToJD(1, 10, 1959)))), 33.0, 1e-9);
}

TEST(TimeScales, SiderealTimeAgreesWithErfaGmst82) {
  // Published check values first: GMST at J2000.0 and at 0 h of 2000-01-01.
  EXPECT_NEAR(static_cast<double>(GreenwichSiderealTime(2451545.0L)), 4.8949612128, 1e-10);
  EXPECT_NEAR(static_cast<double>(GreenwichSiderealTime(2451544.5L)), 1.7447671633, 1e-10);
  // A spread of moments from 1960 to 2060 at odd fractions of the day. The two expressions differ only by the
  // second-order terms of the Taylor step over at most half a day (~1e-15 rad); 1e-12 rad leaves room for ERFA's
  // double arithmetic.
  for (int k = 0; k <= 400; ++k) {
    const long double jd = 2436934.5L + k * 91.3125L + 0.123456789L * (k % 7);
    const double whole = std::floor(static_cast<double>(jd));
    const double fraction = static_cast<double>(jd - whole);
    const double reference = eraGmst82(whole, fraction);
    double difference = static_cast<double>(GreenwichSiderealTime(jd)) - reference;
    difference -= 2 * M_PI * std::round(difference / (2 * M_PI));
    EXPECT_NEAR(difference, 0, 1e-12) << static_cast<double>(jd);
    const long double theta = GreenwichSiderealTime(jd);
    EXPECT_GE(theta, 0);
    EXPECT_LT(theta, 2 * 3.141592653589793238462643383279502884L);
  }
}

TEST(TimeScales, TdbStaysWithinItsAnnualTerm) {
  // eraDtdb (the full Fairhead-Bretagnon series, geocentre) bounds the one-term expression: its largest neglected
  // terms are tens of microseconds.
  for (int k = 0; k < 300; ++k) {
    const long double tt = 2436934.5L + k * 121.7L;
    const long double shift = (TTToTDB(tt) - tt) * 86400;
    EXPECT_LE(std::fabs(shift), 0.00166L);
    const double reference = eraDtdb(static_cast<double>(tt), 0, 0, 0, 0, 0);
    EXPECT_NEAR(static_cast<double>(shift), reference, 5e-5) << static_cast<double>(tt);
  }
}

TEST(TimeScales, ChartTimeTexts) {
  const ChartTimes t = ChartTimeTexts(2451545.0L);
  EXPECT_EQ(t.date, "01.01.2000 ");
  EXPECT_EQ(t.time, "12h00m00.00s");
  EXPECT_EQ(t.julian, std::string("юлианская дата 2451545.00 суббота"_cp));
  // 18.6973745583 h = 18 h 41 min 50.548 s
  EXPECT_EQ(t.sidereal, std::string("звёздное время 18h41m50.548s"_cp));

  // A sidereal time just under 24 h reads 24h00m00.000s. Search a moment whose GMST lies within 0.0003 s of 24 h.
  long double jd = 2451544.5L + (2 * 3.141592653589793238462643383279502884L - 1.7447671633L) /
                                     (2 * 3.141592653589793238462643383279502884L * 1.00273790935L);
  for (int i = 0; i < 3; ++i) {
    long double theta = GreenwichSiderealTime(jd);
    if (theta < 1) theta += 2 * 3.141592653589793238462643383279502884L;
    jd -= (theta - 2 * 3.141592653589793238462643383279502884L + 1e-8L) /
          (2 * 3.141592653589793238462643383279502884L * 1.00273790935L);
  }
  EXPECT_EQ(ChartTimeTexts(jd).sidereal, std::string("звёздное время 24h00m00.000s"_cp));
}

}  // namespace
}  // namespace zen
