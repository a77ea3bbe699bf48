// Fixed-width number texts and angle splitting: the primitives every table, report and readout is built from.
#pragma once

#include <cstdint>
#include <string>

namespace zen {

// Sexagesimal parts of a split angle or duration.
struct SplitAngle {
  char sign = '+';         // '+' or '-'
  std::int32_t whole = 0;  // degrees or hours, not negative
  std::int32_t minutes = 0;
  long double seconds = 0;
};

// The decimal text of value right-aligned in width characters (written whole when it needs more), with every blank
// among the first width characters replaced by '0'. Meant for values that are not negative.
std::string WordToZeroStr(std::uint16_t value, int width);
std::string IntToZeroStr(std::int32_t value, int width);

// Plain decimal conversion of value, right-aligned in width characters with decimals digits after the point,
// rounded, never cut: the Pascal Str(x:w:d) field.
std::string RealToText(long double value, int width, int decimals);

// RealToText, then zero-filled with the sign first: 5.25 (6,3) gives "05.250", -5.5 (7,3) gives "-05.500".
std::string RealToZeroStr(long double value, int width, int decimals);

// The text cut or padded with blanks to exactly width characters, centred; an odd surplus leaves the extra blank
// on the left.
std::string CentreText(const std::string& text, int width);

// Removes every blank (every '.') from the text.
void DeleteBlanks(std::string& text);
std::string DeleteDots(const std::string& text);

// Zero-fills a text holding one signed number: blanks become '0', a '+' or '-' moves to the first position.
void SignedFieldToZeroStr(std::string& text);

// Splits seconds (not negative) into hours, minutes and seconds, with the 59.999 roll-over rule.
SplitAngle SplitSecondsHMS(long double seconds);

// Splits an angle in radians into sign, degrees, arcminutes, arcseconds (DMS) or sign, hours, minutes, seconds of
// time (HMS), with the 59.999 roll-over rule: seconds above 59.999 become 0 and carry into the minutes, minutes of
// 60 carry into the whole units, and there is no further roll-over (just under 24 h reads 24 0 0).
SplitAngle SplitAngleDMS(long double radians);
SplitAngle SplitAngleHMS(long double radians);
// Whether SplitAngleDMS (and so SplitAngleHMS) can split the angle: finite, and under 2^31 - 1 whole degrees.
// Any other angle splits into all-zero parts.
bool SplittableAngle(long double radians);

// Decimal logarithm as ln(x)/ln(10), x > 0.
long double Log10(long double x);

}  // namespace zen
