// Pass prediction for the ISS over the built-in site (1872) from the element set's epoch, with the planetary
// ephemeris when data/EphemAll.jpl exists (the Sun and the shadow of each line): a 5-day pass list above 10
// degrees, a 5-day designation table at 15 s steps and a 35-day pass list, each on one thread and on the
// processors the process may use. A last case times the frame chain alone, direct and through the cache.
#include <benchmark/benchmark.h>

#include "ephemeris/PassPrediction.h"
#include "frames/FrameCache.h"
#include "reports/SiteEphemeris.h"
#include "sites/Sites.h"

namespace {

zen::EphemerisRequest IssRequest(long double days, bool visibility) {
  zen::EphemerisRequest r;
  r.satellite.Name = "ISS (ZARYA)";
  r.satellite.Epoch = 2458139.39808844L;
  r.satellite.Inclination = 51.6424L;
  r.satellite.Node = 32.9776L;
  r.satellite.Eccentricity = 0.0003646L;
  r.satellite.ArgPerigee = 28.7227L;
  r.satellite.MeanAnomaly = 39.5332L;
  r.satellite.MeanMotion = 15.54190080L;
  r.satellite.MeanMotionRate = 0.00002078L;
  r.site = zen::DefaultSite();
  r.period = 1 / r.satellite.MeanMotion;
  r.start = r.satellite.Epoch;
  r.finish = r.start + days;
  r.step = 15.0L / 86400;
  r.limit = 10;
  r.visibility = visibility;
  r.includeDay = true;
  return r;
}

// Arguments: threads (0: the processors the process may use), whether the frame cache is used.
void Run(benchmark::State& state, long double days, bool visibility) {
  zen::EphemerisState ephemeris;
  // Run from the repository root (or from build/ or build/bin/).
  ephemeris.dataFolders = {"data", "../data", "../../data"};
  zen::OpenEphemeris(ephemeris);
  const zen::EphemerisRequest request = IssRequest(days, visibility);
  const unsigned threads = static_cast<unsigned>(state.range(0));
  std::size_t lines = 0, passes = 0;
  for (auto _ : state) {
    zen::PassLook look = zen::MakePassLook(&ephemeris, request, true, 'S');  // a fresh cache every time
    look.cached = state.range(1) != 0;
    zen::EphemerisResults results;
    zen::ComputeSiteEphemeris(look, request, results, threads);
    lines = results.lines.size();
    passes = results.rows.windows.size();
    benchmark::DoNotOptimize(results.lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["ephemeris"] = ephemeris.ephemerisAvailable ? 1 : 0;
}

void BM_IssPassList5Days10Degrees(benchmark::State& state) { Run(state, 5, true); }
void BM_IssDesignations5Days15s(benchmark::State& state) { Run(state, 5, false); }
void BM_IssPassList35Days(benchmark::State& state) { Run(state, 35, true); }

BENCHMARK(BM_IssPassList5Days10Degrees)->ArgNames({"threads", "cache"})->Args({1, 0})->Args({1, 1})->Args({0, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssDesignations5Days15s)->ArgNames({"threads", "cache"})->Args({1, 0})->Args({1, 1})->Args({0, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssPassList35Days)->ArgNames({"threads", "cache"})->Args({1, 1})->Args({0, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The frames of 7200 moments a minute apart: direct (IAU 1976/1980 at every moment) or interpolated.
void BM_ObserverFrames5Days(benchmark::State& state) {
  const zen::TSite site = zen::DefaultSite();
  zen::FrameState frames;
  for (auto _ : state) {
    zen::FrameCache cache;
    for (int k = 0; k < 7200; ++k) {
      const long double t = 2458139.4L + k / 1440.0L;
      if (state.range(0) != 0)
        zen::ObserverFrames(frames, cache, site, t);
      else
        zen::ObserverFrames(frames, site, t, zen::kJ2000, 'S');
      benchmark::DoNotOptimize(frames.horizonMatrix);
    }
  }
}
BENCHMARK(BM_ObserverFrames5Days)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
