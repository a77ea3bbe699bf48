// Standard magnitudes of satellites from files beside the element sets: published sets carry none. A magnitude
// file in the qs.mag layout gives observed ones; the radar cross-sections of a satellite catalogue (SATCAT CSV)
// give estimates where no observed one is known.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "orbits/ElementSet.h"

namespace zen {

inline constexpr const char* kMagnitudeFile = "qs.mag";
inline constexpr const char* kSatelliteCatalogueFile = "satcat.csv";

struct StandardMagnitudeTable {
  std::unordered_map<std::int32_t, float> observed;   // catalogue number -> standard magnitude
  std::unordered_map<std::int32_t, float> estimated;  // from the radar cross-section
};

// ReadQsMagText: lines "CATALOGUE-NUMBER MAGNITUDE [anything]", blanks between; the magnitude at 1000 km and half
// phase, which is the program's standard magnitude (2.5 log10(1000^2 / 0.5) = 15.75, the model's constant). Lines
// that do not read (headers, comments) are passed over; magnitudes outside -5 ... 25 are refused as faults.
// Returns the number of entries read.
int ReadQsMagText(const std::string& text, StandardMagnitudeTable& table);

// ReadSatcatText: a satellite catalogue in CSV with a header line naming NORAD_CAT_ID and RCS (CelesTrak's SATCAT
// layout; fields may be quoted). A radar cross-section A > 0 (square metres) gives the estimate
// 8 - 2.5 log10(A) (Matson, SeeSat-L 2001: 1 m^2 averages standard magnitude 8). Returns the entries read; -1
// when the header names neither column.
int ReadSatcatText(const std::string& text, StandardMagnitudeTable& table);

// The estimate of a radar cross-section (m^2).
float MagnitudeOfRadarCrossSection(long double rcs);

// ApplyStandardMagnitudes: every set without a standard magnitude of its own takes the observed one of its
// catalogue number, else the estimate (MagnitudeEstimated set). Returns the number of sets given one.
int ApplyStandardMagnitudes(ElementListState& state, const StandardMagnitudeTable& table);

// Reads folder/qs.mag and folder/satcat.csv when present and applies them to the list; returns the sets given one.
int ApplyStandardMagnitudeFiles(ElementListState& state, const std::string& folder);

// The magnitude as the lists show it, width characters: "5.1", an estimate "~5.1"; blanks for none.
std::string MagnitudeText(float magnitude, bool estimated, int width);

}  // namespace zen
