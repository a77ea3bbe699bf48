// The lines of the object information box: what the chart knows of the star, body or satellite under the cursor.
#pragma once

#include <string>
#include <vector>

#include "frames/ChartObject.h"
#include "frames/PixelRect.h"
#include "orbits/ElementSet.h"
#include "stars/StarCatalogue.h"

namespace zen {

// StarBoxLines: a star's catalogue numbers (TYC2, TRC1, Hipparcos, FK5), its J2000.0 right ascension and
// declination to the minute, its B magnitude (only for a star with a catalogue record number) and V magnitude,
// and the proper name of a named FK5 star. Windows-1251.
std::vector<std::string> StarBoxLines(const StarRecord& star);

// BodyBoxLines: the body's name, its distance (in AU from 1,000,000 km, else km), its illuminated fraction with
// the eclipse state (not for the Sun) and, for the planets, its magnitude.
std::vector<std::string> BodyBoxLines(const ChartObject& body);

// SatelliteBoxLines: the satellite's name, distance, illuminated fraction with its shadow state, magnitude (when
// below 25), and the mean motion, eccentricity and inclination of its element set; with a moment (UTC JD, not 0)
// at which the set is further from its epoch than its age limit, last the mark ElementAgeBoxLine.
std::vector<std::string> SatelliteBoxLines(const ChartObject& satellite, const TElementSet& set,
                                           long double moment = 0);

// ObjectBoxLines: the lines of a chart object of any kind; a star is read from the star buffer (it becomes the
// catalogue's currentStar) and a satellite's set from the element list. Empty for an entry that names nothing
// held.
std::vector<std::string> ObjectBoxLines(const ChartObject& object, CatalogueState& catalogue,
                                        const ElementListState& elements, long double moment = 0);

// PlaceObjectBox: where the box of lineCount lines, the longest longestLine characters, stands for the cursor at
// (x, y): h and w are the height of "W" and the width of "w" in the box's font. Height h (lines + 1) + h/2, width
// w (longest + 1), 10 pixels below and right of the cursor; moved up in steps of 5 pixels while its bottom comes
// within 5 pixels of the chart area's bottom, and to the cursor's left when its right edge comes within 5 pixels
// of the area's right edge.
PixelRect PlaceObjectBox(int lineCount, int longestLine, int x, int y, int h, int w, const PixelRect& chartArea);

}  // namespace zen
