// Number fields and text lines of the element-set files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

// Longest line kept by the readers; the rest of a longer line is passed over.
inline constexpr std::size_t kElementLineLength = 255;

// Reads a text file line by line as the element readers do: each line is cut at kElementLineLength characters,
// lines end at LF, CR LF or a lone CR, and any byte is taken as it is (binary garbage reads as lines), except that
// a tab reads as a blank and a UTF-8 byte-order mark at the start of the file is dropped.
class ElementTextFile {
 public:
  explicit ElementTextFile(const std::string& path);
  ~ElementTextFile();
  ElementTextFile(const ElementTextFile&) = delete;
  ElementTextFile& operator=(const ElementTextFile&) = delete;

  // False when the file could not be opened.
  bool IsOpen() const { return file_ != nullptr; }
  // The next line; false at the end of the file or after a read error.
  bool Next(std::string& line);
  // True when no line is left.
  bool AtEnd();
  // True when a read failed (an input/output error, not the end of the file).
  bool Failed() const { return failed_; }

 private:
  int Get();
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  int pending_ = -2;  // a byte read ahead, -1 end of file, -2 none
  bool firstLine_ = true;
};

// Columns first..last (counted from 1, inclusive) of a line; shorter when the line is shorter.
std::string Columns(std::string_view line, std::size_t first, std::size_t last);

// The standard integer rule: optional leading blanks, an optional sign, digits and nothing else; the value must
// fit 32 bits.
std::optional<std::int32_t> ReadIntegerField(std::string_view field);
// The same for a real: optional leading blanks, an optional sign, digits with an optional decimal point (at least
// one digit) and an optional exponent.
std::optional<long double> ReadRealField(std::string_view field);
// A real field normalised first: blanks become zeros and a sign found after the first position moves to the front.
std::optional<long double> ReadNormalisedReal(std::string_view field);
std::optional<std::int32_t> ReadNormalisedInteger(std::string_view field);

// Catalogue number of a five-character field: blanks count as the digit 1, any other non-digit as 0; 100000 when
// the field is shorter than two characters.
std::int32_t ParseCatalogueNumber(std::string_view field);
// Designator code of a six-character field: the first five as a catalogue number times 100 plus the piece code of
// the sixth (A..I -> 1..9, anything else -> 10).
std::int32_t ParseDesignator(std::string_view field);

// The text without blanks (and control characters, as tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);
// True when the text begins with the prefix.
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace zen
