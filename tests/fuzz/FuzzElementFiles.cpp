// Element files: the kind detection, the reading of the detected kind, and each of the four readers on the same
// bytes (OMM files, once read, come in through the same detection and ReadElementFile). Every set kept must be
// usable and give a finite position half a day after its epoch.
#include <cmath>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"

namespace {

void CheckSets(zen::ElementListState& state) {
  using namespace zen;
  if (state.ElementCount < 0 || static_cast<std::size_t>(state.ElementCount) != state.ElementList.size()) std::abort();
  for (int i = 1; i <= state.ElementCount && i <= 8; ++i) {
    const TElementSet& s = ElementAt(state, i);
    if (!IsUsableElementSet(s) || s.Name.size() > kElementLineLength) std::abort();
    const Vec3 p = SatellitePosition(s, ElementTheory(state, i), s.Epoch + 0.5L);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  static const bool table = [] {
    fuzz::WriteScratch(kNameTableFile, "N   NORAD     COSPAR  NAME                            MAG\n"
                                       "1  25544   98067A  ISS (ZARYA)                    -1.3\n"
                                       "2  20580   90037B  HST (HUBBLE)                    2.2\n");
    return true;
  }();
  (void)table;
  // The lists are large (a few megabytes each): made once, and read into again and again as the program does.
  static ElementListState detected, direct;
  detected.startFolder = direct.startFolder = fuzz::ScratchFolder() + "/";
  const std::string path = fuzz::WriteScratch("elements.txt", fuzz::Bytes(data, size));
  ReadElementFile(detected, path, DetectElementFormat(path));
  CheckSets(detected);
  for (void (*reader)(ElementListState&, const std::string&) :
       {ReadTwoLineFile, ReadIrvsFile, ReadRelativeFile, ReadNodalFile}) {
    reader(direct, path);
    CheckSets(direct);
  }
  return 0;
}
