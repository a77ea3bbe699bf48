// The frame chain is rebuilt for every chart, every ephemeris step and every table row; the nutation series is
// most of its cost.
#include <benchmark/benchmark.h>

#include "frames/Constellations.h"
#include "frames/FrameState.h"
#include "frames/Nutation.h"
#include "frames/Topocentric.h"
#include "sites/Sites.h"

namespace {

void BM_Nutation(benchmark::State& state) {
  long double jd = 2461000.25L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::Nutation(jd));
    jd += 1e-3L;
  }
}
BENCHMARK(BM_Nutation);

void BM_ObserverFrames(benchmark::State& state) {
  const zen::TSite site = zen::DefaultSite();
  zen::FrameState frames;
  long double jd = 2461000.25L;
  for (auto _ : state) {
    zen::ObserverFrames(frames, site, jd, zen::kJ2000, 'S');
    benchmark::DoNotOptimize(frames.horizonMatrix);
    jd += 1e-3L;
  }
}
BENCHMARK(BM_ObserverFrames);

void BM_HorizonToAzElWithRefraction(benchmark::State& state) {
  zen::Vec3 v{0.3L, -0.5L, 0.4L};
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::HorizonToAzEl(v, true));
    v.z += 1e-9L;
  }
}
BENCHMARK(BM_HorizonToAzElWithRefraction);

void BM_ConstellationOf(benchmark::State& state) {
  long double ra = 0.1L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::ConstellationOf(ra, -0.6L, 2000));
    ra += 1e-3L;
    if (ra > 6.28L) ra = 0.1L;
  }
}
BENCHMARK(BM_ConstellationOf);

}  // namespace
