// Satellite positions per second on one core, for the orbit kinds of a chart: low, medium, geostationary and highly
// eccentric. "fresh" builds the theory state at every call, as a lone position does; "cached" reuses the state the
// element list keeps for each set.
#include <benchmark/benchmark.h>

#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"

namespace {

zen::TElementSet Set(long double inclination, long double eccentricity, long double meanMotion) {
  zen::TElementSet s;
  s.Epoch = 2458139.5L;
  s.Inclination = inclination;
  s.Node = 32.9776L;
  s.Eccentricity = eccentricity;
  s.ArgPerigee = 28.7227L;
  s.MeanAnomaly = 39.5332L;
  s.MeanMotion = meanMotion;
  s.MeanMotionRate = 0.00002078L;
  return s;
}

zen::TElementSet Kind(int kind) {
  switch (kind) {
    case 0: return Set(51.6424L, 0.0003646L, 15.54190080L);  // LEO (ISS)
    case 1: return Set(55.0L, 0.005L, 2.00563L);             // MEO (navigation)
    case 2: return Set(0.05L, 0.0002L, 1.00272L);            // GEO
    default: return Set(63.4L, 0.72L, 2.0058L);               // Molniya
  }
}

const char* kKindNames[] = {"LEO", "MEO", "GEO", "eccentric"};

void BM_SatellitePositionFresh(benchmark::State& state) {
  const zen::TElementSet set = Kind(static_cast<int>(state.range(0)));
  long double t = set.Epoch + 0.37L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatellitePosition(set, t));
    t += 0.0007L;  // about a minute: every call solves a new anomaly
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kKindNames[state.range(0)]);
}
BENCHMARK(BM_SatellitePositionFresh)->DenseRange(0, 3);

void BM_SatellitePositionCached(benchmark::State& state) {
  const zen::TElementSet set = Kind(static_cast<int>(state.range(0)));
  zen::OrbitTheoryCache cache;
  long double t = set.Epoch + 0.37L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatellitePosition(set, zen::CachedOrbitTheory(set, cache), t));
    t += 0.0007L;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kKindNames[state.range(0)]);
}
BENCHMARK(BM_SatellitePositionCached)->DenseRange(0, 3);

void BM_SatelliteStateCached(benchmark::State& state) {
  const zen::TElementSet set = Kind(static_cast<int>(state.range(0)));
  const zen::TOrbitTheory theory = zen::InitOrbitTheory(set);
  long double t = set.Epoch + 0.37L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatelliteState(set, theory, t));
    t += 0.0007L;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(kKindNames[state.range(0)]);
}
BENCHMARK(BM_SatelliteStateCached)->DenseRange(0, 3);

void BM_InitOrbitTheory(benchmark::State& state) {
  zen::TElementSet set = Kind(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::InitOrbitTheory(set));
    set.MeanMotion += 1e-9L;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitOrbitTheory);

}  // namespace
