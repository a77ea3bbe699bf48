#include "orbits/ElementFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "time/NumberText.h"

namespace zen {

ElementTextFile::ElementTextFile(const std::string& path) { file_ = std::fopen(path.c_str(), "rb"); }

ElementTextFile::~ElementTextFile() {
  if (file_) std::fclose(file_);
}

int ElementTextFile::Get() {
  if (pending_ != -2) {
    const int c = pending_;
    pending_ = -2;
    return c;
  }
  if (!file_ || failed_) return -1;
  const int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) failed_ = true;
    return -1;
  }
  return c;
}

bool ElementTextFile::AtEnd() {
  if (pending_ == -2) pending_ = Get();
  return pending_ == -1;
}

bool ElementTextFile::Next(std::string& line) {
  line.clear();
  int c = Get();
  if (c == -1) return false;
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

std::int32_t ParseCatalogueNumber(std::string_view field) {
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

std::int32_t ParseDesignator(std::string_view field) {
  const std::int32_t launch = ParseCatalogueNumber(field.substr(0, 5));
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
