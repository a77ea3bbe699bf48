#include "orbits/ElementFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/FileReading.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

// The whole file is read at once: the readers walk it a character at a time, which costs a library call each
// from a FILE but only an index from memory. Only a regular file within the read limit is read.
ElementTextFile::ElementTextFile(const std::string& path) {
  std::optional<std::string> whole = ReadWholeInputFile(path);
  if (!whole) return;
  open_ = true;
  contents_ = std::move(*whole);
}

ElementTextFile::~ElementTextFile() = default;

bool ElementTextFile::IsUtf8() const { return IsUtf8WithNonAscii(contents_); }

int ElementTextFile::Get() {
  if (pending_ != -2) {
    const int c = pending_;
    pending_ = -2;
    return c;
  }
  if (failed_ || next_ >= contents_.size()) return -1;
  return static_cast<unsigned char>(contents_[next_++]);
}

bool ElementTextFile::AtEnd() {
  if (pending_ == -2) pending_ = Get();
  return pending_ == -1;
}

bool ElementTextFile::Next(std::string& line) {
  line.clear();
  int c = Get();
  if (c == -1) return false;
  ++lineNumber_;
  while (c != -1 && c != '\n' && c != '\r') {
    // A tab typed for a blank keeps the fixed columns when it stands for that one blank.
    if (line.size() < kElementLineLength) line.push_back(c == '\t' ? ' ' : static_cast<char>(c));
    c = Get();
  }
  if (c == '\r') {
    const int next = Get();
    if (next != '\n') pending_ = next;
  }
  // Files saved by editors that mark UTF-8 begin with a byte-order mark, which is no part of the first line.
  if (firstLine_ && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  firstLine_ = false;
  return !failed_;
}

std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (first < 1 || first > line.size() || last < first) return {};
  return std::string(line.substr(first - 1, last - first + 1));
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position after the leading blanks.
std::size_t SkipBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}
}  // namespace

std::optional<std::int32_t> ReadIntegerField(std::string_view field) {
  std::size_t i = SkipBlanks(field);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i >= field.size()) return std::nullopt;
  long long value = 0;
  for (; i < field.size(); ++i) {
    if (!IsDigit(field[i])) return std::nullopt;
    value = value * 10 + (field[i] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<long double> ReadRealField(std::string_view field) {
  std::size_t i = SkipBlanks(field);
  const std::size_t start = i;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  int digits = 0;
  while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    int expDigits = 0;
    while (i < field.size() && IsDigit(field[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != field.size()) return std::nullopt;
  const std::string text(field.substr(start));
  errno = 0;
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long double> ReadNormalisedReal(std::string_view field) {
  std::string text(field);
  SignedFieldToZeroStr(text);
  return ReadRealField(text);
}

std::optional<std::int32_t> ReadNormalisedInteger(std::string_view field) {
  std::string text(field);
  SignedFieldToZeroStr(text);
  return ReadIntegerField(text);
}

std::optional<long double> ReadAssumedDecimalField(std::string_view field) {
  const std::string_view text = TrimBlanks(field);
  std::size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  number += "0.";
  const std::size_t firstDigit = i;
  while (i < text.size() && IsDigit(text[i])) number += text[i++];
  if (i == firstDigit) return std::nullopt;
  if (i < text.size()) {
    if (text[i] != '+' && text[i] != '-') return std::nullopt;
    number += 'e';
    number += text[i++];
    const std::size_t firstExponentDigit = i;
    while (i < text.size() && IsDigit(text[i])) number += text[i++];
    if (i == firstExponentDigit || i != text.size()) return std::nullopt;
  }
  return ReadRealField(number);
}

namespace {
// The Alpha-5 letters in order of their values 10, 11, ... 33.
constexpr std::string_view kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";

// The catalogue-number rule without the Alpha-5 form, as the designator's launch number is read.
std::int32_t ParseDigitsField(std::string_view field) {
  if (field.size() < 2) return 100000;
  std::string digits(field);
  for (char& c : digits) {
    if (c == ' ')
      c = '1';
    else if (!IsDigit(c))
      c = '0';
  }
  const auto value = ReadIntegerField(digits);
  return value ? *value : 100000;
}
}  // namespace

std::optional<std::int32_t> ParseAlpha5(std::string_view field) {
  if (field.size() != 5) return std::nullopt;
  const std::size_t letter = kAlpha5Letters.find(field[0]);
  if (letter == std::string_view::npos) return std::nullopt;
  std::int32_t value = 0;
  for (std::size_t i = 1; i < 5; ++i) {
    if (!IsDigit(field[i])) return std::nullopt;
    value = value * 10 + (field[i] - '0');
  }
  return static_cast<std::int32_t>(letter + 10) * 10000 + value;
}

std::int32_t ParseCatalogueNumber(std::string_view field) {
  if (const auto alpha5 = ParseAlpha5(field)) return *alpha5;
  return ParseDigitsField(field);
}

std::string FiveColumnCatalogueNumber(std::int32_t number) {
  if (number >= 0 && number <= 99999) {
    std::string text = std::to_string(number);
    return std::string(5 - text.size(), '0') + text;
  }
  if (number >= 100000 && number <= kHighestFiveColumnNumber) {
    std::string text = std::to_string(number % 10000);
    return kAlpha5Letters[static_cast<std::size_t>(number / 10000 - 10)] + std::string(4 - text.size(), '0') + text;
  }
  return std::to_string(number);
}

std::string CatalogueNumberText(std::int32_t number) {
  if (number >= 100000 && number <= kHighestFiveColumnNumber) return FiveColumnCatalogueNumber(number);
  return std::to_string(number);
}

std::int32_t ParseDesignator(std::string_view field) {
  const std::int32_t launch = ParseDigitsField(field.substr(0, 5));
  const char piece = field.size() >= 6 ? field[5] : ' ';
  const std::int32_t code = piece >= 'A' && piece <= 'I' ? piece - 'A' + 1 : 10;
  return launch * 100 + code;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0, last = text.size();
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace zen
