// Element files and satellite selectors shared by the zenivard-cli commands.
#pragma once

#include <memory>
#include <string>

#include "orbits/ElementSet.h"
#include "orbits/OrbitTheory.h"

namespace zen::cli {

class Options;

// 'text' in single quotes, for error messages.
std::string Quoted(const std::string& text);

// The name without the blanks that pad it to its field.
std::string TrimmedName(const std::string& name);

// Reads an element file as the window does: kind detection, then its reader. A missing or unreadable file is a
// usage error; a note of the reader (too many records) goes to stderr. kind, when given, receives the kind letter.
// theory is the list's choice for its two-line and OMM sets (SetSatelliteTheory).
void ReadElementsInto(ElementListState& state, const std::string& path, char* kind = nullptr,
                      SatelliteTheory theory = kDefaultSatelliteTheory);
std::unique_ptr<ElementListState> LoadElements(const std::string& path, char* kind = nullptr,
                                               SatelliteTheory theory = kDefaultSatelliteTheory);

// The theory of --theory fixed-centres|sgp4, SGP4/SDP4 (kDefaultSatelliteTheory) when it is not given.
SatelliteTheory TheoryOption(const Options& options);
// The synopsis text of the option.
inline constexpr const char* kTheorySynopsis = "[--theory fixed-centres|sgp4]";

// A satellite selector: "#k" (the k-th set), a catalogue number (in digits or, from 100000 to 339999, in the
// Alpha-5 form of a two-line set), or an exact name (padding blanks ignored); returns the set's number in the list.
int SelectSatellite(const ElementListState& state, const std::string& selector);

// When the set cannot be propagated at t: the line "'NAME': cannot be propagated at MOMENT: REASON" on stderr
// (MOMENT ISO 8601 UTC) and true; the commands that print one position then exit with status 1.
bool SaidCannotPropagate(const TElementSet& set, const TOrbitTheory& theory, long double t);

// A line on stderr when the set is used further from its epoch than its age limit at either end of the span.
void WarnAgedSet(const TElementSet& set, long double first, long double last);
// One line on stderr counting the sets of the list used further from their epochs than their age limits at the
// moment; nothing when there are none.
void WarnAgedSets(const ElementListState& state, long double moment);

}  // namespace zen::cli
