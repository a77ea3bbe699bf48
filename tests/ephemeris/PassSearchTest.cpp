// The pass search on elevation curves made by the test: crossings, culminations, the start and finish rules, the
// orbit classes and the step grid. The curves are exact, so the expected moments are known in closed form.
#include <gtest/gtest.h>

#include <atomic>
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

const long double kSecond = 1.0L / 86400;

TEST(Crossing, BracketedToAMillisecondOnThePassSide) {
  const ElevationFunction e = Wave(1);
  // Up and down crossings of 10 degrees; either end may be given first.
  const long double up = BracketedCrossing(e, 0.05L, e(0.05L), 0.06L, e(0.06L), 10);
  const long double down = BracketedCrossing(e, 0.44L, e(0.44L), 0.45L, e(0.45L), 10);
  const long double reversed = BracketedCrossing(e, 0.06L, e(0.06L), 0.05L, e(0.05L), 10);
  for (const long double t : {up, reversed}) EXPECT_NEAR(t, kRiseFraction, 1e-3L * kSecond);
  EXPECT_NEAR(down, 0.5L - kRiseFraction, 1e-3L * kSecond);
  for (const long double t : {up, down, reversed}) {
    EXPECT_GE(e(t), 10);  // the end above the minimum
    EXPECT_LT(e(t), 10 + kCrossingElevationTolerance);
  }
  // No bracket: nothing to refine, the second end comes back.
  EXPECT_EQ(BracketedCrossing(e, 0.1L, e(0.1L), 0.2L, e(0.2L), 10), 0.2L);
}

TEST(Crossing, StaysInItsBracketWhereSecantsRunAway) {
  // A grazing top: 10.12 degrees at 0.5, above 10 for +-0.0002 day; the bracket [0.49, 0.5] holds the rise only.
  // Secants through the two ends of such a bracket aim beyond the top (the other crossing or none at all).
  const ElevationFunction graze = [](long double t) { return 10.12L - 3e6L * (t - 0.5L) * (t - 0.5L); };
  const long double rise = 0.5L - std::sqrt(0.12L / 3e6L);
  const long double found = BracketedCrossing(graze, 0.49L, graze(0.49L), 0.5L, graze(0.5L), 10);
  EXPECT_NEAR(found, rise, 1e-3L * kSecond);
  // A cube-root curve (infinite slope at the root) still closes its bracket.
  const ElevationFunction root = [](long double t) { return 10 + std::cbrt(t - 0.3L); };
  EXPECT_NEAR(BracketedCrossing(root, 0, root(0), 1, root(1), 10), 0.3L, 1e-3L * kSecond);
}

TEST(Highest, RefinesFromTheHighestSample) {
  const ElevationFunction e = [](long double t) { return 60 - 1000 * (t - 0.43L) * (t - 0.43L); };
  const HighestPointResult top = HighestPoint(e, 0.4L, 0.42L, e(0.42L), 0.44L);
  EXPECT_NEAR(top.moment, 0.43L, 1e-3L * kSecond);
  EXPECT_NEAR(top.elevation, 60, 1e-9L);
  // A peak at the window's end: the end, never lower than the sample it started from.
  const ElevationFunction rising = [](long double t) { return t; };
  const HighestPointResult end = HighestPoint(rising, 0, 0.5L, 0.5L, 1);
  EXPECT_NEAR(end.moment, 1, 1e-3L * kSecond);
  EXPECT_GE(end.elevation, 0.5L);
}

// The passes of a curve against its known crossings.
void ExpectPass(const PassRecord& p, long double rise, long double culmination, long double set) {
  EXPECT_NEAR(p.rise, rise, 2e-3L * kSecond);
  EXPECT_NEAR(p.culmination, culmination, 1e-2L * kSecond);
  EXPECT_NEAR(p.set, set, 2e-3L * kSecond);
}

