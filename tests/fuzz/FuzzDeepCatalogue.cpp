// The deep catalogue and its index (NAMEbin.dat, NAMEbin.idr): opened, checked and asked for a field. The index
// must hold exactly 64801 entries, so the input rarely is one: its first byte chooses whether the index is the
// input's bytes as they come (padded with zeros, to try the checks) or made of per-cell star counts taken from the
// input (a consistent index, to reach the queries); the rest of the input is the .dat file.
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "stars/CatalogueFiles.h"
#include "stars/StarCatalogue.h"

namespace {

void PutInt32(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  std::string_view input = fuzz::Bytes(data, size);
  if (input.empty()) return 0;
  const bool raw = input[0] & 1;
  input.remove_prefix(1);
  StarField field;
  field.centreRa = fuzz::TakeFraction(input) * 360;
  field.centreDec = fuzz::TakeFraction(input) * 180 - 90;
  field.halfWidth = field.halfHeight = 0.1L + fuzz::TakeFraction(input) * 5;
  constexpr std::size_t kEntries = 64801;
  std::string index(kEntries * 4, '\0');
  if (raw) {
    const std::size_t n = std::min<std::size_t>(input.size(), 2048);
    index.replace(0, n, input.substr(0, n));
    input.remove_prefix(n);
  } else {
    // Counts of up to 256 cells from a first cell the input picks; every other cell is empty.
    const std::size_t first = static_cast<std::size_t>(fuzz::TakeFraction(input) * 64800);
    const std::size_t n = std::min<std::size_t>(input.size(), 256);
    std::vector<std::uint32_t> counts(kEntries - 1, 0);
    for (std::size_t i = 0; i < n && first + i < counts.size(); ++i)
      counts[first + i] = static_cast<unsigned char>(input[i]) % 8;
    input.remove_prefix(n);
    std::uint32_t running = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
      PutInt32(index, 4 * i, running);
      if (i < counts.size()) running += counts[i];
    }
  }
  const std::string name = kStartCatalogueName;
  fuzz::WriteScratch(name + "bin.idr", index);
  fuzz::WriteScratch(name + "bin.dat", input);
  static CatalogueState state;
  if (!StartCatalogues(state, fuzz::ScratchFolder()) || !state.deepCatalogueOpen) return 0;
  const int last = ChartStarField(state, field, false);
  if (last < 0 || last > kStarBufferCapacity) std::abort();
  return 0;
}
