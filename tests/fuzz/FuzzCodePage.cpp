// The Windows-1251 conversions: any bytes either way, and the round trips that must hold.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "text/Cp1251.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  const std::string_view bytes = fuzz::Bytes(data, size);
  // Every Windows-1251 text has a UTF-8 spelling that converts back to the same bytes where the code page
  // defines them (the one undefined byte, 0x98, excepted).
  const std::string utf8 = Cp1251ToUtf8(bytes);
  const std::string back = Utf8ToCp1251(utf8);
  if (back.size() != bytes.size()) std::abort();
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (back[i] != bytes[i] && static_cast<unsigned char>(bytes[i]) != 0x98) std::abort();
  // Any bytes taken as UTF-8: one Windows-1251 byte per code point read.
  const std::string cp = Utf8ToCp1251(bytes);
  if (cp.size() > bytes.size()) std::abort();
  std::size_t pos = 0, points = 0;
  while (pos < bytes.size()) {
    const std::size_t before = pos;
    NextCodePoint(bytes, pos);
    if (pos <= before || pos > bytes.size()) std::abort();
    ++points;
  }
  if (points != CountCodePoints(bytes)) std::abort();
  if (CutShortText(std::string(bytes)).size() > kShortTextCapacity) std::abort();
  return 0;
}
