// Bodies are evaluated for every chart drawing and every step of an ephemeris: the Chebyshev evaluation from the
// record in memory, and the light-time positions of all ten bodies.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frames/ChartObject.h"
#include "frames/FrameState.h"
#include "sites/Sites.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/Ephemeris.h"

namespace {

// The DE200 file of the source tree's data folder (or the working folder's data/); the benchmark says so and
// stops when there is none.
bool OpenFile(zen::EphemerisState& state, benchmark::State& bench) {
  state.dataFolders = {"data", std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/data"};
  if (zen::OpenEphemeris(state)) return true;
  bench.SkipWithError("no data/EphemAll.jpl: run scripts/setup.sh");
  return false;
}

// Moments within one 32-day record: no file reads, only the series.
void BM_EphemerisBody(benchmark::State& bench) {
  zen::EphemerisState state;
  if (!OpenFile(state, bench)) return;
  const int body = static_cast<int>(bench.range(0));
  long double jd = 2451545.0L;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(zen::EphemerisBody(state, body, jd));
    jd += 1e-4L;
    if (jd > 2451560.0L) jd = 2451545.0L;
  }
}
BENCHMARK(BM_EphemerisBody)->Arg(1)->Arg(10)->Arg(11);

// A moment in a new record each time: one 5960-byte read per call.
void BM_EphemerisBodyNewRecord(benchmark::State& bench) {
  zen::EphemerisState state;
  if (!OpenFile(state, bench)) return;
  long double jd = 2440000.5L;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(zen::EphemerisBody(state, 5, jd));
    jd += 33;
    if (jd > 2470000.0L) jd = 2440000.5L;
  }
}
BENCHMARK(BM_EphemerisBodyNewRecord);

// The geometric part of one chart's bodies: the ten light-time positions seen from a site.
void BM_TenBodiesWithLightTime(benchmark::State& bench) {
  zen::EphemerisState state;
  if (!OpenFile(state, bench)) return;
  long double jd = 2461000.25L;
  const zen::Vec3 site{3000, 2500, 4800};
  for (auto _ : bench) {
    const zen::ObserverPlace observer = zen::ObserverPlaceAt(state, jd, site, zen::Mat3{});
    for (int body = 1; body <= 11; ++body)
      if (body != 3) benchmark::DoNotOptimize(zen::BodyLightTime(state, body, observer));
    jd += 1e-3L;
  }
}
BENCHMARK(BM_TenBodiesWithLightTime);

// One chart's bodies: the frames of the moment, then ComputeBodies (ten apparent places, phases, magnitudes, the
// Moon's eclipse state, pixels).
void BM_ComputeBodies(benchmark::State& bench) {
  zen::EphemerisState state;
  if (!OpenFile(state, bench)) return;
  const zen::TSite site = zen::DefaultSite();
  zen::FrameState frames;
  zen::BodySky sky;
  sky.currentMoment = 2461000.25L;
  sky.chart.centreElevation = 45;
  sky.chart.centreAzimuth = 180;
  sky.chart.halfWidthPx = 380;
  sky.chart.halfHeightPx = 280;
  sky.chart.fieldHalfHeight = 30;
  sky.chart.fieldHalfWidth = 40;
  zen::ChartObjectList list;
  for (auto _ : bench) {
    zen::ObserverFrames(frames, site, sky.currentMoment, zen::kJ2000, 'S');
    list.objectCount = 0;
    benchmark::DoNotOptimize(zen::ComputeBodies(list, state, frames, sky));
    sky.currentMoment += 1e-3L;
  }
}
BENCHMARK(BM_ComputeBodies);

}  // namespace
