// The view from a satellite: the limb listing over a full element list (25 moments, every set propagated at
// each) and a day of occultation search for another satellite.
#include <benchmark/benchmark.h>

#include "ephemeris/LimbListing.h"
#include "ephemeris/SatelliteEvents.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"

namespace zen {
namespace {

TElementSet Set(long double meanAnomaly, long double node, long double meanMotion, long double inclination) {
  TElementSet s;
  s.Epoch = 2458139.4L;
  s.Inclination = inclination;
  s.Node = node;
  s.Eccentricity = 0.001L;
  s.ArgPerigee = 10;
  s.MeanAnomaly = meanAnomaly;
  s.MeanMotion = meanMotion;
  return s;
}

void BM_LimbListingFullList(benchmark::State& state) {
  ElementListState elements;
  std::vector<TElementSet> sets;
  for (int i = 0; i < 23777; ++i)
    sets.push_back(Set(i * 0.37L, i * 1.3L, 14 + (i % 20) * 0.07L, 40 + (i % 50)));
  ReplaceElementList(elements, sets);
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  LimbListingInput input;
  input.lookSatellite = Set(40, 33, 15.54L, 51.6L);
  input.site = DefaultSite();
  input.moment = 2458139.5L;
  input.step = 60.0L / 86400;
  input.limit = 6;
  input.elements = &elements;
  for (auto _ : state) {
    std::vector<std::string> lines{"  "};
    LimbListing(lines, input, ephemeris);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_LimbListingFullList)->Unit(benchmark::kMillisecond);

void BM_EventSearchOneDay(benchmark::State& state) {
  EventRequest request;
  request.satellite = Set(40, 33, 15.54L, 51.6L);
  request.otherSatellite = Set(200, 90, 1.0027L, 0.05L);
  request.observedKind = 'S';
  request.period = 1 / request.satellite.MeanMotion;
  request.start = 2458139.5L;
  request.finish = request.start + 1;
  request.step = 1.0L / 86400;
  request.limit = 200;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  for (auto _ : state) benchmark::DoNotOptimize(SearchEvents(request, ephemeris).size());
}
BENCHMARK(BM_EventSearchOneDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zen
