// SGP4/SDP4 positions per second on one core: the bare model (TEME, as the published model's own programs give it)
// for a low orbit, a 12-hour navigation orbit, a geostationary orbit (one-day resonance) and a Molniya orbit
// (half-day resonance), over times spread across two days from the epoch; and the program's SatellitePosition with
// the SGP4 choice (true equator and equinox), at a new moment every call and at one moment for a chart's worth of
// sets.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"
#include "orbits/Sgp4.h"

namespace {

// Sets of data/visual.tle (January 2018): ISS, GPS BIIR-2, METEOSAT-8, MOLNIYA 2-14.
const int kNumbers[] = {25544, 24876, 27509, 8195};
const char* kNames[] = {"LEO", "MEO", "GEO", "Molniya"};

// The set of that catalogue number, its theory the SGP4 choice; the program stops when the file lacks it.
zen::TElementSet Set(int k) {
  static const std::unique_ptr<zen::ElementListState> list = [] {
    auto state = std::make_unique<zen::ElementListState>();
    zen::SetSatelliteTheory(*state, zen::SatelliteTheory::Sgp4);
    zen::ReadTwoLineFile(*state, std::string(ZENIVARD_SOURCE_DIR) + "/data/visual.tle");
    return state;
  }();
  for (int i = 1; i <= list->ElementCount; ++i)
    if (zen::ElementAt(*list, i).CatalogueNumber == kNumbers[k]) return zen::ElementAt(*list, i);
  std::fprintf(stderr, "data/visual.tle holds no set %d\n", kNumbers[k]);
  std::exit(1);
}

// Minutes from the epoch: -1440 .. +1440 by an odd step, so that every call solves a new Kepler equation and the
// resonance integration takes 0 to 2 steps of 720 minutes either way.
double NextMinutes(double t) {
  t += 7.31;
  return t > 1440 ? t - 2880 : t;
}

void BM_Sgp4Propagate(benchmark::State& state) {
  const zen::Sgp4State model = zen::Sgp4Init(zen::Sgp4ElementsOf(Set(static_cast<int>(state.range(0)))));
  double t = -1440;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::Sgp4Propagate(model, t));
    t = NextMinutes(t);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Sgp4Propagate)->DenseRange(0, 3);

void BM_Sgp4Init(benchmark::State& state) {
  const zen::Sgp4MeanElements e = zen::Sgp4ElementsOf(Set(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(zen::Sgp4Init(e));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Sgp4Init)->DenseRange(0, 3);

// A new moment every call, 15 s apart as a pass search steps: the equation of the equinoxes (IAU 1980 nutation)
// is computed afresh once in ten minutes.
void BM_Sgp4SatellitePositionNewMoment(benchmark::State& state) {
  const zen::TElementSet set = Set(static_cast<int>(state.range(0)));
  const zen::TOrbitTheory theory = zen::InitOrbitTheory(set);
  long double t = set.Epoch - 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatellitePosition(set, theory, t));
    t += 15.0L / 86400;
    if (t > set.Epoch + 1) t -= 2;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Sgp4SatellitePositionNewMoment)->DenseRange(0, 3);

// The four sets and their theory states.
void FourOrbits(std::vector<zen::TElementSet>& sets, std::vector<zen::TOrbitTheory>& theories) {
  for (int k = 0; k < 4; ++k) {
    sets.push_back(Set(k));
    theories.push_back(zen::InitOrbitTheory(sets.back()));
  }
}

// One moment for many sets, as a chart asks: the equation of the equinoxes is reused.
void BM_Sgp4SatellitePositionOneMoment(benchmark::State& state) {
  std::vector<zen::TElementSet> sets;
  std::vector<zen::TOrbitTheory> theories;
  FourOrbits(sets, theories);
  const long double t = 2458139.75L;
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatellitePosition(sets[k], theories[k], t));
    k = (k + 1) % sets.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("LEO, MEO, GEO, Molniya in turn");
}
BENCHMARK(BM_Sgp4SatellitePositionOneMoment);

// The goal for a position of date: at most 1.05 times the bare model's call at the same moments, measured in turns
// in one run (counter of_date_per_bare). Blocks of moments for the four orbits in turn: range 0, a pass search's
// steps of 15 s across two days; range 1, a chart's two moments (the light-time one 1e-7 d before) at a whole ten
// minutes, where the equation of the equinoxes changes its node between the two. The bare calls are given their
// minutes from the epoch ready; of_date_per_bare_from_jd compares with bare calls that work them out from the
// moment's Julian date as the position of date does.
template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Sgp4OfDateAgainstBare(benchmark::State& state) {
  std::vector<zen::TElementSet> sets;
  std::vector<zen::TOrbitTheory> theories;
  FourOrbits(sets, theories);
  constexpr int kBlock = 512;
  const bool chart = state.range(0) == 1;
  const long double wholeTenMinutes = 2458129.25L;  // 2018 January 10, 18:00 UTC
  std::vector<long double> moments(kBlock);
  std::vector<double> minutes(kBlock);
  long double t = sets[0].Epoch - 1;
  double bare = 0, bareFromMoment = 0, ofDate = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBlock; ++i) {
      if (chart) {
        moments[i] = wholeTenMinutes - (i % 2 ? 1e-7L : 0);
      } else {
        moments[i] = t;
        t += 15.0L / 86400;
        if (t > sets[0].Epoch + 1) t -= 2;
      }
      minutes[i] = static_cast<double>((moments[i] - sets[i / 2 % 4].Epoch) * 1440.0L);
    }
    bare += Seconds([&] {
      for (int i = 0; i < kBlock; ++i) benchmark::DoNotOptimize(zen::Sgp4Propagate(theories[i / 2 % 4].Sgp4, minutes[i]));
    });
    bareFromMoment += Seconds([&] {
      for (int i = 0; i < kBlock; ++i) {
        const zen::TElementSet& set = sets[i / 2 % 4];
        benchmark::DoNotOptimize(zen::Sgp4Propagate(theories[i / 2 % 4].Sgp4,
                                                    static_cast<double>((moments[i] - set.Epoch) * 1440.0L)));
      }
    });
    ofDate += Seconds([&] {
      for (int i = 0; i < kBlock; ++i)
        benchmark::DoNotOptimize(zen::SatellitePosition(sets[i / 2 % 4], theories[i / 2 % 4], moments[i]));
    });
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
  state.counters["bare_ns"] = 1e9 * bare / (static_cast<double>(state.iterations()) * kBlock);
  state.counters["of_date_ns"] = 1e9 * ofDate / (static_cast<double>(state.iterations()) * kBlock);
  state.counters["of_date_per_bare"] = ofDate / bare;
  // The bare call with its minutes from the same JD moment, as a caller of the bare model computes them.
  state.counters["of_date_per_bare_from_jd"] = ofDate / bareFromMoment;
  state.SetLabel(chart ? "t, t - 1e-7 d at 18:00:00 (goal <= 1.05)" : "15 s steps (goal <= 1.05)");
}
BENCHMARK(BM_Sgp4OfDateAgainstBare)->DenseRange(0, 1);

}  // namespace
