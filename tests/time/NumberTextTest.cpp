// Fixed-width number texts and the angle splitters. Expected texts are the worked examples and edge cases of the
// field definitions (Pascal Str(x:w:d) semantics, zero-filling, the 59.999 roll-over).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "time/NumberText.h"

namespace zen {
namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;

TEST(NumberText, IntegerFieldsAreZeroFilledAndNeverCut) {
  struct Case {
    long long value;
    int width;
    const char* text;
  } cases[] = {
      {7, 2, "07"}, {2026, 4, "2026"}, {5, 4, "0005"}, {0, 2, "00"}, {12345, 2, "12345"},
      // A negative value keeps its minus where the conversion put it, zeros before it.
      {-5, 4, "00-5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToZeroStr(static_cast<std::int32_t>(c.value), c.width), c.text) << c.value << " w" << c.width;
    if (c.value >= 0) {
      EXPECT_EQ(WordToZeroStr(static_cast<std::uint16_t>(c.value), c.width), c.text);
    }
  }
  EXPECT_EQ(WordToZeroStr(65535, 6), "065535");
}

TEST(NumberText, RealFieldsPutTheSignFirst) {
  struct Case {
    long double value;
    int width, decimals;
    const char* zeroText;
    const char* plainText;
  } cases[] = {
      {5.25L, 6, 3, "05.250", " 5.250"},
      {-5.5L, 7, 3, "-05.500", " -5.500"},
      {123.25L, 11, 3, "0000123.250", "    123.250"},
      {-0.5L, 6, 3, "-0.500", "-0.500"},
      {-0.5L, 7, 3, "-00.500", " -0.500"},
      // Too wide for the field: written whole, not cut.
      {-1234.5L, 3, 1, "-1234.5", "-1234.5"},
      {59.9996L, 6, 3, "60.000", "60.000"},
      {2451545.0L, 10, 2, "2451545.00", "2451545.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealToZeroStr(c.value, c.width, c.decimals), c.zeroText) << static_cast<double>(c.value);
    EXPECT_EQ(RealToText(c.value, c.width, c.decimals), c.plainText) << static_cast<double>(c.value);
  }
}

TEST(NumberText, TextHelpers) {
  EXPECT_EQ(CentreText("abc", 8), "   abc  ");
  EXPECT_EQ(CentreText("abcdefgh", 8), "abcdefgh");
  EXPECT_EQ(CentreText("", 1), " ");
  EXPECT_EQ(CentreText("abcdefghij", 4), "abcd");

  std::string field = "  -12";
  SignedFieldToZeroStr(field);
  EXPECT_EQ(field, "-0012");
  field = " + 3";
  SignedFieldToZeroStr(field);
  EXPECT_EQ(field, "+003");

  std::string blanks = " a b  c ";
  DeleteBlanks(blanks);
  EXPECT_EQ(blanks, "abc");
  EXPECT_EQ(DeleteDots("19.12.2026"), "19122026");
  EXPECT_NEAR(static_cast<double>(Log10(1000.0L)), 3.0, 1e-15);
}

struct SplitCase {
  const char* what;
  SplitAngle (*split)(long double);
  long double input;
  char sign;
  int whole, minutes;
  long double seconds;
};

TEST(NumberText, SplittersFollowTheRollOverRule) {
  const long double second = kPiL / (180 * 3600);   // one arcsecond in radians
  const long double timeSecond = second * 15;      // one second of time in radians
  const SplitCase cases[] = {
      {"-0.0 has sign +", SplitAngleDMS, -0.0L, '+', 0, 0, 0},
      {"tiny negative", SplitAngleDMS, -1e-20L, '-', 0, 0, 0},
      {"1 degree 30 minutes", SplitAngleDMS, 1.5L * kPiL / 180, '+', 1, 30, 0},
      {"just under 2 pi in hours", SplitAngleHMS, 2 * kPiL - 1e-12L, '+', 24, 0, 0},
      {"359d59m59.9995s", SplitAngleDMS, 2 * kPiL - 0.0005L * second, '+', 360, 0, 0},
      {"59.996 s is kept", SplitAngleHMS, 59.996L * timeSecond, '+', 0, 0, 59.996L},
      {"last half millisecond of a day", SplitSecondsHMS, 86399.9995L, '+', 24, 0, 0},
      {"12:30:05.125", SplitSecondsHMS, 45005.125L, '+', 12, 30, 5.125L},
  };
  for (const SplitCase& c : cases) {
    const SplitAngle s = c.split(c.input);
    EXPECT_EQ(s.sign, c.sign) << c.what;
    EXPECT_EQ(s.whole, c.whole) << c.what;
    EXPECT_EQ(s.minutes, c.minutes) << c.what;
    // The seconds carry the rounding of the unit conversion; 1e-6 s is far below any printed digit.
    EXPECT_NEAR(static_cast<double>(s.seconds), static_cast<double>(c.seconds), 1e-6) << c.what;
  }
}

TEST(NumberText, AnglesBeyondATextSplitIntoZeros) {
  // 1e9 radians is some 5.7e10 degrees: more whole units than the 32-bit part holds.
  for (const long double radians : {1e9L, -1e9L, std::numeric_limits<long double>::quiet_NaN(),
                                    std::numeric_limits<long double>::infinity()}) {
    EXPECT_FALSE(SplittableAngle(radians)) << radians;
    for (const SplitAngle& s : {SplitAngleDMS(radians), SplitAngleHMS(radians)}) {
      EXPECT_EQ(s.whole, 0) << radians;
      EXPECT_EQ(s.minutes, 0) << radians;
      EXPECT_EQ(s.seconds, 0) << radians;
    }
  }
  EXPECT_EQ(SplitSecondsHMS(1e30L).whole, 0);
  // The largest angles that still split do so in full.
  EXPECT_TRUE(SplittableAngle(3.7e7L));
  EXPECT_EQ(SplitAngleDMS(3.7e7L).whole, static_cast<std::int32_t>(3.7e7L * 180 / 3.141592653589793238462643383279502884L));
}

}  // namespace
}  // namespace zen
