// The choice of the orbit theory that propagates two-line and OMM element sets.
#pragma once

#include <optional>
#include <string>

namespace zen {

// FixedCentres: the intermediate orbit of the generalized problem of two fixed centres (the program's own theory,
// the only one for state vectors and nodal elements, whose elements come from its own fit). Sgp4: SGP4/SDP4, the
// model the mean elements of two-line and OMM sets are made for, and so their default.
enum class SatelliteTheory : unsigned char { FixedCentres = 0, Sgp4 = 1 };

// The theory two-line and OMM sets take unless another is chosen (the window without ZenTheory.ini, the command
// line without --theory).
inline constexpr SatelliteTheory kDefaultSatelliteTheory = SatelliteTheory::Sgp4;

// The name of the command line and of the settings file: "fixed-centres" or "sgp4".
const char* SatelliteTheoryName(SatelliteTheory theory);
// The theory of a name of SatelliteTheoryName; nothing for another text.
std::optional<SatelliteTheory> SatelliteTheoryFromName(const std::string& name);
// The caption of the screen, Windows-1251: "теория: двух центров" or "теория: SGP4/SDP4".
std::string SatelliteTheoryCaption(SatelliteTheory theory);

}  // namespace zen
