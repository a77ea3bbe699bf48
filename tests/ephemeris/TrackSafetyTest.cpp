// The safety limits of telescope commands: the verdict on a place, its order of checks, the limits' own range and
// the angle to the Sun.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/TrackSafety.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

TEST(TrackSafety, VerdictsOfPlaces) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Case {
    long double elevation, sun;
    std::uint8_t illumination;
    bool litOnly;
    TrackRefusal expected;
    const char* text;
  };
  // Limits 10 degrees and 30 degrees from the Sun.
  const Case cases[] = {
      {45, 90, 0, false, TrackRefusal::None, ""},
      {10, 30, 0, false, TrackRefusal::None, ""},  // both limits are allowed on the limit itself
      {9.99L, 90, 0, false, TrackRefusal::BelowElevation, "отказ: высота 10.0° ниже минимальной 10.0°"},
      {-5, 90, 0, false, TrackRefusal::BelowElevation, "отказ: высота -5.0° ниже минимальной 10.0°"},
      {nan, 90, 0, false, TrackRefusal::BelowElevation, nullptr},
      {45, 29.9L, 0, false, TrackRefusal::NearSun, "отказ: до Солнца 29.9°, меньше 30.0°"},
      {45, nan, 0, false, TrackRefusal::NoSun, nullptr},
      {45, -1, 0, false, TrackRefusal::NoSun, "отказ: положение Солнца неизвестно (нет эфемериды)"},
      {45, 90, 2, false, TrackRefusal::None, ""},  // the shadow counts only when lit passes are asked for
      {45, 90, 2, true, TrackRefusal::InShadow, "стоп: спутник вошёл в тень Земли"},
      {45, 90, 1, true, TrackRefusal::None, ""},                // the penumbra still shows the satellite
      {5, 10, 2, true, TrackRefusal::BelowElevation, nullptr},  // the elevation is checked first
      {45, 10, 2, true, TrackRefusal::NearSun, nullptr},        // then the Sun
  };
  for (const Case& c : cases) {
    TrackLimits limits;
    limits.litOnly = c.litOnly;
    const SafetyVerdict v = CheckTrackSafety(limits, c.elevation, c.sun, c.illumination);
    EXPECT_EQ(v.refusal, c.expected) << static_cast<double>(c.elevation) << " " << static_cast<double>(c.sun);
    EXPECT_EQ(v.Allowed(), c.expected == TrackRefusal::None);
    if (c.text != nullptr) {
      EXPECT_EQ(Cp1251ToUtf8(v.text), c.text);
    }
    // A refusal is never silent.
    EXPECT_EQ(v.text.empty(), v.Allowed());
  }
}

TEST(TrackSafety, LimitsOutOfRangeAreRefused) {
  struct Case {
    long double minElevation, sunDistance, maxOffset;
    bool good;
  };
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const Case cases[] = {{0, 0, 2, true},       {89.9L, 180, 180, true}, {-0.1L, 30, 2, false}, {90, 30, 2, false},
                        {10, -1, 2, false},    {10, 180.1L, 2, false},  {nan, 30, 2, false},   {10, nan, 2, false},
                        {10, 30, 0, false},    {10, 30, 180.1L, false}, {10, 30, nan, false},  {10, 30, 0.01L, true}};
  for (const Case& c : cases) {
    TrackLimits limits;
    limits.minElevation = c.minElevation;
    limits.sunDistance = c.sunDistance;
    limits.maxOffset = c.maxOffset;
    EXPECT_EQ(CheckTrackLimits(limits).empty(), c.good) << static_cast<double>(c.minElevation) << " "
                                                        << static_cast<double>(c.sunDistance) << " "
                                                        << static_cast<double>(c.maxOffset);
  }
  EXPECT_EQ(TrackLimits{}.sunDistance, 30);
  EXPECT_EQ(TrackLimits{}.maxOffset, 2);
}

TEST(TrackSafety, SunSeparationKeepsSmallAndLargeAngles) {
  EXPECT_NEAR(SunSeparation({1, 0, 0}, {0, 5, 0}), 90, 1e-12);
  EXPECT_NEAR(SunSeparation({1, 0, 0}, {-3, 0, 0}), 180, 1e-12);
  // One arcsecond, where acos of the dot product of unit vectors would keep only about 0.01".
  const long double a = 1.0L / 3600 * kDegToRad;
  EXPECT_NEAR(SunSeparation({1, 0, 0}, {std::cos(a), std::sin(a), 0}) * 3600, 1, 1e-9);
  EXPECT_NEAR(SunSeparation({1, 0, 0}, {-std::cos(a), std::sin(a), 0}), 180 - 1.0L / 3600, 1e-12);
  EXPECT_EQ(SunSeparation({0, 0, 0}, {1, 0, 0}), -1);
  EXPECT_EQ(SunSeparation({1, 0, 0}, {0, 0, 0}), -1);
}

}  // namespace
}  // namespace zen
