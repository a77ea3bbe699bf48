// Windows-1251 short texts.
//
// Inside the program every short text is a std::string of Windows-1251 bytes, so that one character is one byte
// and fixed report widths are exact. Source files are UTF-8: Russian literals are turned into Windows-1251 at
// compile time with the _cp literal ("суббота"_cp), and texts coming from or going to the outside (the terminal,
// the screen) are converted with Utf8ToCp1251 and Cp1251ToUtf8. This header is the only place that knows the
// code page.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zen {

// Longest short text; longer results are cut.
inline constexpr std::size_t kShortTextCapacity = 255;

// Unicode code points of bytes 0x80..0xFF. Byte 0x98 is unassigned in the code page and is carried as U+0098
// so that every byte survives a round trip.
inline constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415,
    0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431,
    0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F};

// Byte that stands for a character the code page lacks.
inline constexpr char kUnmappableByte = '?';

// Windows-1251 byte for a Unicode code point, or kUnmappableByte.
constexpr char CodePointToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kCp1251High.size(); ++i)
    if (kCp1251High[i] == cp) return static_cast<char>(0x80 + i);
  return kUnmappableByte;
}

// Unicode code point of a Windows-1251 byte.
constexpr char32_t Cp1251ToCodePoint(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b < 0x80 ? char32_t{b} : char32_t{kCp1251High[b - 0x80]};
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; a malformed sequence yields U+FFFD and one byte.
constexpr char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++pos;
    return lead;
  }
  if (extra < 0 || pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[pos + k]);
    if ((c & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

constexpr std::size_t CountCodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++n) NextCodePoint(utf8, pos);
  return n;
}

// Converts UTF-8 to Windows-1251; characters outside the code page become '?'.
std::string Utf8ToCp1251(std::string_view utf8);

// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF) and holds at
// least one byte above 0x7F: a file of such text was written in UTF-8, not in the code page, whose Cyrillic
// letters almost never form valid sequences.
bool IsUtf8WithNonAscii(std::string_view text);

// Converts Windows-1251 to UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);

// Cuts a text to the short-text capacity.
inline std::string CutShortText(std::string text) {
  if (text.size() > kShortTextCapacity) text.resize(kShortTextCapacity);
  return text;
}

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
  constexpr std::string_view View() const { return {bytes, N - 1}; }
};

template <Utf8Literal S>
constexpr auto EncodeLiteral() {
  constexpr std::size_t length = CountCodePoints(S.View());
  std::array<char, length + 1> out{};
  std::size_t pos = 0;
  for (std::size_t i = 0; i < length; ++i) out[i] = CodePointToCp1251(NextCodePoint(S.View(), pos));
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncodedLiteral = EncodeLiteral<S>();
}  // namespace detail

// "текст"_cp: the literal in Windows-1251, computed at compile time.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return {detail::kEncodedLiteral<S>.data(), detail::kEncodedLiteral<S>.size() - 1};
}

}  // namespace zen