TEST(Search, PassInProgressAtStartIsFoundFromItsRise) {
  // Start at 0.2 of the cycle, mid-pass (28.5 degrees).
  const auto passes = FindPassWindows(Wave(1), 0.2L, 0.9L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  ExpectPass(passes[0], kRiseFraction, 0.25L, 0.5L - kRiseFraction);
}

TEST(Search, LongPassUnderWayAtStartIsFollowedBackToItsRise) {
  // A curve of two periods' cycle: above 10 degrees from 0.108 to 0.892; at the start (0.6) it has been up for half
  // a period, and the rise is found by going back on the grid.
  const auto passes = FindPassWindows(Wave(2), 0.6L, 2.5L, 1, 10);
  ASSERT_EQ(passes.size(), 2u);
  ExpectPass(passes[0], 2 * kRiseFraction, 0.5L, 1 - 2 * kRiseFraction);
  EXPECT_NEAR(passes[1].rise, 2 + 2 * kRiseFraction, 2e-3L * kSecond);
}

TEST(Search, PassInProgressAtFinishIsCompleted) {
  const auto passes = FindPassWindows(Wave(1), 0.9L, 1.2L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_LT(passes[0].rise, 1.2L);
  EXPECT_NEAR(passes[0].set, 1.5L - kRiseFraction, 2e-3L * kSecond);  // far past finish
}

TEST(Search, PassSoonAfterASetIsNotJumpedOver) {
  // Two passes 0.1 period apart (a long orbit seen twice in one revolution): both are listed.
  const ElevationFunction twin = [](long double t) {
    const long double x = t - std::floor(t);
    return 40 * std::exp(-std::pow((x - 0.3L) / 0.08L, 2)) + 40 * std::exp(-std::pow((x - 0.55L) / 0.05L, 2)) - 5;
  };
  const auto passes = FindPassWindows(twin, 0, 2.9L, 1, 10);
  ASSERT_EQ(passes.size(), 6u);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    EXPECT_NEAR(passes[i].culmination - std::floor(passes[i].culmination), i % 2 == 0 ? 0.3L : 0.55L, 1e-4L);
    if (i > 0) {
      EXPECT_GT(passes[i].rise, passes[i - 1].set);
    }
  }
}

TEST(Search, CulminationIsTheHighestPointOfALopsidedPass) {
  // A long low hump with a short high peak near its end: the middle of the pass is far from the top.
  const ElevationFunction lopsided = [](long double t) {
    return 15 - 100 * (t - 0.4L) * (t - 0.4L) + 40 * std::exp(-std::pow((t - 0.62L) / 0.01L, 2));
  };
  const auto passes = FindPassWindows(lopsided, 0, 0.9L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_NEAR(passes[0].culmination, 0.62L, 1e-4L);
  for (long double t = passes[0].rise; t < passes[0].set; t += 1e-5L)
    EXPECT_LE(lopsided(t), lopsided(passes[0].culmination) + 1e-9L);
}

TEST(Search, GrazingPassBetweenSamplesIsFound) {
  // A top clearing 10 degrees by 0.1 for 30 s, centred between two samples (h = 0.01 day): every sample is
  // below 10 degrees, the nearest 0.34 below (the curvature of the top over half a step).
  const long double half = 15 * kSecond;  // above 10 from -15 s to +15 s
  const long double a = 0.1L / (half * half);
  const ElevationFunction graze = [a](long double t) { return 10.1L - a * (t - 0.505L) * (t - 0.505L); };
  ASSERT_LT(graze(0.50L), 10);
  ASSERT_LT(graze(0.51L), 10);
  const auto passes = FindPassWindows(graze, 0, 0.9L, 1, 10);
  ASSERT_EQ(passes.size(), 1u);
  ExpectPass(passes[0], 0.505L - half, 0.505L, 0.505L + half);
  // Well below the minimum no top is refined into a pass.
  EXPECT_TRUE(FindPassWindows(graze, 0, 0.9L, 1, 10.2L).empty());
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

TEST(Search, ClearTimeAndThreadsLeaveTheListUnchanged) {
  // A curve that tells the search how long it stays below the minimum (as the satellite's geometry does) is
  // sampled less, and a search in pieces on several threads joins passes cut by the pieces: same records.
  const ElevationFunction e = [](long double t) {
    return 50 * std::sin(kTwoPi * t / 1.37L) + 8 * std::sin(kTwoPi * t / 0.31L) - 20;
  };
  // |de/dt| <= 50 * 2 pi / 1.37 + 8 * 2 pi / 0.31 < 392 degrees a day.
  std::atomic<int> samples{0};  // counted on every thread of the search
  const PassCurveMaker plain = [&e] { return PassCurve{e, {}}; };
  const PassCurveMaker clear = [&e, &samples] {
    return PassCurve{e, [&e, &samples](long double t) {
                       ++samples;
                       return GridSample{e(t), std::max(0.0L, (10 - e(t)) / 392)};
                     }};
  };
  const auto reference = FindPassWindows(plain, 0.3L, 20, 1, 10, 1);
  ASSERT_GT(reference.size(), 10u);
  for (const unsigned threads : {1u, 3u, 8u}) {
    samples = 0;
    const auto quick = FindPassWindows(clear, 0.3L, 20, 1, 10, threads);
    ASSERT_EQ(quick.size(), reference.size()) << threads;
    for (std::size_t i = 0; i < quick.size(); ++i) {
      EXPECT_EQ(quick[i].rise, reference[i].rise);
      EXPECT_EQ(quick[i].culmination, reference[i].culmination);
      EXPECT_EQ(quick[i].set, reference[i].set);
    }
    if (threads == 1) {
      EXPECT_LT(samples, 1970);  // fewer than the grid's samples
    }
  }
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
