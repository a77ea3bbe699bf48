// Satellite lists: the Shell sorts of the chart objects and of the element list, and the lines and descriptions
// the two object choosers show.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frames/ChartObject.h"
#include "orbits/ElementSet.h"

namespace zen {

// ShellGaps: the gaps of a Shell sort of n items, largest first: h starts at 1 and becomes 3h + 1 while
// h < n div 9; then h, h div 3, h div 9, ... down to 1.
std::vector<int> ShellGaps(int n);

// SortKeysDescending: keys[0 .. n-1] from largest to smallest, the tags moving with them; equal keys are not
// exchanged. Used for the bodies by distance (at most 97 keys).
void SortKeysDescending(int n, std::span<long double> keys, std::span<std::int32_t> tags);

// SortObjectsByName: chart objects first .. objectCount (numbered from 1) by name, byte-wise ascending, a
// shorter name before a longer one with the same beginning; the gaps are those of objectCount.
void SortObjectsByName(ChartObjectList& list, int first);

// SortObjectsByElement: the same range by a key of each object's element set (its number in the element list):
// 'n' nearest integer to MeanMotion * 1e5, 'e' to Eccentricity * 1e7, 'i' to Inclination * 1e5; ascending.
// An object without a set in the list keys as 0.
void SortObjectsByElement(ChartObjectList& list, const ElementListState& elements, char kind, int first);

// SortObjectsByPlace: the same range by 'h' the nearest integer to elevation * 1e5 or 'r' to distance * 1e3,
// ascending. A key beyond the 32-bit range is held at its bound, so that the farthest objects come last.
void SortObjectsByPlace(ChartObjectList& list, char kind, int first);

// SortElementsByName: the element list 1 .. ElementCount by Name, ascending, moving whole sets. Returns where each
// set went: moved[old number] is its new number (moved[0] unused), so that what refers to sets by number can follow.
std::vector<int> SortElementsByName(ElementListState& elements);

// RenumberChartSatellites: the satellite entries of the chart follow their element sets after a sort (moved as
// SortElementsByName returns it); entries whose number lies outside it are left alone.
void RenumberChartSatellites(ChartObjectList& list, const std::vector<int>& moved);

// The key of a value: nearest integer, halves to even, held within the 32-bit range (not-a-number keys as 0).
std::int32_t SortKey(long double value);

// One line of a chooser's list and the object (or element set) it stands for.
struct ChooserLine {
  std::string text;        // Windows-1251
  std::int32_t number = 0;  // chart-object number, or element-set number
};

// The lines of TfmSelSat: every chart object but the stars, five blanks and the name (at most 21 characters), in
// list order; with visibility first those above the horizon, then the others.
std::vector<ChooserLine> ChartObjectLines(const ChartObjectList& list, bool visibility);

// The memo of TfmSelSat for line k of m (from 1), and whether the object is above the horizon (aqua memo) or not
// (lime): "объект k из m объектов", the line's text with the elevation, and for a satellite its mean motion,
// eccentricity and inclination.
struct ChooserMemo {
  std::vector<std::string> lines;  // Windows-1251
  bool aboveHorizon = false;
};
// elements may be null: no element lines then.
ChooserMemo ChartObjectMemo(const ChartObjectList& list, const ElementListState* elements,
                            const ChooserLine& line, int k, int m);

// The lines of TfmSatMel: three blanks and each set's Name (at most 19 characters), numbers 1 .. ElementCount.
std::vector<ChooserLine> ElementSetLines(const ElementListState& elements);

// The memo of TfmSatMel for line k of m.
std::vector<std::string> ElementSetMemo(const ElementListState& elements, const ChooserLine& line, int k, int m);

}  // namespace zen
