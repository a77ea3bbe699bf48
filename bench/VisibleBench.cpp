// The visible passes of a whole catalogue for one night over the built-in site (1872): 23,777 two-line sets made
// by repeating data/visual.tle into a file, read from that file and searched, on one core and on every usable
// core. Needs the planetary ephemeris (data/EphemAll.jpl) for the night and the shadow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/UsableCores.h"
#include "ephemeris/VisiblePasses.h"
#include "orbits/ElementReaders.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"

namespace {

const std::string kData = std::string(ZENIVARD_SOURCE_DIR) + "/data";

struct Catalogue {
  std::string path;
  std::string why;
  zen::EphemerisState ephemeris;
  zen::MomentSpan night;

  Catalogue() {
    std::ifstream in(kData + "/visual.tle", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string one = text.str();
    // Three lines a set: repeat the file until the list is full.
    std::size_t sets = 0;
    for (char c : one) sets += c == '\n';
    sets /= 3;
    if (sets == 0) {
      why = "data/visual.tle holds no element sets";
      return;
    }
    path = (std::filesystem::temp_directory_path() / "zenivard-visible-bench.tle").string();
    std::ofstream out(path, std::ios::binary);
    for (std::size_t n = 0; n < static_cast<std::size_t>(23777); n += sets) out << one;
    ephemeris.dataFolders = {kData};
    if (!zen::OpenEphemeris(ephemeris)) {
      why = "no planetary ephemeris in data/ (run scripts/build-data.sh data)";
      return;
    }
    // The night of 2018 January 20 (the sets' epoch).
    night = zen::NightOf(ephemeris, zen::DefaultSite(), 20, 1, 2018, false, true);
  }
  ~Catalogue() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

void Tonight(benchmark::State& state, unsigned threads) {
  Catalogue& c = TheCatalogue();
  if (!c.why.empty()) {
    state.SkipWithError(c.why.c_str());
    return;
  }
  std::size_t passes = 0;
  int sets = 0;
  for (auto _ : state) {
    auto elements = std::make_unique<zen::ElementListState>();
    zen::ReadTwoLineFile(*elements, c.path);
    zen::VisiblePassRequest request;
    request.site = zen::DefaultSite();
    request.start = c.night.begin;
    request.finish = c.night.end;
    request.threads = threads;
    const zen::VisiblePassResult result = zen::VisiblePasses(*elements, &c.ephemeris, request);
    passes = result.passes.size();
    sets = elements->ElementCount;
    benchmark::DoNotOptimize(result.passes.data());
  }
  state.counters["sets"] = sets;
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["threads"] = threads > 0 ? threads : zen::UsableCores();
}

// Reading the file alone.
void BM_ReadCatalogue(benchmark::State& state) {
  Catalogue& c = TheCatalogue();
  if (!c.why.empty()) {
    state.SkipWithError(c.why.c_str());
    return;
  }
  for (auto _ : state) {
    auto elements = std::make_unique<zen::ElementListState>();
    zen::ReadTwoLineFile(*elements, c.path);
    benchmark::DoNotOptimize(elements->ElementCount);
  }
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TonightOneCore(benchmark::State& state) { Tonight(state, 1); }
void BM_TonightAllCores(benchmark::State& state) { Tonight(state, 0); }
BENCHMARK(BM_TonightOneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TonightAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
