#include "solarsystem/SunState.h"

#include "frames/Vector.h"
#include "text/Cp1251.h"
#include "solarsystem/BodyTable.h"

namespace zen {

char SunStateFromElevation(long double elevationDeg, long double distanceKm) {
  const long double radius = distanceKm > 0 ? BodyRadius(kBodySun) / distanceKm * kRadToDeg : 0;
  if (elevationDeg > -radius) return 'D';
  if (elevationDeg > -6) return 'T';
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
