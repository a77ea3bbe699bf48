/*
 * Maps the theory choice to its name, back again, and to a screen caption; both name functions
 * must keep identical spellings.
 */
#include "orbits/SatelliteTheory.h"

#include "text/Cp1251.h"

namespace zen {

const char* SatelliteTheoryName(SatelliteTheory theory) {
  return theory == SatelliteTheory::Sgp4 ? "sgp4" : "fixed-centres";
}

std::optional<SatelliteTheory> SatelliteTheoryFromName(const std::string& name) {
  // The match is exact and case-sensitive: "SGP4" gives nullopt.
  if (name == "fixed-centres") return SatelliteTheory::FixedCentres;
  if (name == "sgp4") return SatelliteTheory::Sgp4;
  return std::nullopt;
}

std::string SatelliteTheoryCaption(SatelliteTheory theory) {
  // Any value but Sgp4 gets the two-centre caption.
  return std::string(theory == SatelliteTheory::Sgp4 ? "теория: SGP4/SDP4"_cp : "теория: двух центров"_cp);
}

}  // namespace zen
