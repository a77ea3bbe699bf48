// A full redraw of the sky chart over the site with the deep catalogue's field and a full element list (23,777 sets
// made by repeating the bundled two-line elements), against the bare cost of two satellite positions per set on
// one core (the light-time correction takes two). Needs the generated data files (catalogues, ephemeris).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "chart/GuiApplication.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "orbits/Sgp4.h"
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

// A whole redraw as the window makes it: the layout, the model step, the drawing.
void WholeRedraw(zen::Canvas& canvas, zen::Session& session, zen::ChartSources& sources) {
  zen::ChartView view;
  const zen::ChartScale scale = zen::LayOutChart(canvas, view);
  zen::PrepareRedraw(session, sources, &scale);
  zen::DrawChart(canvas, view, session, sources, zen::ChartRedrawKind::Whole);
}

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
    WholeRedraw(canvas, *chart.session, sources);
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

// The goal of a redraw on one thread: at most 1.5 times the time of 2 x N bare SGP4 calls of our own (the model's
// state built beforehand, TEME) at the chart's moment and the light-time moment, for the N sets charted, measured
// in turns in the same run (counter redraw_per_budget, the budget being 1.5 x those calls). Range 0: the theory
// (0 the program's, 1 SGP4); range 1: the sets (23,777, or 100,000), all in one element list.
struct Catalogue {
  std::unique_ptr<zen::ElementListState> elements = std::make_unique<zen::ElementListState>();
  std::vector<zen::Sgp4State> models;  // of every set, in order
};

Catalogue MakeCatalogue(const Chart& chart, zen::SatelliteTheory theory, int count) {
  Catalogue c;
  const zen::ElementListState& base = *chart.elements;
  std::vector<zen::TElementSet> all;
  for (int i = 0; i < count; ++i) all.push_back(zen::ElementAt(base, i % base.ElementCount + 1));
  zen::SetSatelliteTheory(*c.elements, theory);
  for (const zen::TElementSet& set : all) c.models.push_back(zen::Sgp4Init(zen::Sgp4ElementsOf(set)));
  zen::ReplaceElementList(*c.elements, std::move(all));
  return c;
}

template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One full redraw of the chart with the catalogue's sets; returns the satellite entries computed.
std::size_t RedrawCatalogue(Chart& chart, Catalogue& c, zen::Canvas& canvas, unsigned threads) {
  zen::ChartSources sources{chart.catalogue, chart.ephemeris, *c.elements, threads};
  WholeRedraw(canvas, *chart.session, sources);
  const zen::ChartObjectList& list = chart.session->chartObjects;
  return list.firstSatelliteObject > 0
             ? static_cast<std::size_t>(list.objectCount - list.firstSatelliteObject + 1)
             : 0;
}

// The chart, or nullptr with the benchmark skipped when its data are missing.
Chart* ReadyChart(benchmark::State& state) {
  Chart& chart = TheChart();
  if (chart.ready) return &chart;
  state.SkipWithError(chart.why.c_str());
  return nullptr;
}

// Range 0 of the theory benchmarks: 0 the program's theory, 1 SGP4.
zen::SatelliteTheory TheoryArgument(const benchmark::State& state) {
  return state.range(0) == 1 ? zen::SatelliteTheory::Sgp4 : zen::SatelliteTheory::FixedCentres;
}

void BM_RedrawAgainstSgp4Budget(benchmark::State& state) {
  Chart* ready = ReadyChart(state);
  if (ready == nullptr) return;
  Chart& chart = *ready;
  const zen::SatelliteTheory theory = TheoryArgument(state);
  Catalogue c = MakeCatalogue(chart, theory, static_cast<int>(state.range(1)));
  zen::Canvas canvas(1024, 768, zen::clGreen);
  double redraw = 0, bare = 0;
  std::size_t entries = 0;
  for (auto _ : state) {
    redraw += Seconds([&] { entries = RedrawCatalogue(chart, c, canvas, 1); });
    bare += Seconds([&] {
      for (std::size_t k = 0; k < c.models.size(); ++k) {
        const zen::TElementSet& set = zen::ElementAt(*c.elements, static_cast<int>(k) + 1);
        benchmark::DoNotOptimize(
            zen::Sgp4Propagate(c.models[k], static_cast<double>((kMoment - set.Epoch) * 1440.0L)));
        benchmark::DoNotOptimize(
            zen::Sgp4Propagate(c.models[k], static_cast<double>((kMoment - 1e-7L - set.Epoch) * 1440.0L)));
      }
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["redraw_ms"] = 1e3 * redraw / n;
  state.counters["budget_ms"] = 1.5e3 * bare / n;
  state.counters["redraw_per_budget"] = redraw / (1.5 * bare);
  state.SetLabel(theory == zen::SatelliteTheory::Sgp4 ? "SGP4 (goal <= 1)" : "program theory (goal <= 1)");
}
BENCHMARK(BM_RedrawAgainstSgp4Budget)
    ->ArgsProduct({{0, 1}, {23777, 100000}})
    ->Unit(benchmark::kMillisecond);

// Every thread, 100,000 sets: redraws a second (goal at least 5).
void BM_Redraw100kAllThreads(benchmark::State& state) {
  Chart* ready = ReadyChart(state);
  if (ready == nullptr) return;
  Chart& chart = *ready;
  const zen::SatelliteTheory theory = TheoryArgument(state);
  Catalogue c = MakeCatalogue(chart, theory, 100000);
  zen::Canvas canvas(1024, 768, zen::clGreen);
  double seconds = 0;
  for (auto _ : state) seconds += Seconds([&] { RedrawCatalogue(chart, c, canvas, 0); });
  state.counters["redraws_per_second"] = static_cast<double>(state.iterations()) / seconds;
  state.SetLabel(theory == zen::SatelliteTheory::Sgp4 ? "SGP4 (goal >= 5)" : "program theory (goal >= 5)");
}
BENCHMARK(BM_Redraw100kAllThreads)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
