// Element-set files: recognition of the four kinds and their readers.
//
// Every reader passes over a bad record silently, keeps every record that reads, and replaces the list
// only when the whole file has been read: an input/output error leaves the list as it was and puts the input/output
// error message in state.message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frames/Vector.h"
#include "orbits/ElementSet.h"
#include "text/Cp1251.h"

namespace zen {

// Name of the name table of the state-vector formats.
inline constexpr const char* kNameTableFile = "satstdm.pgm";
// Rotation rate of the Earth used to turn Earth-fixed velocities inertial, rad/s.
inline constexpr long double kEarthRotationRate = 7.292115e-5L;

// Kind of an element file from its contents: 'N' two-line elements, 'I' IRVS, 'R' Relative, 'K' nodal elements,
// the Orbit Mean-Elements Messages 'X' XML, 'V' KVN, 'J' JSON, 'C' CSV (OmmReaders.h), 'Z' none of these (also
// for a file that cannot be read).
char DetectElementFormat(const std::string& path);
// The kind as a user reads it: the kind's letter, "OMM-XML", "OMM-KVN", "OMM-JSON" or "OMM-CSV".
std::string ElementFormatName(char kind);

// NORAD two-line elements, with or without name lines. A missing file changes nothing.
void ReadTwoLineFile(ElementListState& state, const std::string& path);
// IRVS state vectors: the list becomes the one record of the last valid pair of lines.
void ReadIrvsFile(ElementListState& state, const std::string& path);
// Relative state vector: the list becomes its one record.
void ReadRelativeFile(ElementListState& state, const std::string& path);
// Nodal elements, groups of nine (or eight) values.
void ReadNodalFile(ElementListState& state, const std::string& path);

// Reads the file of the kind given (DetectElementFormat); kind 'Z' reads nothing. The standard magnitudes of the
// magnitude files beside it fill the sets that have none. Returns the message for the caller to show: the path
// followed by "  нет элементов" for kind 'Z', otherwise state.message.
std::string ReadElementFile(ElementListState& state, const std::string& path, char kind);

// At start-up: the preferred file (the newest download) when it is given and some set of it reads; else empties the
// list, takes the first ordinary file matching "*.tle" (by name order) in the folder and reads it with
// ReadTwoLineFile; without one, ElementFileName becomes empty. Either way the standard magnitudes of the folder's
// magnitude files (StandardMagnitudes.h) fill the sets that have none.
void LoadStartupElementFile(ElementListState& state, const std::string& folder = ".",
                            const std::string& preferred = "");

// The satstdm.pgm entry of an object number written into the record (catalogue number, designator, name, and the
// magnitude when it reads); no entry leaves the record as it was. Returns false when the table cannot be read.
bool LookUpNameTable(const std::string& tablePath, std::int32_t objectNumber, TElementSet& record);

// True when some valid IRVS line of type 1 is directly followed by a valid line of type 2.
bool HasIrvsLinePair(const std::string& path);

// True when the first group of values of the nodal format reads.
bool NodalGroupReads(const std::string& path);

// The path followed by "  нет элементов": a file in which no element set was found.
std::string NoElementsMessage(const std::string& path);
// The same with the reason after a colon: a file of a known kind in which no record reads.
std::string NoElementsMessage(const std::string& path, std::string_view reason);
// The reason of the readers of many records (two-line and nodal files) when none of the file's records reads.
inline constexpr std::string_view kNoRecordReads = "ни одна запись не читается"_cp;

// Sidereal angle (rad) of a UTC moment that turns the Earth-fixed frame of the state-vector formats into the true
// equator of date.
long double StateVectorRotationAngle(long double utcJD);

// Writes the orbital fields of record from an Earth-fixed position (km) and velocity (km/s, relative to the
// rotating Earth) of the true equator of date at the UTC moment epoch; false when the vector gives no usable set.
bool ElementsFromEarthFixedState(const Vec3& position, const Vec3& velocity, long double epoch, TElementSet& record);

}  // namespace zen
