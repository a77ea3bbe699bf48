// The bright-star list: opened, read whole and asked for a field; the count never passes the buffer.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "stars/StarCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  std::string_view input = fuzz::Bytes(data, size);
  StarField field;
  field.centreRa = fuzz::TakeFraction(input) * 360;
  field.centreDec = fuzz::TakeFraction(input) * 180 - 90;
  field.halfWidth = field.halfHeight = 0.5L + fuzz::TakeFraction(input) * 30;
  fuzz::WriteScratch(kBrightListFileName, input);
  static CatalogueState state;
  if (!StartCatalogues(state, fuzz::ScratchFolder()) || !state.brightListOpen) return 0;
  LoadBrightList(state);
  if (state.brightStarCount < 0 || state.brightStarCount > kStarBufferCapacity) std::abort();
  const int last = ChartStarField(state, field, true);
  if (last < 0 || last > kStarBufferCapacity) std::abort();
  return 0;
}
