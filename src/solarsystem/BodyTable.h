// The Sun, the Moon and the planets: numbering, names shown, radii and the ephemeris file's coefficient layout.
//
// Bodies are numbered 1 Mercury ... 9 Pluto, 10 Moon, 11 Sun. Number 3 is the Earth-Moon barycentre in the
// ephemeris file and the Earth everywhere else.
#pragma once

#include <string>

namespace zen {

inline constexpr int kBodyCount = 11;
inline constexpr int kBodyEarth = 3;
inline constexpr int kBodyMoon = 10;
inline constexpr int kBodySun = 11;

// Astronomical unit and speed of light used by the body computations.
inline constexpr long double kAstronomicalUnitKm = 149597870.691L;
inline constexpr long double kSpeedOfLightKmS = 299792.458L;

// Where a body's Chebyshev coefficients lie in a 745-double ephemeris record.
struct BodyCoefficientLayout {
  int firstElement;       // index of the first coefficient, element 0 being the record's date
  int coefficientCount;   // n per component
  int subIntervalDays;    // length of one sub-interval
  int subIntervalCount;   // sub-intervals per 32-day record
};

// Layout of body 1-11 in the DE200 record (3 is the Earth-Moon barycentre, 10 the geocentric Moon).
const BodyCoefficientLayout& BodyLayout(int body);

// True for 1 <= body <= 11.
constexpr bool ValidBody(int body) { return body >= 1 && body <= kBodyCount; }

// The name the interface shows for a body (Windows-1251, at most 12 characters); empty for a bad number.
std::string BodyName(int body);

// The body's radius in km (3 is the Earth); 0 for a bad number.
long double BodyRadius(int body);

}  // namespace zen
