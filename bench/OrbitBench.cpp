// Satellite positions per second on one core, for the orbit kinds of a chart: low, medium, geostationary and highly
// eccentric. "fresh" builds the theory state at every call, as a lone position does; "cached" reuses the state the
// element list keeps for each set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteVisibility.h"
#include "sites/Sites.h"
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

// A full element list: data/visual.tle repeated up to the list's capacity (the made-up kinds above when the file
// is absent), as a chart of 23,777 satellites; the Sun and the shadow from data/EphemAll.jpl when it is there.
void BM_ComputeChartSatellites(benchmark::State& state) {
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
  zen::ElementListState source;
  zen::ReadTwoLineFile(source, (data / "visual.tle").string());
  std::vector<zen::TElementSet> sets;
  for (int i = 0; i < 23777; ++i)
    sets.push_back(source.ElementCount > 0 ? zen::ElementAt(source, 1 + i % source.ElementCount) : Kind(i % 4));
  auto elements = std::make_unique<zen::ElementListState>();
  zen::ReplaceElementList(*elements, sets);
  zen::EphemerisState ephemeris;
  ephemeris.dataFolders = {data.string()};
  zen::OpenEphemeris(ephemeris);
  zen::SatelliteSky sky;
  sky.currentMoment = 2458139.75L;
  sky.chart.centreElevation = 45;
  sky.chart.centreAzimuth = 180;
  sky.chart.centreX = 400;
  sky.chart.centreY = 300;
  sky.chart.halfWidthPx = 400;
  sky.chart.halfHeightPx = 300;
  sky.chart.fieldHalfWidth = 40;
  sky.chart.fieldHalfHeight = 30;
  sky.chart.plotBox = {0, 800, 0, 600};
  zen::FrameState frames;
  zen::ObserverFrames(frames, zen::DefaultSite(), sky.currentMoment, zen::kJ2000, 'S');
  sky.threads = static_cast<unsigned>(state.range(0));
  auto list = std::make_unique<zen::ChartObjectList>();
  for (auto _ : state) {
    list->objectCount = 0;
    benchmark::DoNotOptimize(zen::ComputeChartSatellites(*list, *elements, ephemeris, frames, sky));
  }
  state.SetItemsProcessed(state.iterations() * elements->ElementCount);
  state.SetLabel(std::string(source.ElementCount > 0 ? "visual.tle" : "made-up sets") +
                 (ephemeris.ephemerisAvailable ? ", with the ephemeris" : ", no ephemeris"));
}
// Argument: threads (1: one core; 0: one per processor).
BENCHMARK(BM_ComputeChartSatellites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
