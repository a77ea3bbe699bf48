// Constellations: the boundary table of Roman (1987) for B1875.0, the lookup of the constellation of a direction,
// and the table of abbreviations with their Russian and Latin names.
#pragma once

#include <array>
#include <string_view>

namespace zen {

// One row of the boundary table: the region lowRa <= ra < highRa, dec >= lowDec (B1875.0) not claimed by an
// earlier row belongs to constellation number (1-88, an index into kConstellationAbbreviations).
struct ConstellationBoundary {
  float lowRa;   // hours
  float highRa;  // hours
  float lowDec;  // degrees
  int number;
};

inline constexpr int kConstellationBoundaryCount = 357;
// Roman (1987), in the published order (north to south); the last row is 0 h to 24 h from -90 deg, Octans.
extern const std::array<ConstellationBoundary, kConstellationBoundaryCount> kConstellationBoundaries;

// The 88 IAU abbreviations numbered 1-88 in the alphabetical order of the Latin names.
inline constexpr std::array<std::string_view, 88> kConstellationAbbreviations = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

// The answer of ConstellationOf when no row matches.
inline constexpr std::string_view kNoConstellation = " ? ";

// ConstellationOf: the constellation that contains a direction.
//   ra, dec   right ascension and declination, radians, in the mean equator and equinox of the epoch
//   year      the epoch as a (Besselian) year number, e.g. 2000
// Returns the IAU three-letter abbreviation, or " ? " when no boundary row matches.
// Model: Roman (1987) boundaries for B1875.0; the direction is precessed to B1875.0 with Newcomb's precession.
std::string_view ConstellationOf(long double ra, long double dec, long double year);

// One entry of the constellation name table.
struct ConstellationName {
  std::string_view abbreviation;
  std::string_view russian;  // Windows-1251
  std::string_view latin;
};

// The 88 names in the order of the chart's table.
extern const std::array<ConstellationName, 88> kConstellationNames;

// The entry of an abbreviation (exact spelling), or nullptr.
const ConstellationName* FindConstellationName(std::string_view abbreviation);

}  // namespace zen
