// Element sets shared by the orbit tests: the ISS and HST two-line sets of January 2018 (Debian gpredict's
// satellites.dat, US public catalogue) as the two-line reader stores them, and made-up orbits of the other kinds.
#pragma once

#include <string>

#include "orbits/ElementSet.h"

namespace zen::test {

inline TElementSet MakeSet(const std::string& name, long double epoch, long double inclination, long double node,
                           long double eccentricity, long double argPerigee, long double meanAnomaly,
                           long double meanMotion, long double rate = 0) {
  TElementSet s;
  s.Name = name;
  s.Epoch = epoch;
  s.Inclination = inclination;
  s.Node = node;
  s.Eccentricity = eccentricity;
  s.ArgPerigee = argPerigee;
  s.MeanAnomaly = meanAnomaly;
  s.MeanMotion = meanMotion;
  s.MeanMotionRate = rate;
  return s;
}

// 25544 ISS (ZARYA), 18020.89808844: the two lines of its file, and the set they give (the program theory's
// fields; the SGP4 fields Bstar and Sgp4Elements are not set).
inline const std::string kIssLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
inline const std::string kIssLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
// IssTwoLineText: the set as a file holds it, the name line "ISS (ZARYA)" and the two lines, each ended by eol.
inline std::string IssTwoLineText(const std::string& eol = "\n") {
  return "ISS (ZARYA)" + eol + kIssLine1 + eol + kIssLine2 + eol;
}
inline TElementSet IssSet() {
  return MakeSet("ISS (ZARYA)", 2458139.39808844L, 51.6424L, 32.9776L, 0.0003646L, 28.7227L, 39.5332L,
                 15.54190080L, 0.00002078L);
}
// 20580 HST, 18020.43993022.
inline TElementSet HstSet() {
  return MakeSet("HST", 2458138.93993022L, 28.4708L, 11.7463L, 0.0002625L, 356.7372L, 136.7243L, 15.08965836L,
                 0.00000491L);
}
// 25338 NOAA 15, 18020.96742132: retrograde, sun-synchronous.
inline TElementSet Noaa15Set() {
  return MakeSet("NOAA 15", 2458139.46742132L, 98.7766L, 37.2459L, 0.0009629L, 297.3801L, 62.6398L, 14.25835947L,
                 0.00000016L);
}
// Navigation satellite, MEO, two revolutions a day.
inline TElementSet MeoSet() {
  return MakeSet("MEO", 2458139.5L, 55.0L, 120.0L, 0.005L, 40.0L, 200.0L, 2.00563L);
}
// Geostationary.
inline TElementSet GeoSet() {
  return MakeSet("GEO", 2458139.5L, 0.05L, 85.0L, 0.0002L, 270.0L, 10.0L, 1.00272L);
}
// Molniya-type, highly eccentric.
inline TElementSet MolniyaSet() {
  return MakeSet("MOLNIYA", 2458139.5L, 63.4L, 300.0L, 0.72L, 270.0L, 30.0L, 2.0058L);
}
// Sun-synchronous, retrograde: 43013 JPSS-1 of 18020.90595486 with a larger eccentricity.
inline TElementSet RetrogradeSet() {
  return MakeSet("SSO", 2458139.5L, 98.7126L, 321.4710L, 0.0011425L, 65.9680L, 294.1589L, 14.19549727L);
}
// Very eccentric (e = 0.96, like the WIND set of SGP4's verification file): the true anomaly runs more than a
// quarter turn ahead of the eccentric anomaly.
inline TElementSet VeryEccentricSet() {
  return MakeSet("E096", 2458139.5L, 28.0L, 10.0L, 0.96L, 20.0L, 2.0L, 0.5L);
}
// Exactly circular.
inline TElementSet CircularSet() {
  return MakeSet("CIRC", 2458139.5L, 51.6L, 40.0L, 0.0L, 0.0L, 100.0L, 15.5L);
}

}  // namespace zen::test
