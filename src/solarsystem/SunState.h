// Day, twilight or night: the state of the sky at a site from the Sun's elevation.
#pragma once

#include <string>

namespace zen {

// SunStateFromElevation: 'D' day while any part of the Sun's disc is above the horizon (elevation > -its angular
// radius), 'T' twilight down to an elevation of -6 degrees (civil twilight), 'N' night below.
//   elevationDeg  the Sun's elevation as the observer sees it (refraction included when it is on), degrees
//   distanceKm    the Sun's distance from the observer, km (radius 690990 km)
char SunStateFromElevation(long double elevationDeg, long double distanceKm);

// The eight-character texts of a state: "  день  ", "сумерки ", "  ночь  " (Windows-1251); night for any other code.
std::string SunStateCaption(char state);

}  // namespace zen
