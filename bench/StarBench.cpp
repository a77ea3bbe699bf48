// The deep-catalogue field query the chart runs at every move: a 1.5-degree field (the deep catalogue's default
// half-height) at several declinations, on the generated TYC2bin.dat with the bright list loaded, as at run time.
// Run from the source root (data/ is looked for there) or set ZENIVARD_DATA to the folder of the files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "stars/StarCatalogue.h"

namespace {

std::string DataFolder() {
  if (const char* env = std::getenv("ZENIVARD_DATA")) return env;
  for (const char* folder : {"data", "../data", "../../data"})
    if (zen::FileOpensForReading(std::string(folder) + "/TYC2bin.dat")) return folder;
  return "data";
}

// Opened once for all runs; null when the files are absent.
zen::CatalogueState* Catalogue() {
  static std::unique_ptr<zen::CatalogueState> state = [] {
    auto s = std::make_unique<zen::CatalogueState>();
    const std::string folder = DataFolder();
    zen::StartCatalogues(*s, folder);
    zen::LoadBrightList(*s);
    if (!zen::SwitchDeepCatalogue(*s, folder + "/TYC2bin.dat")) s.reset();
    return s;
  }();
  return state.get();
}

void BM_QueryRegion(benchmark::State& state) {
  zen::CatalogueState* catalogue = Catalogue();
  if (!catalogue) {
    state.SkipWithError("data/TYC2bin.dat absent (run scripts/build-data.sh, or set ZENIVARD_DATA)");
    return;
  }
  // A 4:3 chart: the half-width is 4/3 of the half-height.
  const zen::StarField field{83.8, static_cast<long double>(state.range(0)) / 10, 2.0, 1.5};
  long long records = 0, kept = 0, overwritten = 0;
  for (auto _ : state) {
    const int last = zen::QueryRegion(*catalogue, field, catalogue->brightStarCount);
    benchmark::DoNotOptimize(last);
    records += catalogue->recordsRead;
    kept += last - catalogue->brightStarCount;
    overwritten += catalogue->starsOverwritten;
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
  state.counters["kept"] = benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kAvgIterations);
  state.counters["overwritten"] =
      benchmark::Counter(static_cast<double>(overwritten), benchmark::Counter::kAvgIterations);
}
// Declinations in tenths of a degree: the south cap, mid-south, the equator (Orion), mid-north, the north cap.
BENCHMARK(BM_QueryRegion)->Arg(-895)->Arg(-600)->Arg(-300)->Arg(0)->Arg(300)->Arg(600)->Arg(895)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
