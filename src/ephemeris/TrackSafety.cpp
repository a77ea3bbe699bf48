// The safety limits of telescope commands.
#include "ephemeris/TrackSafety.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/Cp1251.h"

namespace zen {
namespace {

std::string Degrees(long double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return std::string(buffer) + std::string("°"_cp);
}

}  // namespace

std::string CheckTrackLimits(const TrackLimits& limits) {
  if (!(limits.minElevation >= 0 && limits.minElevation < 90))
    return std::string("минимальная высота должна быть от 0 до 90 градусов"_cp);
  if (!(limits.sunDistance >= 0 && limits.sunDistance <= 180))
    return std::string("расстояние от Солнца должно быть от 0 до 180 градусов"_cp);
  if (!(limits.maxOffset > 0 && limits.maxOffset <= 180))
    return std::string("предельное смещение телескопа должно быть больше 0 и не больше 180 градусов"_cp);
  return {};
}

SafetyVerdict CheckTrackSafety(const TrackLimits& limits, long double elevation, long double sunSeparation,
                               std::uint8_t illumination) {
  // A NaN fails every comparison, so each test is written to refuse it.
  if (!(elevation >= limits.minElevation))
    return {TrackRefusal::BelowElevation, std::string("отказ: высота "_cp) + Degrees(elevation) +
                                              std::string(" ниже минимальной "_cp) + Degrees(limits.minElevation)};
  if (!(sunSeparation >= 0))
    return {TrackRefusal::NoSun, std::string("отказ: положение Солнца неизвестно (нет эфемериды)"_cp)};
  if (!(sunSeparation >= limits.sunDistance))
    return {TrackRefusal::NearSun, std::string("отказ: до Солнца "_cp) + Degrees(sunSeparation) +
                                       std::string(", меньше "_cp) + Degrees(limits.sunDistance)};
  if (limits.litOnly && illumination >= 2)
    return {TrackRefusal::InShadow, std::string("стоп: спутник вошёл в тень Земли"_cp)};
  return {};
}

long double SunSeparation(const Vec3& towardsPlace, const Vec3& towardsSun) {
  const long double a = VecNorm(towardsPlace), b = VecNorm(towardsSun);
  if (!(a > 0) || !(b > 0)) return -1;
  // atan2 of the cross and dot products keeps the precision near 0 and 180 degrees that acos loses.
  return std::atan2(VecNorm(VecCross(towardsPlace, towardsSun)), VecDot(towardsPlace, towardsSun)) * kRadToDeg;
}

}  // namespace zen
