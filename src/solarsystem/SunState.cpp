#include "solarsystem/SunState.h"

#include "frames/Refraction.h"
#include "frames/Vector.h"
#include "solarsystem/BodyTable.h"
#include "text/Cp1251.h"

namespace zen {

long double SunDayEdge(long double distanceKm, bool refract) {
  const long double radius = distanceKm > 0 ? BodyRadius(kBodySun) / distanceKm * kRadToDeg : 0;
  return (refract ? ApparentHorizonTrueElevation() : 0) - radius;
}

char SunStateFromElevation(long double trueElevationDeg, long double distanceKm, bool refract) {
  if (trueElevationDeg > SunDayEdge(distanceKm, refract)) return 'D';
  if (trueElevationDeg > -kCivilTwilightDepth) return 'T';
  return 'N';
}

std::string SunStateCaption(char state) {
  switch (state) {
    case 'D': return std::string("  день  "_cp);
    case 'T': return std::string("сумерки "_cp);
    default: return std::string("  ночь  "_cp);
  }
}

}  // namespace zen
