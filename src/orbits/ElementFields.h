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
  bool IsOpen() const { return open_; }
  // The next line; false at the end of the file or after a read error.
  bool Next(std::string& line);
  // True when no line is left.
  bool AtEnd();
  // Back to the first line (the file is not read again).
  void Rewind() {
    next_ = 0;
    pending_ = -2;
    firstLine_ = true;
    lineNumber_ = 0;
  }
  // True when a read failed (an input/output error, not the end of the file).
  bool Failed() const { return failed_; }
  // The number (from 1) of the line Next gave last.
  std::size_t LineNumber() const { return lineNumber_; }
  // True when the file is well-formed UTF-8 holding bytes beyond ASCII (IsUtf8WithNonAscii): its texts are UTF-8.
  bool IsUtf8() const;

 private:
  int Get();
  std::string contents_;  // the whole file
  std::size_t next_ = 0;
  bool open_ = false;
  bool failed_ = false;
  int pending_ = -2;  // a byte read ahead, -1 end of file, -2 none
  bool firstLine_ = true;
  std::size_t lineNumber_ = 0;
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

// A field of the assumed-decimal exponent form of two-line sets, " 28098-4" for 0.28098e-4: an optional sign,
// the digits after the decimal point, the exponent's sign and digits; blanks at both ends.
std::optional<long double> ReadAssumedDecimalField(std::string_view field);

// Catalogue number of a five-character field: blanks count as the digit 1, any other non-digit as 0; 100000 when
// the field is shorter than two characters. A field of a letter and four digits is an Alpha-5 number: the letter
// stands for the first two digits, A = 10 ... Z = 33 with I and O skipped ("A0001" is 100001, "Z9999" 339999).
std::int32_t ParseCatalogueNumber(std::string_view field);
// The Alpha-5 value of a field of a letter (not I or O) and four digits; nothing for any other field.
std::optional<std::int32_t> ParseAlpha5(std::string_view field);
// Highest number the five columns of a two-line set can hold (in the Alpha-5 form).
inline constexpr std::int32_t kHighestFiveColumnNumber = 339999;
// A catalogue number as a two-line set writes it in five columns: zero-filled digits up to 99999, the Alpha-5 form
// from 100000 to 339999 (the only form a two-line set can have given for them), and every digit above, wider than
// five columns.
std::string FiveColumnCatalogueNumber(std::int32_t number);
// A catalogue number as a report prints it: in decimal without leading zeros, in the Alpha-5 form from 100000 to
// 339999, as a two-line set gives those numbers.
std::string CatalogueNumberText(std::int32_t number);
// Designator code of a six-character field: the first five as a catalogue number times 100 plus the piece code of
// the sixth (A..I -> 1..9, anything else -> 10).
std::int32_t ParseDesignator(std::string_view field);

// The text without blanks (and control characters, as tabs) at both ends.
std::string_view TrimBlanks(std::string_view text);
// True when the text begins with the prefix.
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace zen
