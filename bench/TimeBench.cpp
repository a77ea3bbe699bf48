// Time conversions are on every hot path (each chart object, each ephemeris step).
#include <benchmark/benchmark.h>

#include "time/Calendar.h"
#include "time/TimeScales.h"

namespace {

void BM_GreenwichSiderealTime(benchmark::State& state) {
  long double jd = 2461000.25L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::GreenwichSiderealTime(jd));
    jd += 1e-5L;
  }
}
BENCHMARK(BM_GreenwichSiderealTime);

void BM_UtcToTDB(benchmark::State& state) {
  long double jd = 2461000.25L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::TTToTDB(zen::UtcToTT(jd).jd));
    jd += 1e-5L;
  }
}
BENCHMARK(BM_UtcToTDB);

void BM_DateTimeText(benchmark::State& state) {
  long double jd = 2461000.25L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::DateTimeText(jd));
    jd += 1e-5L;
  }
}
BENCHMARK(BM_DateTimeText);

}  // namespace
