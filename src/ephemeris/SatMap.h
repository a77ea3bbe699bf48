// The site-and-objects dialog of the globe, its computing half: the report of what the picked point sees (mode 'A'),
// the eight object slots with their check boxes, and the compaction of the ticked slots (modes 'V' and 'N').
#pragma once

#include <array>
#include <string>
#include <vector>

#include "orbits/SatelliteVisibility.h"

namespace zen {

// Object slots of the dialog.
inline constexpr int kSatMapSlots = 8;

// The picked point of the globe as the dialog shows it.
struct GlobePickedPoint {
  std::string name;     // pickName
  long double lat = 0;  // pickLat, degrees
  long double lon = 0;  // pickLon, degrees east
  std::string dayText;  // pickDayText
};

// SatMapReportLines: the memo of mode 'A' (Windows-1251 lines).
//   point     the picked point
//   moment    currentMoment, UTC JD
//   globe     the globe satellites, placed for the moment; their elevations are recomputed for the point
//   heights   each slot's height above the ellipsoid (km), from the globe's drawing
// A blank line, the point's name, longitude and latitude (6.2), the day text, the moment, the number of objects
// above the horizon (or "  объекты ниже линии горизонта") and a block per object above the horizon: designator,
// name, illumination, elevation, height, mean motion, eccentricity and inclination.
std::vector<std::string> SatMapReportLines(const GlobePickedPoint& point, long double moment, GlobeSatellites& globe,
                                           const std::array<long double, kGlobeSatelliteSlots>& heights);

// The slots as the dialog shows them: the edit text, the check box and its caption.
struct SatMapSlots {
  std::array<std::string, kSatMapSlots> edit;
  std::array<bool, kSatMapSlots> ticked{};
  std::array<std::string, kSatMapSlots> caption;
};
// The edit text of a free slot.
std::string FreeSlotText();

// FillSatMapSlots: every slot free ("свободное место", cleared, "исключить"); slots 1..count show their names,
// ticked.
SatMapSlots FillSatMapSlots(const GlobeSatellites& globe);

// SatMapSlotChosen: an element set picked for slot k (1..8) goes into the table; the edit shows its name, the box
// is ticked and captioned "включить".
void SatMapSlotChosen(SatMapSlots& slots, GlobeSatellites& globe, int k, const TElementSet& set);

// SatMapCheckBoxClicked: the box of slot k has been set to ticked: a free slot's box is cleared again; a ticked box
// is captioned "включить", a cleared one "исключить" with its edit back to free.
void SatMapCheckBoxClicked(SatMapSlots& slots, int k, bool ticked);

// CompactGlobeSlots: "выбрать": the ticked slots moved in order to the front of the table; returns their number,
// which becomes globeSatelliteCount.
int CompactGlobeSlots(GlobeSatellites& globe, const SatMapSlots& slots);

}  // namespace zen
