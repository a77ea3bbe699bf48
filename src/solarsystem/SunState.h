// Day, twilight or night: the state of the sky at a site from the Sun's elevation.
#pragma once

#include <string>

namespace zen {

// SunStateFromElevation: 'D' day while the upper limb of the Sun's disc is seen above the horizon (with refraction
// when it applies, the refraction the limb has there), 'T' twilight while the Sun's true centre is above -6 degrees
// (civil twilight), 'N' night below.
//   trueElevationDeg  the Sun's centre without refraction, degrees
//   distanceKm        the Sun's distance from the observer, km (radius 690990 km)
//   refract           refraction applies (the day edge is then the true elevation ApparentHorizonTrueElevation
//                     less the angular radius, about -0.84 degrees; without it minus the angular radius)
char SunStateFromElevation(long double trueElevationDeg, long double distanceKm, bool refract);

// SunDayEdge: the true elevation of the Sun's centre at which day begins (its upper limb seen on the horizon).
long double SunDayEdge(long double distanceKm, bool refract);

// Civil twilight ends when the Sun's true centre is this far below the horizon, degrees.
inline constexpr long double kCivilTwilightDepth = 6;

// The eight-character texts of a state: "  день  ", "сумерки ", "  ночь  " (Windows-1251); night for any other code.
std::string SunStateCaption(char state);

}  // namespace zen
