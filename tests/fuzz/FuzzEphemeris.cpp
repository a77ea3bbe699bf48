// The planetary ephemeris file: opened and asked for every body at moments across and beyond its span. A moment
// answered comes from a record of finite values; a moment refused says why.
#include <cmath>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  // The first bytes choose the moments; the rest is the file.
  std::string_view input = fuzz::Bytes(data, size);
  const long double where[3] = {fuzz::TakeFraction(input), fuzz::TakeFraction(input), fuzz::TakeFraction(input)};
  fuzz::WriteScratch("EphemAll.jpl", input);
  EphemerisState state;
  state.dataFolders = {fuzz::ScratchFolder()};
  // Only the scratch copy: the working folder's file must not answer instead.
  if (!OpenEphemeris(state) || state.fileName.rfind(fuzz::ScratchFolder(), 0) != 0) return 0;
  const long double span = state.endDate - state.startDate;
  for (const long double f : where) {
    const long double t = state.startDate + (f * 1.2L - 0.1L) * span;
    for (int body = 1; body <= kBodyCount; ++body) {
      const BodyState s = EphemerisBody(state, body, t);
      (void)s;
      if (state.ephemerisRecordOk && (!std::isfinite(state.record[0]) || state.recordInMemory < 0)) std::abort();
      if (!state.ephemerisRecordOk && EphemerisRefusalText(state, t).empty()) std::abort();
    }
  }
  return 0;
}
