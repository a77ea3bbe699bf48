// A full redraw of the sky chart over the site with the deep catalogue's field and a full element list (23,777 sets
// made by repeating the bundled two-line elements), against the bare cost of two satellite positions per set on
// one core (the light-time correction takes two). Needs the generated data files (catalogues, ephemeris).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "chart/GuiApplication.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "orbits/SatellitePosition.h"
#include "shell/Session.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "time/Calendar.h"

namespace {

const std::string kData = std::string(ZENIVARD_SOURCE_DIR) + "/data";
// 2018 January 10, 18 h UTC: the bundled elements hold then.
const long double kMoment = zen::CalendarToJD(10, 1, 2018) + 18.0L / 24;

struct Chart {
  zen::CatalogueState catalogue;
  zen::EphemerisState ephemeris;
  std::unique_ptr<zen::ElementListState> elements = std::make_unique<zen::ElementListState>();
  std::unique_ptr<zen::Session> session = std::make_unique<zen::Session>();
  bool ready = false;
  std::string why;

  Chart() {
    zen::EnsureGuiApplication();
    if (!zen::StartCatalogues(catalogue, kData) ||
        (!catalogue.deepCatalogueOpen && !zen::SwitchDeepCatalogue(catalogue, kData + "/TYC2bin.dat"))) {
      why = "the deep catalogue is not in data/ (run scripts/build-data.sh data)";
      return;
    }
    zen::LoadBrightList(catalogue);
    ephemeris.dataFolders = {kData};
    zen::OpenEphemeris(ephemeris);
    zen::ReadTwoLineFile(*elements, kData + "/visual.tle");
    const int n = elements->ElementCount;
    if (n == 0) {
      why = "data/visual.tle holds no element sets";
      return;
    }
    std::vector<zen::TElementSet> sets;
    for (int i = 0; i < 23777; ++i) sets.push_back(zen::ElementAt(*elements, i % n + 1));
    zen::ReplaceElementList(*elements, sets);
    zen::ResetSession(*session, 0, {catalogue.brightListOpen, catalogue.deepCatalogueOpen}, zen::LocalClock{});
    session->brightListInUse = false;
    session->chart.fieldHalfHeight = 1.5L;
    session->currentMoment = kMoment;
    zen::SetDefaultCentre(*session);
    ready = true;
  }
};

Chart& TheChart() {
  static Chart chart;
  return chart;
}

void RedrawBench(benchmark::State& state, unsigned threads) {
  Chart& chart = TheChart();
  if (!chart.ready) {
    state.SkipWithError(chart.why.c_str());
    return;
  }
  zen::Canvas canvas(1024, 768, zen::clGreen);
  zen::ChartSources sources{chart.catalogue, chart.ephemeris, *chart.elements, threads};
  for (auto _ : state) {
    zen::FullRedraw(canvas, *chart.session, sources);
    benchmark::DoNotOptimize(chart.session->chartObjects.objectCount);
  }
  state.counters["objects"] = chart.session->chartObjects.objectCount;
  state.counters["stars"] = chart.session->chartObjects.starsOnScreen;
}

// Per-satellite work on one thread, and spread over every processor.
void BM_FullRedrawOneThread(benchmark::State& state) { RedrawBench(state, 1); }
void BM_FullRedrawAllThreads(benchmark::State& state) { RedrawBench(state, 0); }
BENCHMARK(BM_FullRedrawOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedrawAllThreads)->Unit(benchmark::kMillisecond);

// The goal: 2 x 23,777 bare SatellitePosition calls (theory state built afresh each time) on one core.
void BM_TwoPositionsPerSet(benchmark::State& state) {
  Chart& chart = TheChart();
  if (!chart.ready) {
    state.SkipWithError(chart.why.c_str());
    return;
  }
  for (auto _ : state) {
    for (int i = 1; i <= chart.elements->ElementCount; ++i) {
      const zen::TElementSet& set = zen::ElementAt(*chart.elements, i);
      benchmark::DoNotOptimize(zen::SatellitePosition(set, kMoment));
      benchmark::DoNotOptimize(zen::SatellitePosition(set, kMoment - 1e-7L));
    }
  }
}
BENCHMARK(BM_TwoPositionsPerSet)->Unit(benchmark::kMillisecond);

}  // namespace
