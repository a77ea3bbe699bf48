// The chart object list: everything computed for the current chart (stars, bodies, satellites), rebuilt at every
// chart drawing and read by the cursor readout, the object box, the object chooser and the field lists.
//
// Plain data, no drawing: the core computations that fill it (stars, bodies, satellites) include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zen {

// Pixel of an object outside the 60-degree cone about the chart centre, and of one outside the angular box.
inline constexpr std::int32_t kOutsideConePixel = -30000;
inline constexpr std::int32_t kOutsideBoxPixel = -10;

struct ChartObject {
  std::int32_t number = 0;   // stars: star buffer index; bodies: 1-11; satellites: element list index
  char kind = ' ';           // '*' star, 'P' solar-system body, 'S' satellite
  std::string name;          // Windows-1251, at most 16 characters; empty for stars
  long double azimuth = 0;   // degrees, chart frame
  long double elevation = 0; // degrees, chart frame
  long double distance = 0;  // stars 1.0; bodies and satellites km
  float magnitude = 0;
  float phase = 1;           // illuminated fraction
  std::uint8_t state = 0;    // bodies: eclipse state; satellites: 0 lit, 1 penumbra, 2 shadow
  bool aboveHorizon = false; // elevation > 0
  bool drawn = false;        // bodies: within 60 degrees of the chart centre
  std::int32_t x = kOutsideConePixel, y = kOutsideConePixel;
};

// Longest object name kept.
inline constexpr std::size_t kObjectNameCapacity = 16;

// The list grows with what a chart holds (every satellite of the element list may be in it); its records are kept
// between charts and reused, so that a redraw allocates nothing once the list has reached its size.
struct ChartObjectList {
  std::vector<ChartObject> objects;  // objects[n - 1] is record n, for n up to objectCount
  std::int32_t objectCount = 0;
  std::int32_t firstSatelliteObject = 0;
  // Satellites of the element list left out of the last chart because they cannot be propagated at its moment
  // (PropagationFault): they are neither drawn nor listed.
  std::int32_t unpropagatedSatellites = 0;
  std::int16_t starsOnScreen = 0;
};

// AppendObject: appends a record (its name cut to 16 characters). Returns true (the list has no fixed capacity).
inline bool AppendObject(ChartObjectList& list, ChartObject object) {
  if (object.name.size() > kObjectNameCapacity) object.name.resize(kObjectNameCapacity);
  const auto n = static_cast<std::size_t>(list.objectCount);
  if (n >= list.objects.size()) list.objects.resize(n + 1);  // grows geometrically
  list.objects[n] = std::move(object);
  ++list.objectCount;
  return true;
}

}  // namespace zen
