// The Windows-1251 code page against glibc's iconv, and the compile-time literal against the run-time converter.
#include <gtest/gtest.h>

#include <iconv.h>

#include "text/Cp1251.h"

namespace zen {
namespace {

std::string IconvToUtf8(const std::string& cp1251) {
  iconv_t cd = iconv_open("UTF-8", "CP1251");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = cp1251, out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return "<iconv failed>";
  out.resize(out.size() - outLeft);
  return out;
}

TEST(Cp1251, EveryByteDecodesAsIconvDoes) {
  for (int b = 0x01; b <= 0xFF; ++b) {
    if (b == 0x98) continue;  // unassigned in the code page
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    EXPECT_EQ(utf8, IconvToUtf8(byte)) << "byte " << b;
    EXPECT_EQ(Utf8ToCp1251(utf8), byte) << "byte " << b;
  }
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8("\x98")), "\x98");
}

TEST(Cp1251, LiteralsAndUnmappableText) {
  EXPECT_EQ(std::string("звёздное время"_cp), Utf8ToCp1251("звёздное время"));
  EXPECT_EQ("Ёё№°"_cp, "\xA8\xB8\xB9\xB0");
  EXPECT_EQ("abc"_cp, "abc");
  EXPECT_EQ(Utf8ToCp1251("日本"), "??");
  // Malformed UTF-8: one '?' per bad byte, never a read past the end.
  EXPECT_EQ(Utf8ToCp1251("\xD0"), "?");
  EXPECT_EQ(Utf8ToCp1251("a\xE2\x82"), "a??");
  EXPECT_EQ(Utf8ToCp1251("\xFF\xC0\x41"), "??A");
  EXPECT_EQ(CutShortText(std::string(300, 'x')).size(), kShortTextCapacity);
}

}  // namespace
}  // namespace zen
