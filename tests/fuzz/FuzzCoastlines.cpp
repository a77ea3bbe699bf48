// The coastline file, read and drawn on the globe with the built-in site: no point may be drawn from a value
// that did not read.
#include <cstdlib>

#include "chart/Canvas.h"
#include "chart/GlobeMap.h"
#include "chart/GuiApplication.h"
#include "fuzz/FuzzSupport.h"
#include "sites/Sites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  static const bool gui = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    return true;
  }();
  (void)gui;
  static Canvas canvas(240, 160);
  static const SiteList sites = DefaultSiteList();
  static TMapW map;
  const std::string path = fuzz::WriteScratch("linemaps.txt", fuzz::Bytes(data, size));
  const bool ok = ReadCoastlines(map, path);
  if (!ok && map.pointCount != 0) std::abort();
  DrawGlobe(map, canvas, {0, 240, 0, 160}, sites, false);
  return 0;
}
