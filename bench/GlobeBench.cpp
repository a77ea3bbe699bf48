// The globe redraw of view 'W' (map, land, sites, grid, Sun, Moon, terminator, the night side's day texts and
// eight satellites) and one band of the sites-and-designations diagram (three days at one-minute steps, eight
// satellites), with the data files of data/.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chart/GlobeView.h"
#include "chart/GuiApplication.h"
#include "orbits/ElementReaders.h"
#include "reports/SitesDiagram.h"
#include "sites/Sites.h"
#include "time/Calendar.h"

namespace {

const std::string kData = std::string(ZENIVARD_SOURCE_DIR) + "/data";
const long double kMoment = zen::CalendarToJD(10, 1, 2018) + 0.75L;

std::unique_ptr<zen::ElementListState> Elements() {
  auto elements = std::make_unique<zen::ElementListState>();
  zen::ReadElementFile(*elements, kData + "/visual.tle", 'N');
  return elements;
}

void FillGlobe(zen::GlobeSatellites& globe, const zen::ElementListState& elements) {
  globe.count = std::min(8, elements.ElementCount);
  for (int i = 0; i < globe.count; ++i) globe.sets[static_cast<std::size_t>(i)] = zen::ElementAt(elements, i + 1);
}

void GlobeRedraw(benchmark::State& state) {
  zen::EnsureGuiApplication();
  auto session = std::make_unique<zen::Session>();
  session->currentMoment = kMoment;
  session->siteList = zen::DefaultSiteList();
  session->currentSite = session->siteList[1];
  zen::EphemerisState ephemeris;
  ephemeris.dataFolders = {kData};
  if (!zen::OpenEphemeris(ephemeris)) {
    state.SkipWithError("no planetary ephemeris in data/");
    return;
  }
  const auto elements = Elements();
  FillGlobe(session->globeSatellites, *elements);
  session->globeSatelliteCount = static_cast<std::uint8_t>(session->globeSatellites.count);
  zen::TMapW map;
  zen::ReadCoastlines(map, kData + "/linemaps.txt");
  zen::Canvas canvas(1024, 768, zen::clGreen);
  canvas.SetFont(zen::ChartFont());
  zen::ChartLayout layout;
  for (auto _ : state) {
    const zen::GlobeSky sky = zen::PrepareGlobe(*session, ephemeris, zen::RelayoutChart(layout, canvas));
    zen::DrawGlobeView(canvas, layout, map, *session, ephemeris, sky);
  }
}
BENCHMARK(GlobeRedraw)->Unit(benchmark::kMillisecond);

void SitesDiagramBand(benchmark::State& state) {
  zen::EphemerisState ephemeris;
  ephemeris.dataFolders = {kData};
  zen::OpenEphemeris(ephemeris);
  const auto elements = Elements();
  zen::GlobeSatellites globe;
  FillGlobe(globe, *elements);
  const zen::TSite site = zen::DefaultSite();
  for (auto _ : state) {
    zen::SitesDiagramState diagram;
    benchmark::DoNotOptimize(zen::ComputeSitesDiagramBand(diagram, ephemeris, site, kMoment, globe, true));
  }
}
BENCHMARK(SitesDiagramBand)->Unit(benchmark::kMillisecond);

}  // namespace
