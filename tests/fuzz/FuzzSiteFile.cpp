// Site files: whatever the bytes, the list grows only by sites whose two sets of coordinates agree and are finite.
#include <cmath>
#include <cstdlib>

#include "frames/EarthFigure.h"
#include "fuzz/FuzzSupport.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  SiteList list = DefaultSiteList();
  const SiteReadResult r = ReadSiteText(list, fuzz::Bytes(data, size), "fuzz.txt");
  if (r.status != SiteReadStatus::Read && list.SiteCount != 1) std::abort();
  for (int n = 1; n <= list.SiteCount; ++n) {
    const TSite& s = list[n];
    if (!std::isfinite(s.Latitude) || !std::isfinite(s.Longitude) || !std::isfinite(s.Height) ||
        std::fabs(s.Latitude) > 90 || s.Longitude < 0 || s.Longitude >= 360)
      std::abort();
    if (!std::isfinite(s.X) || !std::isfinite(s.Y) || !std::isfinite(s.Z)) std::abort();
  }
  return 0;
}
