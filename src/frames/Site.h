// The observing site record and the site list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zen {

// One observing site. The two coordinate triples always describe the same point on the site ellipsoid.
struct TSite {
  std::int32_t Number = 0;   // site number from the file (0 for a point picked on the globe)
  std::string Name;          // Windows-1251, at most 255 characters (14 when read from a file)
  long double X = 0, Y = 0, Z = 0;  // Earth-fixed, metres (x towards longitude 0, z towards the north pole)
  long double Latitude = 0;   // geodetic, degrees, north positive
  long double Longitude = 0;  // east, degrees, [0, 360)
  long double Height = 0;     // above the ellipsoid, metres
  std::int8_t ZoneHours = 0;        // standard time zone, hours east of Greenwich
  std::int8_t DecreeHours = 0;      // additional hours of the legal (decree) time
  std::int8_t SummerTimeHours = 0;  // summer time applies only when this is 1
};

// Most sites the list holds.
inline constexpr int kSiteCapacity = 255;

// The sites known to the program, numbered 1 to SiteCount.
struct SiteList {
  std::array<TSite, kSiteCapacity> entries{};  // entries[n - 1] is site n
  std::int16_t SiteCount = 0;

  // Site n, 1 <= n <= SiteCount (checked by the caller).
  const TSite& operator[](int n) const { return entries[n - 1]; }
  TSite& operator[](int n) { return entries[n - 1]; }
};

}  // namespace zen
