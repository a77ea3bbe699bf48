#include "time/NumberText.h"

#include <cmath>
#include <cstdio>

#include "text/Cp1251.h"

namespace zen {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr int kMaxWidth = static_cast<int>(kShortTextCapacity);
constexpr long double kSplittableUnits = 2147483647.0L;

int ClampWidth(int width) { return width < 0 ? 0 : width > kMaxWidth ? kMaxWidth : width; }

std::string ZeroFillLeading(std::string text, int width) {
  for (int i = 0; i < width && i < static_cast<int>(text.size()); ++i)
    if (text[i] == ' ') text[i] = '0';
  return text;
}

std::string RightAligned(long long value, int width) {
  char buffer[kMaxWidth + 32];
  std::snprintf(buffer, sizeof buffer, "%*lld", ClampWidth(width), value);
  return buffer;
}

// The roll-over shared by the three splitters.
void RollOver(SplitAngle& split) {
  if (!(split.seconds <= 59.999L)) {
    split.seconds = 0;
    ++split.minutes;
  }
  if (split.minutes >= 60) {
    split.minutes -= 60;
    ++split.whole;
  }
}

SplitAngle SplitUnits(long double units) {
  SplitAngle split;
  // Whole units beyond a 32-bit count (or no number at all) have no text: the parts are left at zero rather
  // than converted out of range. Callers that take such values from the user refuse them first.
  if (!(units >= 0 && units < kSplittableUnits)) return split;
  const long double whole = std::trunc(units);
  const long double fraction = units - whole;
  const long double minutes = std::trunc(60 * fraction);
  split.whole = static_cast<std::int32_t>(whole);
  split.minutes = static_cast<std::int32_t>(minutes);
  split.seconds = 60 * (60 * fraction - minutes);
  RollOver(split);
  return split;
}

SplitAngle SplitSignedUnits(long double radians, long double unitsPerRadian) {
  const bool negative = std::signbit(radians) && radians != 0;
  SplitAngle split = SplitUnits(std::fabs(radians) * unitsPerRadian);
  split.sign = negative ? '-' : '+';
  return split;
}

}  // namespace

std::string WordToZeroStr(std::uint16_t value, int width) { return ZeroFillLeading(RightAligned(value, width), width); }

std::string IntToZeroStr(std::int32_t value, int width) { return ZeroFillLeading(RightAligned(value, width), width); }

std::string RealToText(long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, "%*.*Lf", ClampWidth(width), decimals, value);
  if (n < 0) return {};
  if (n < static_cast<int>(sizeof buffer)) return buffer;
  // Astronomically large values: write them whole all the same.
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), "%*.*Lf", ClampWidth(width), decimals, value);
  big.pop_back();
  return big;
}

std::string RealToZeroStr(long double value, int width, int decimals) {
  std::string text = RealToText(value, width, decimals);
  const auto minus = text.find('-');
  if (minus != std::string::npos && minus > 0) {
    text[minus] = '0';
    text[0] = '-';
  }
  return ZeroFillLeading(std::move(text), width);
}

std::string CentreText(const std::string& text, int width) {
  width = ClampWidth(width);
  if (static_cast<int>(text.size()) > width) return text.substr(0, width);
  std::string out = text;
  while (static_cast<int>(out.size()) < width) {
    out.insert(out.begin(), ' ');
    if (static_cast<int>(out.size()) < width) out.push_back(' ');
  }
  return out;
}

void DeleteBlanks(std::string& text) { std::erase(text, ' '); }

std::string DeleteDots(const std::string& text) {
  std::string out = text;
  std::erase(out, '.');
  return out;
}

void SignedFieldToZeroStr(std::string& text) {
  for (char& c : text)
    if (c == ' ') c = '0';
  for (char sign : {'+', '-'}) {
    const auto p = text.find(sign);
    if (p != std::string::npos && p > 0) {
      text[p] = '0';
      text[0] = sign;
    }
  }
}

SplitAngle SplitSecondsHMS(long double seconds) { return SplitUnits(std::fabs(seconds) / 3600); }

SplitAngle SplitAngleDMS(long double radians) { return SplitSignedUnits(radians, 180 / kPi); }

SplitAngle SplitAngleHMS(long double radians) { return SplitSignedUnits(radians, 180 / kPi / 15); }

bool SplittableAngle(long double radians) { return std::fabs(radians) * (180 / kPi) < kSplittableUnits; }

long double Log10(long double x) { return std::log(x) / std::log(10.0L); }

}  // namespace zen
