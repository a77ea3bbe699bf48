// The limits every telescope command passes: the lowest elevation, the distance from the Sun and, on request,
// the satellite's being lit. Checked here, without any mount, so that the window, the CLI and the mount link
// refuse the same places.
#pragma once

#include <cstdint>
#include <string>

#include "frames/Vector.h"

namespace zen {

// Default distance from the Sun below which no place is commanded, degrees.
inline constexpr long double kDefaultSunDistance = 30;
// Default lowest elevation commanded, degrees (the pass search's default limit).
inline constexpr long double kDefaultMountMinElevation = 10;
// Default largest offset between the place commanded and the place the mount reports, held for
// kMountFaultSeconds, before the mount is stopped, degrees.
inline constexpr long double kDefaultMaxMountOffset = 2;
// How long a fault of the link (no coordinates, an offset beyond the limit) is borne before the mount is stopped,
// seconds.
inline constexpr long double kMountFaultSeconds = 3;

struct TrackLimits {
  long double minElevation = kDefaultMountMinElevation;  // degrees, geometric (no refraction), [0, 90)
  long double sunDistance = kDefaultSunDistance;         // degrees, [0, 180]
  bool litOnly = false;                                  // stop when the satellite enters the Earth's shadow
  long double maxOffset = kDefaultMaxMountOffset;        // degrees, (0, 180]: the watchdog's offset limit
};

enum class TrackRefusal {
  None,
  BelowElevation,  // the place is below limits.minElevation
  NearSun,         // the place is within limits.sunDistance of the Sun
  NoSun,           // the Sun's place is unknown (no planetary ephemeris for the moment): the Sun limit cannot hold
  InShadow,        // limits.litOnly and the satellite is in the Earth's shadow
};

struct SafetyVerdict {
  TrackRefusal refusal = TrackRefusal::None;
  std::string text;  // Windows-1251, empty when refusal is None
  bool Allowed() const { return refusal == TrackRefusal::None; }
};

// CheckTrackLimits: whether the limits themselves are usable; an empty text when they are, else why not
// (Windows-1251). The lowest elevation must lie in [0, 90), the Sun distance in [0, 180].
std::string CheckTrackLimits(const TrackLimits& limits);

// CheckTrackSafety: the verdict on one place.
//   elevation      geometric elevation of the place, degrees
//   sunSeparation  angle between the place and the Sun seen from the site, degrees; negative when unknown
//   illumination   0 lit, 1 penumbra, 2 shadow (only read when limits.litOnly)
// The checks run in the order elevation, Sun, shadow; the first that fails gives the verdict. The penumbra
// still counts as lit: the satellite is seen until it is wholly in the shadow.
SafetyVerdict CheckTrackSafety(const TrackLimits& limits, long double elevation, long double sunSeparation,
                               std::uint8_t illumination);

// SunSeparation: the angle between two directions seen from one place (any unit, one frame), degrees in [0, 180];
// -1 when either is the zero vector.
long double SunSeparation(const Vec3& towardsPlace, const Vec3& towardsSun);

}  // namespace zen
