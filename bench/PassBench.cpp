// Pass prediction: a 5-day ISS designation table at 15 s steps and a 35-day visibility pass list, from the
// built-in site, with the planetary ephemeris when data/EphemAll.jpl exists (the Sun and the shadow of each line).
#include <benchmark/benchmark.h>

#include "ephemeris/PassPrediction.h"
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

void Run(benchmark::State& state, long double days, bool visibility) {
  zen::EphemerisState ephemeris;
  // Run from the repository root (or from build/ or build/bin/).
  ephemeris.dataFolders = {"data", "../data", "../../data"};
  zen::OpenEphemeris(ephemeris);
  const zen::EphemerisRequest request = IssRequest(days, visibility);
  zen::FrameState frames;
  const zen::PassLook look = zen::MakePassLook(&ephemeris, frames, request, true, 'S');
  std::size_t lines = 0, passes = 0;
  for (auto _ : state) {
    zen::EphemerisResults results;
    zen::ComputeSiteEphemeris(look, request, results);
    lines = results.lines.size();
    passes = results.passes.size();
    benchmark::DoNotOptimize(results.lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["ephemeris"] = ephemeris.ephemerisAvailable ? 1 : 0;
}

void BM_IssDesignations5Days15s(benchmark::State& state) { Run(state, 5, false); }
void BM_IssPassList35Days(benchmark::State& state) { Run(state, 35, true); }

BENCHMARK(BM_IssDesignations5Days15s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IssPassList35Days)->Unit(benchmark::kMillisecond);

}  // namespace
