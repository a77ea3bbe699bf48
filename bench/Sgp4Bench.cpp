// SGP4/SDP4 positions per second on one core: the bare model (TEME, as the published model's own programs give it)
// for a low orbit, a 12-hour navigation orbit, a geostationary orbit (one-day resonance) and a Molniya orbit
// (half-day resonance), over times spread across two days from the epoch; and the program's SatellitePosition with
// the SGP4 choice (true equator and equinox), at a new moment every call and at one moment for a chart's worth of
// sets.
#include <benchmark/benchmark.h>

#include <vector>

#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"
#include "orbits/SatellitePosition.h"
#include "orbits/Sgp4.h"

namespace {

struct TwoLineFields {
  const char* name;
  double epoch, bstar, inclination, node, eccentricity, argPerigee, meanAnomaly, meanMotion;
};

// Sets of data/visual.tle (January 2018).
const TwoLineFields kSets[] = {
    {"LEO", 2458139.39808844, 0.38550e-4, 51.6424, 32.9776, 0.0003646, 28.7227, 39.5332, 15.54190080},
    {"MEO", 2458138.94858769, 0, 55.5099, 218.5673, 0.0034717, 93.9876, 266.4418, 2.00565175},
    {"GEO", 2458139.21102232, 0, 5.2147, 57.5227, 0.0001399, 335.0795, 24.9792, 1.00263613},
    {"Molniya", 2458138.61717079, 0.48520e-3, 61.8340, 64.8958, 0.7506200, 280.7056, 10.1985, 2.00802691},
};

zen::Sgp4MeanElements Elements(const TwoLineFields& f) {
  return zen::Sgp4ElementsFromTwoLine(f.epoch, f.bstar, f.inclination, f.node, f.eccentricity, f.argPerigee,
                                      f.meanAnomaly, f.meanMotion);
}

zen::TElementSet Set(const TwoLineFields& f) {
  zen::TElementSet s;
  s.Epoch = f.epoch;
  s.Bstar = f.bstar;
  s.Inclination = f.inclination;
  s.Node = f.node;
  s.Eccentricity = f.eccentricity;
  s.ArgPerigee = f.argPerigee;
  s.MeanAnomaly = f.meanAnomaly;
  s.MeanMotion = f.meanMotion;
  s.Sgp4Elements = true;
  s.Theory = zen::SatelliteTheory::Sgp4;
  return s;
}

// Minutes from the epoch: -1440 .. +1440 by an odd step, so that every call solves a new Kepler equation and the
// resonance integration takes 0 to 2 steps of 720 minutes either way.
double NextMinutes(double t) {
  t += 7.31;
  return t > 1440 ? t - 2880 : t;
}

void BM_Sgp4Propagate(benchmark::State& state) {
  const TwoLineFields& f = kSets[state.range(0)];
  const zen::Sgp4State model = zen::Sgp4Init(Elements(f));
  double t = -1440;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::Sgp4Propagate(model, t));
    t = NextMinutes(t);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(f.name);
}
BENCHMARK(BM_Sgp4Propagate)->DenseRange(0, 3);

void BM_Sgp4Init(benchmark::State& state) {
  const TwoLineFields& f = kSets[state.range(0)];
  const zen::Sgp4MeanElements e = Elements(f);
  for (auto _ : state) benchmark::DoNotOptimize(zen::Sgp4Init(e));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(f.name);
}
BENCHMARK(BM_Sgp4Init)->DenseRange(0, 3);

// A new moment every call, 15 s apart as a pass search steps: the equation of the equinoxes (IAU 1980 nutation)
// is computed afresh once a minute.
void BM_Sgp4SatellitePositionNewMoment(benchmark::State& state) {
  const TwoLineFields& f = kSets[state.range(0)];
  const zen::TElementSet set = Set(f);
  const zen::TOrbitTheory theory = zen::InitOrbitTheory(set);
  long double t = set.Epoch - 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zen::SatellitePosition(set, theory, t));
    t += 15.0L / 86400;
    if (t > set.Epoch + 1) t -= 2;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(f.name);
}
BENCHMARK(BM_Sgp4SatellitePositionNewMoment)->DenseRange(0, 3);

// One moment for many sets, as a chart asks: the equation of the equinoxes is reused.
void BM_Sgp4SatellitePositionOneMoment(benchmark::State& state) {
  std::vector<zen::TElementSet> sets;
  std::vector<zen::TOrbitTheory> theories;
  for (const TwoLineFields& f : kSets) {
    sets.push_back(Set(f));
    theories.push_back(zen::InitOrbitTheory(sets.back()));
  }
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

}  // namespace
