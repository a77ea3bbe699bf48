// The tracker's work per cycle and per start: one TrackController::Step during an ISS pass (three places of date,
// each with the Sun and the shadow), and the pass search of Start from the set's epoch. Both must stay
// far below the one-second command cycle. With the planetary ephemeris when data/EphemAll.jpl exists.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ephemeris/SatelliteTrack.h"
#include "orbits/ElementReaders.h"
#include "sites/Sites.h"

namespace {

// The ISS of data/visual.tle (run from the repository root, or from build/ or build/bin/).
zen::PassLook IssLook(zen::EphemerisState& ephemeris) {
  ephemeris.dataFolders = {"data", "../data", "../../data"};
  zen::OpenEphemeris(ephemeris);
  static zen::ElementListState elements;
  for (const char* path : {"data/visual.tle", "../data/visual.tle", "../../data/visual.tle"})
    if (elements.ElementCount == 0 && std::filesystem::is_regular_file(path)) zen::ReadTwoLineFile(elements, path);
  zen::PassLook look;
  look.ephemeris = &ephemeris;
  look.site = zen::DefaultSite();
  for (int k = 1; k <= elements.ElementCount; ++k)
    if (zen::ElementAt(elements, k).CatalogueNumber == 25544) look.satellite = zen::ElementAt(elements, k);
  look.theory = zen::InitOrbitTheory(look.satellite);
  look.refract = false;
  return look;
}

void BM_TrackStep(benchmark::State& state) {
  zen::EphemerisState ephemeris;
  const zen::PassLook look = IssLook(ephemeris);
  zen::TrackController controller(look, zen::TrackLimits{}, true);
  const long double t0 = look.satellite.Epoch;
  controller.Start(t0);
  const long double start = controller.Window().start;
  zen::MountTarget place = controller.PlaceAt(start);
  zen::MountReading mount{true, place.ra, place.dec, false};
  long double t = start;
  for (auto _ : state) {
    // The same moment each time: a stopped controller would measure nothing.
    const zen::TrackCommand command = controller.Step(t, mount);
    benchmark::DoNotOptimize(command.rates.ra);
  }
  state.counters["phase"] = static_cast<double>(controller.Phase() == zen::TrackPhase::Tracking);
}
BENCHMARK(BM_TrackStep)->Unit(benchmark::kMicrosecond);

void BM_TrackStart(benchmark::State& state) {
  zen::EphemerisState ephemeris;
  const zen::PassLook look = IssLook(ephemeris);
  for (auto _ : state) {
    zen::TrackController controller(look, zen::TrackLimits{}, true);
    benchmark::DoNotOptimize(controller.Start(look.satellite.Epoch));
  }
}
BENCHMARK(BM_TrackStart)->Unit(benchmark::kMillisecond);

}  // namespace
