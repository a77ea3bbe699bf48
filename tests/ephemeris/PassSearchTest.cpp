// The pass search on elevation curves made by the test: crossings, culminations, the start and finish rules, the
// orbit classes and the step grid. The curves are exact, so the expected moments are known in closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/PassPrediction.h"
#include "frames/Vector.h"

namespace zen {
namespace {

// 30 sin(2 pi t / cycle) degrees: above 10 degrees from asin(1/3) / (2 pi) cycle to (0.5 - that) cycle.
ElevationFunction Wave(long double cycle) {
  return [cycle](long double t) { return 30 * std::sin(kTwoPi * t / cycle); };
}
const long double kRiseFraction = std::asin(1.0L / 3) / kTwoPi;  // 0.05409

TEST(Crossing, SecantsReachTheMinimumElevation) {
  const ElevationFunction e = Wave(1);
  const long double t = SecantCrossing(e, 0.05L, e(0.05L), 0.06L, e(0.06L), 10);
  // The stop test is on successive elevations (0.001 degree), which near the crossing is a few 1e-6 day.
  EXPECT_NEAR(t, kRiseFraction, 1e-5L);
  EXPECT_NEAR(e(t), 10, 0.002L);
}

TEST(Crossing, IterationsAreCappedAndTheLastEstimateKept) {
  // A cube-root curve sends the secants away from the root, farther each time: without a cap this never stops.
  int calls = 0;
  const ElevationFunction e = [&calls](long double t) {
    ++calls;
    return 10 + std::cbrt(t);
  };
  const long double t = SecantCrossing(e, -1, e(-1), 1.5L, e(1.5L), 10);
  EXPECT_EQ(calls - 2, kCrossingIterationCap);
  EXPECT_TRUE(std::isfinite(t));
  // With no step needed the incoming t1 is the answer.
  EXPECT_EQ(SecantCrossing(e, 0, 5, 1, 5.0005L, 5.0002L), 1);
}

TEST(Culmination, ParabolaFitFindsThePeak) {
  // A pass from 0.2 to 0.8 culminating at 0.43 (off centre, so the climb moves the centre first).
  const ElevationFunction e = [](long double t) { return 60 - 1000 * (t - 0.43L) * (t - 0.43L); };
  EXPECT_NEAR(CulminationMoment(e, 0.2L, 0.8L), 0.43L, 1e-9L);
  // A real pass shape: the sine peak at a quarter cycle.
  EXPECT_NEAR(CulminationMoment(Wave(1), kRiseFraction, 0.5L - kRiseFraction), 0.25L, 1e-6L);
}

TEST(Culmination, ThirdConsecutiveMoveKeepsTheMomentInsideThePass) {
  // Monotonic curves move the centre three times in a row towards one end; the moment must stay within
  // [rise, set] and end at the highest end.
  const ElevationFunction rising = [](long double t) { return t; };
  const ElevationFunction falling = [](long double t) { return -t; };
  const long double up = CulminationMoment(rising, 0, 1);
  const long double down = CulminationMoment(falling, 0, 1);
  EXPECT_GE(up, 0);
  EXPECT_LE(up, 1);
  EXPECT_NEAR(up, 1, 1e-12L);
  EXPECT_NEAR(down, 0, 1e-12L);
  // A peak just inside the end: the third move is followed by the narrowing, and the answer is near the peak.
  const ElevationFunction lateRise = [](long double t) { return 50 - 100 * (t - 0.97L) * (t - 0.97L); };
  EXPECT_NEAR(CulminationMoment(lateRise, 0, 1), 0.97L, 2e-3L);
}

TEST(Search, PassInProgressAtStartIsFoundFromItsRise) {
  // Start at 0.2 of the cycle, mid-pass (30 sin 0.4 pi = 28.5 degrees): the search begins 0.4 period earlier.
  const auto passes = FindPassWindows(Wave(1), 0.2L, 0.9L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_NEAR(passes[0].rise, kRiseFraction, 1e-5L);
  EXPECT_NEAR(passes[0].set, 0.5L - kRiseFraction, 1e-5L);
  EXPECT_NEAR(passes[0].culmination, 0.25L, 1e-6L);
}

TEST(Search, PassBegunMoreThanFourTenthsOfAPeriodBeforeStartIsSkipped) {
  // A curve of two periods' cycle: above 10 degrees from 0.108 to 0.892; start at 0.6 goes back to 0.2, where the
  // satellite is already above 10 degrees, so no upward crossing is seen until the next cycle at 2.108.
  const auto passes = FindPassWindows(Wave(2), 0.6L, 2.5L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_NEAR(passes[0].rise, 2 + 2 * kRiseFraction, 1e-5L);
}

TEST(Search, PassInProgressAtFinishIsCompleted) {
  const auto passes = FindPassWindows(Wave(1), 0.9L, 1.2L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_LT(passes[0].rise, 1.2L);
  EXPECT_NEAR(passes[0].set, 1.5L - kRiseFraction, 1e-5L);  // far past finish
}

TEST(Search, EqualElevationsAreNoCrossing) {
  // A staircase held constant between samples (h = 0.01): each entry is the elevation of one sample from t = 0.
  auto staircase = [](std::vector<long double> values) {
    return [values](long double t) {
      const long long k = std::llround(t / 0.01L);
      return k >= 0 && k < static_cast<long long>(values.size()) ? values[k] : -20.0L;
    };
  };
  // Through 10 exactly, up and down: 0 -> 10 and 10 -> 20 are both no upward crossing.
  EXPECT_TRUE(FindPassWindows(staircase({-5, -5, 10, 20, 20, 10, -5}), 0, 0.2L, 1, 10).empty());
  // The same with 10.5 in place of 10 crosses up (-5 -> 10.5) and down (10.5 -> -5 after 20 20 10.5).
  const auto passes = FindPassWindows(staircase({-5, -5, 10.5L, 20, 20, 10.5L, -5}), 0, 0.2L, 1, 10);
  EXPECT_EQ(passes.size(), 1u);
}

TEST(Search, NoPassWhenNeverAboveTheLimit) {
  EXPECT_TRUE(FindPassWindows(Wave(1), 0, 3, 1, 31).empty());
  EXPECT_TRUE(FindPassWindows(Wave(1), 0, 3, 0, 10).empty());  // no period, no search
}

TEST(Classes, PeriodAndEccentricity) {
  struct Case {
    long double period, eccentricity;
    bool high;
  };
  const Case cases[] = {{0.5L, 0.1L, false}, {0.5L, 0.3L, true},  {0.71L, 0, true},   {0.7L, 0.3L, true},
                        {0.7L, 0.1L, false}, {0.3L, 0.5L, false}, {0.065L, 0, false}, {0.31L, 0.2L, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsHighOrbit(c.period, c.eccentricity), c.high) << c.period << ' ' << c.eccentricity;
}

TEST(Slices, FromStartUntilTheFirstThatEndsPastFinish) {
  const auto slices = SliceWindows(100, 100.25L);
  ASSERT_EQ(slices.size(), 3u);  // 100, 100.1, 100.2; 100.3 > finish stops
  EXPECT_EQ(slices[0].rise, 100);
  EXPECT_NEAR(slices[0].culmination, 100.05L, 1e-12L);
  EXPECT_NEAR(slices[2].set, 100.3L, 1e-12L);
  EXPECT_EQ(SliceWindows(100, 100).size(), 1u);
}

TEST(StepGrid, CountedFromTwelveHoursOfTheJulianDay) {
  const long double minute = 60.0L / 86400;
  // 2451545.0 is 12 h UT; 17 min 31 s past it goes to 18 min (1051 s / 60 = 17.52 -> 18).
  EXPECT_NEAR((MoveToStepGrid(2451545.0L + 1051.0L / 86400, minute) - 2451545.0L) * 86400, 1080, 1e-6L);
  // Halves go to even (a quarter-day step and fractions exact in binary): 0.5 step -> 0, 1.5 steps -> 2.
  EXPECT_EQ(MoveToStepGrid(2451545.125L, 0.25L), 2451545.0L);
  EXPECT_EQ(MoveToStepGrid(2451545.375L, 0.25L), 2451545.5L);
  // A 7 s step: the grid is aligned to 12 h, not to midnight (0 h UT is 43200 s = 6171.43 steps away).
  const long double t = MoveToStepGrid(2451545.6L, 7.0L / 86400);
  const long double steps = (t - 2451545.0L) * 86400 / 7;
  EXPECT_NEAR(steps, std::round(steps), 1e-6L);
}

}  // namespace
}  // namespace zen
