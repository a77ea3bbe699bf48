/*
 * Builds the text report of what a picked point sees and keeps eight object slots in step with the
 * globe's table of element sets. The slot routines work in order: the slots are filled from the
 * table, edited by choosing a set or clicking a box, then compacted. Until the compaction,
 * globe.count still holds the old number, so a set chosen for a further slot stays out of the
 * report. The report writes fresh elevations into the globe before it reads them.
 */
#include "ephemeris/SatMap.h"

#include <algorithm>

#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

std::vector<std::string> SatMapReportLines(const GlobePickedPoint& point, long double moment, GlobeSatellites& globe,
                                           const std::array<long double, kGlobeSatelliteSlots>& heights) {
  std::vector<std::string> lines;
  lines.push_back(" " + point.name);
  lines.push_back("  " + RealToText(point.lon, 6, 2) + std::string("   долгота"_cp));
  lines.push_back("  " + RealToText(point.lat, 6, 2) + std::string("    широта"_cp));
  lines.push_back("  " + point.dayText);
  lines.push_back("  ");
  lines.push_back(std::string(" момент наблюдений"_cp));
  lines.push_back(DottedDateTimeText(moment));
  lines.push_back("  ");
  // The elevations belong to the point shown, whatever point the readout saw last.
  VisibleSatellitesText(globe, point.lat, point.lon);
  // A negative count reads as no objects and one above eight as eight, so the loops below stay
  // within the dialog's slots.
  const int count = std::clamp(globe.count, 0, kSatMapSlots);
  int above = 0;
  for (int j = 0; j < count; ++j)
    if (globe.elevation[static_cast<std::size_t>(j)] > 0) ++above;
  lines.push_back(above == 0 ? std::string("  объекты ниже линии горизонта"_cp)
                             : "  " + std::to_string(above) + std::string(" - число объектов выше горизонта"_cp));
  lines.push_back("  ");
  for (int j = 0; j < count; ++j) {
    const auto k = static_cast<std::size_t>(j);
    if (globe.elevation[k] <= 0) continue;
    const TElementSet& set = globe.sets[k];
    lines.push_back("  " + IntToZeroStr(set.DesignatorCode, 7) + "   " + set.Name);
    // A state that is neither lit nor penumbra is reported as the Earth's shadow.
    const std::uint8_t state = globe.illumination[k];
    lines.push_back(state == kLit        ? std::string("  спутник освещён"_cp)
                    : state == kPenumbra ? std::string("  полутень"_cp)
                                         : std::string("  тень Земли"_cp));
    lines.push_back("  " + RealToText(globe.elevation[k], 7, 3) + std::string("  угол высоты в градусах"_cp));
    lines.push_back("  " + RealToText(heights[k], 10, 3) + std::string("  расстояние в километрах"_cp));
    lines.push_back("  " + RealToText(set.MeanMotion, 9, 6) + std::string("  среднее движение"_cp));
    lines.push_back("  " + RealToText(set.Eccentricity, 9, 7) + std::string("  эксцентриситет"_cp));
    lines.push_back("  " + RealToText(set.Inclination, 9, 5) + std::string("  угол наклонения"_cp));
    lines.push_back("  ");
  }
  lines.insert(lines.begin(), "  ");
  for (std::string& line : lines) line = CutShortText(line);
  return lines;
}

std::string FreeSlotText() { return std::string("свободное место"_cp); }

SatMapSlots FillSatMapSlots(const GlobeSatellites& globe) {
  SatMapSlots slots;
  slots.edit.fill(FreeSlotText());
  slots.caption.fill(std::string("исключить"_cp));
  const int count = std::clamp(globe.count, 0, kSatMapSlots);
  for (int j = 0; j < count; ++j) {
    slots.edit[static_cast<std::size_t>(j)] = globe.sets[static_cast<std::size_t>(j)].Name;
    slots.ticked[static_cast<std::size_t>(j)] = true;
  }
  return slots;
}

// k counts from 1, so slot 1 is index 0; a k outside 1..8 changes nothing.
void SatMapSlotChosen(SatMapSlots& slots, GlobeSatellites& globe, int k, const TElementSet& set) {
  if (k < 1 || k > kSatMapSlots) return;
  const auto i = static_cast<std::size_t>(k - 1);
  globe.sets[i] = set;
  slots.edit[i] = set.Name;
  slots.ticked[i] = true;
  slots.caption[i] = std::string("включить"_cp);
}

void SatMapCheckBoxClicked(SatMapSlots& slots, int k, bool ticked) {
  if (k < 1 || k > kSatMapSlots) return;
  const auto i = static_cast<std::size_t>(k - 1);
  // A free slot is known only by its text. The tick is dropped before it is stored, so the branch
  // below also resets caption and text. Clearing a box loses the name, and the slot can't be
  // ticked again until a set is chosen for it.
  if (slots.edit[i].find(FreeSlotText()) != std::string::npos) ticked = false;
  slots.ticked[i] = ticked;
  if (ticked) {
    slots.caption[i] = std::string("включить"_cp);
  } else {
    slots.caption[i] = std::string("исключить"_cp);
    slots.edit[i] = FreeSlotText();
  }
}

int CompactGlobeSlots(GlobeSatellites& globe, const SatMapSlots& slots) {
  int count = 0;
  for (int j = 0; j < kSatMapSlots; ++j) {
    if (!slots.ticked[static_cast<std::size_t>(j)]) continue;
    // count never exceeds j, so a copy can't overwrite a ticked set still to be read. With slots
    // 1, 3 and 4 ticked, set 3 goes to place 2, set 4 to place 3, and the count is 3. The slots
    // themselves keep their old ticks and must be refilled before another compaction.
    if (count != j) globe.sets[static_cast<std::size_t>(count)] = globe.sets[static_cast<std::size_t>(j)];
    ++count;
  }
  globe.count = count;
  return count;
}

}  // namespace zen
