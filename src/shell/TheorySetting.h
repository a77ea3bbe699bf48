// The orbit theory chosen for two-line and OMM sets, kept between sessions in a settings file of its own beside
// Zenivard.ini, which the program only reads.
//
// The file holds one line "theory=sgp4" or "theory=fixed-centres" (CR LF). Without the file, or with anything else
// in it, SGP4/SDP4 applies (kDefaultSatelliteTheory).
#pragma once

#include <string>

#include "orbits/SatelliteTheory.h"

namespace zen {

struct ProgramState;
class CommandHost;

// Name of the settings file, in the folder the program was started from.
inline constexpr const char* kTheorySettingFile = "ZenTheory.ini";

// ReadTheorySetting: the theory of the settings file at path; kDefaultSatelliteTheory (SGP4) when it is absent or
// unreadable or says nothing this program knows.
SatelliteTheory ReadTheorySetting(const std::string& path);

// WriteTheorySetting: writes the choice to the settings file at path (replacing it); false when it cannot be
// written, the file then being left as it was.
bool WriteTheorySetting(const std::string& path, SatelliteTheory theory);

// ApplySatelliteTheory: the choice made for the element list and the satellites the session holds copies of (the
// chosen satellite, the satellite the view 'L' looks from, the globe's satellites), and the menu item's caption.
void ApplySatelliteTheory(ProgramState& state, SatelliteTheory theory);

// ToggleSatelliteTheory: the menu item's action: the other theory applied, saved to the settings file of the start
// folder, then the window redrawn.
void ToggleSatelliteTheory(ProgramState& state, CommandHost& host);

}  // namespace zen
