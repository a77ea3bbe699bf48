// The visible passes of a whole catalogue for one night over the built-in site (1872): 23,777 two-line sets made
// by repeating data/visual.tle into a file, read from that file and searched, on one core and on every usable
// core. Needs the planetary ephemeris (data/EphemAll.jpl) for the night and the shadow.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/UsableCores.h"
#include "ephemeris/VisiblePasses.h"
#include "orbits/ElementFields.h"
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

// 100,000 sets: data/visual.tle repeated with new catalogue numbers from 100000 on (the five-column Alpha-5 form),
// written in files of at most the list's records each, read and joined into one list. The theory states are built
// afresh in every run (they are part of the night's work). Goals: one core under 10 s (0.1 ms a set), every core
// under 2 s and at most a sixth of one core's time (counter all_per_one, from the runs of the same program).
constexpr int kLargeCount = 100000;

std::string WithChecksum(std::string line) {
  if (line.size() < 69) line.resize(69, ' ');
  int sum = 0;
  for (std::size_t k = 0; k < 68; ++k) {
    if (line[k] >= '0' && line[k] <= '9') sum += line[k] - '0';
    if (line[k] == '-') sum += 1;
  }
  line[68] = static_cast<char>('0' + sum % 10);
  return line.substr(0, 69);
}

struct LargeCatalogue {
  std::string why;
  std::unique_ptr<zen::ElementListState> elements = std::make_unique<zen::ElementListState>();

  explicit LargeCatalogue(zen::SatelliteTheory theory) {
    std::ifstream in(kData + "/visual.tle", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    const std::size_t sets = lines.size() / 3;
    if (sets == 0) {
      why = "data/visual.tle holds no element sets";
      return;
    }
    std::vector<zen::TElementSet> all;
    const std::string path = (std::filesystem::temp_directory_path() / "zenivard-visible-bench-large.tle").string();
    constexpr int kPerFile = 20000;
    for (int from = 0; from < kLargeCount; from += kPerFile) {
      {
        std::ofstream out(path, std::ios::binary);
        for (int k = from; k < std::min(kLargeCount, from + kPerFile); ++k) {
          const std::size_t j = static_cast<std::size_t>(k) % sets;
          const std::string number = zen::FiveColumnCatalogueNumber(100000 + k);
          std::string one = lines[3 * j + 1], two = lines[3 * j + 2];
          one.replace(2, 5, number);
          two.replace(2, 5, number);
          out << lines[3 * j] << "\r\n" << WithChecksum(one) << "\r\n" << WithChecksum(two) << "\r\n";
        }
      }
      zen::ElementListState part;
      zen::ReadTwoLineFile(part, path);
      for (int i = 1; i <= part.ElementCount; ++i) all.push_back(zen::ElementAt(part, i));
    }
    std::remove(path.c_str());
    if (all.size() != static_cast<std::size_t>(kLargeCount) || all.back().CatalogueNumber != 100000 + kLargeCount - 1) {
      why = "the 100,000 sets were not read back";
      return;
    }
    zen::SetSatelliteTheory(*elements, theory);
    zen::ReplaceElementList(*elements, std::move(all));
  }
};

LargeCatalogue& TheLargeCatalogue(zen::SatelliteTheory theory) {
  static LargeCatalogue fixed(zen::SatelliteTheory::FixedCentres);
  static LargeCatalogue sgp4(zen::SatelliteTheory::Sgp4);
  return theory == zen::SatelliteTheory::Sgp4 ? sgp4 : fixed;
}

// Seconds of the last one-core run of each theory, for the ratio of the all-core runs.
double oneCoreSeconds[2] = {0, 0};

void LargeTonight(benchmark::State& state, unsigned threads) {
  const bool sgp4 = state.range(0) == 1;
  Catalogue& c = TheCatalogue();
  LargeCatalogue& large = TheLargeCatalogue(sgp4 ? zen::SatelliteTheory::Sgp4 : zen::SatelliteTheory::FixedCentres);
  if (!c.why.empty() || !large.why.empty()) {
    state.SkipWithError((c.why.empty() ? large.why : c.why).c_str());
    return;
  }
  std::size_t passes = 0;
  double seconds = 0;
  for (auto _ : state) {
    for (auto& cache : large.elements->theoryCache) cache.reset();
    zen::VisiblePassRequest request;
    request.site = zen::DefaultSite();
    request.start = c.night.begin;
    request.finish = c.night.end;
    request.threads = threads;
    const auto begin = std::chrono::steady_clock::now();
    const zen::VisiblePassResult result = zen::VisiblePasses(*large.elements, &c.ephemeris, request);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    passes = result.passes.size();
    benchmark::DoNotOptimize(result.passes.data());
  }
  seconds /= static_cast<double>(state.iterations());
  state.counters["sets"] = kLargeCount;
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["threads"] = threads > 0 ? threads : zen::UsableCores();
  state.counters["ms_per_set"] = 1e3 * seconds / kLargeCount;
  if (threads == 1) {
    oneCoreSeconds[sgp4] = seconds;
    state.counters["of_goal_10s"] = seconds / 10;
  } else {
    state.counters["of_goal_2s"] = seconds / 2;
    if (oneCoreSeconds[sgp4] > 0) state.counters["all_per_one"] = seconds / oneCoreSeconds[sgp4];
  }
  state.SetLabel(sgp4 ? "SGP4" : "program theory");
}

void BM_Tonight100kOneCore(benchmark::State& state) { LargeTonight(state, 1); }
void BM_Tonight100kAllCores(benchmark::State& state) { LargeTonight(state, 0); }
BENCHMARK(BM_Tonight100kOneCore)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Tonight100kAllCores)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
