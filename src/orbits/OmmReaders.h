// Orbit Mean-Elements Messages (CCSDS 502.0-B-3) of SGP4 mean elements in their four encodings: XML, KVN (keyword =
// value lines), JSON and CSV (a header row of keywords, one record a line), as the public catalogues publish every
// two-line set.
//
// A record fills TElementSet exactly as the two-line reader fills it from the same set: the angles, mean motion
// and eccentricity read as the same decimal numbers, MEAN_MOTION_DOT is the two-line field n'/2 and
// MEAN_MOTION_DDOT the field n''/6 (the publishers write both messages from one record, and their OMM numbers
// are the two-line fields as printed), the epoch is the same day count from the end of the year before. A record
// that lacks a required keyword, has one that does not read, or holds elements of another theory is passed over
// with a message naming the file, the record and the keyword; the rest of the file is still read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orbits/ElementSet.h"

namespace zen {

// Kinds of the four encodings, beside those of DetectElementFormat.
inline constexpr char kOmmXmlKind = 'X';
inline constexpr char kOmmKvnKind = 'V';
inline constexpr char kOmmJsonKind = 'J';
inline constexpr char kOmmCsvKind = 'C';

// True for the four OMM kinds.
bool IsOmmKind(char kind);

// The OMM kind of a file from its contents (an XML document with an omm element, KVN lines with CCSDS_OMM_VERS, a
// JSON object or array of objects with two keywords of the mean elements or two-line parameters, a CSV header row
// naming two of them); nothing for any other file.
std::optional<char> DetectOmmFormat(const std::string& path);

// The records of one OMM file as keyword -> value text (keywords in capitals, values trimmed, as written: numbers
// keep their decimal text). Nothing when the file cannot be read or is not of the kind.
using OmmFields = std::map<std::string, std::string>;
std::optional<std::vector<OmmFields>> ReadOmmRecords(const std::string& path, char kind);

// One record as an element set; nothing, with the reason in *fault (Windows-1251: "KEYWORD ..."), when it lacks a
// required keyword, one does not read, or its elements are not SGP4 mean elements.
std::optional<TElementSet> OmmRecordToElementSet(const OmmFields& fields, std::string* fault);

// Reads an OMM file of the kind given into the list. A missing file changes nothing; a file that cannot be read
// leaves the list and puts the input/output error message in state.message, one that is no longer of the kind
// leaves it with NoElementsMessage; records passed over put the message
// "<path>: запись N (name): <fault>" of the first of them in state.message, with the count when there were more.
void ReadOmmFile(ElementListState& state, const std::string& path, char kind);

}  // namespace zen
