// One ISS pass over the built-in site against an independent computation: SGP4 (python3-sgp4) positions with
// plain horizon geometry, made by tests/ephemeris/sgp4_pass_reference.py.
#include <gtest/gtest.h>

#include "ephemeris/PassPrediction.h"
#include "orbits/OrbitTestSets.h"
#include "sites/Sites.h"

namespace zen {
namespace {

TEST(PassCrossCheck, IssPassAgreesWithSgp4) {
  // Reference (sgp4_pass_reference.py): the first pass above 10 degrees after the set's epoch, 2018-01-20.
  const long double rise = 2458139.39967645L, culmination = 2458139.40183223L, set = 2458139.40399182L;
  const long double highest = 40.3815L;
  // The orbit theories differ (two fixed centres against SGP4) and the reference leaves out light time (about
  // 3 ms), the equation of the equinoxes and refraction (switched off here too): a few seconds and a few tenths
  // of a degree cover that at one day from the epoch.
  const long double seconds = 3.0L / 86400, degrees = 0.3L;

  EphemerisRequest request;
  request.satellite = test::IssSet();
  request.site = DefaultSite();
  request.period = 1 / request.satellite.MeanMotion;
  request.start = request.satellite.Epoch;
  request.finish = request.start + 0.05L;
  request.limit = 10;
  const PassLook look = MakePassLook(nullptr, request, false, 'S');
  const ElevationFunction elevation = [&look](long double t) { return LookAt(look, t).place.elevation; };
  const auto passes = FindPassWindows(elevation, request.start, request.finish, request.period, request.limit);
  ASSERT_FALSE(passes.empty());
  EXPECT_NEAR(passes[0].rise, rise, seconds);
  EXPECT_NEAR(passes[0].culmination, culmination, seconds);
  EXPECT_NEAR(passes[0].set, set, seconds);
  EXPECT_NEAR(elevation(passes[0].culmination), highest, degrees);
}

}  // namespace
}  // namespace zen
