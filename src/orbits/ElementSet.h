// Element sets: the one in-memory orbit record every satellite computation starts from, and the list of the
// records of the current element file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orbits/OrbitTheory.h"
#include "orbits/SatelliteTheory.h"

namespace zen {

// Longest satellite name.
inline constexpr std::size_t kSatelliteNameLength = 16;

// A set's name as the fixed name field of reports and charts shows it: its first kSatelliteNameLength characters.
// The set itself keeps the whole name, which lists print and selectors match.
inline std::string ReportName(const std::string& name) { return name.substr(0, kSatelliteNameLength); }

// One satellite's element set. Angles are referred to the true equator and equinox of date; the epoch is UTC.
// Two-line and OMM sets hold the source's mean elements unchanged (SGP4's TEME of the epoch), which SGP4 takes as
// they are and the program's theory turns to the true equinox of the epoch first (InitOrbitTheory).
struct TElementSet {
  std::int32_t CatalogueNumber = 1100001;
  // International designator: (year and launch number as five digits) * 100 + piece code (A..I -> 1..9, else 10).
  std::int32_t DesignatorCode = 1100001;
  std::string Name = "unknown";  // the whole name as the file gives it, Windows-1251 (ReportName cuts it)
  float Magnitude = 99;          // standard magnitude at 1412.5 km, full phase; 99 when none is given
  bool MagnitudeEstimated = false;  // Magnitude is an estimate from the radar cross-section (StandardMagnitudes.h)
  long double Epoch = 2451545.0L;         // JD, UTC
  long double ArgPerigee = 10;            // degrees
  long double Node = 80;                  // right ascension of the ascending node, degrees
  long double Inclination = 82;           // degrees
  long double Eccentricity = 0.01L;
  long double MeanAnomaly = 1;            // degrees at the epoch
  long double MeanMotion = 13.5L;         // revolutions per day
  long double MeanMotionRate = 0;         // enters the mean anomaly as pi * rate * (days since epoch)^2
  // Mean elements of the SGP4/SDP4 model, as two-line and OMM sets give them: the drag term and the second
  // derivative of the mean motion. Sgp4Elements is true for sets of those formats, which SGP4 may propagate.
  long double Bstar = 0;                 // 1/Earth radii
  long double MeanMotionSecondRate = 0;  // n''/6 as two-line sets give it, revolutions per day cubed
  bool Sgp4Elements = false;
  // The inclination (degrees) as the source gives it when the reader raised Inclination to the program theory's
  // least value; negative when Inclination is the source's. SGP4 takes the source's value.
  long double RawInclination = -1;
  // The theory that propagates the set: SGP4 only for Sgp4Elements sets (see TheoryForSet), the default for them;
  // the lists set it by their choice (SetSatelliteTheory). InitOrbitTheory builds the state of this theory and
  // SatellitePosition follows it.
  SatelliteTheory Theory = kDefaultSatelliteTheory;
};

// Fills a record with the defaults used before a source that does not give every field.
void ResetElementSet(TElementSet& record);

// True when the theory is defined for the set: finite fields within the physical bounds of ElementBounds.h, and a
// finite theory state. The readers pass over sets that fail this test as bad records.
bool IsUsableElementSet(const TElementSet& record);

// The theory state of one record, kept with the inputs it was built from so that it is rebuilt whenever the record
// changed (a sort, an edit). Reusing it gives results identical to building it afresh.
struct OrbitTheoryCache {
  bool valid = false;
  TElementSet inputs;  // the record the state was built from; only the fields its theory takes are compared
  TOrbitTheory theory;
};

// The theory state of the record, built when the cache does not hold it for the record's current elements.
const TOrbitTheory& CachedOrbitTheory(const TElementSet& record, OrbitTheoryCache& cache);

// The satellites of the current element file and the readers' working record.
struct ElementListState {
  // The list holds as many records as the file gave (it grows with the file; there is no fixed capacity).
  std::vector<TElementSet> ElementList;  // record k (numbered from 1) is ElementList[k - 1]
  // Parallel to ElementList; a state is allocated at its set's first use, so that a list whose sets are never
  // propagated costs no theory states.
  std::vector<std::unique_ptr<OrbitTheoryCache>> theoryCache;
  int ElementCount = 0;  // ElementList.size()
  TElementSet WorkElementSet;
  std::string ElementFileName;  // at most 255 characters
  // Folder of the name table "satstdm.pgm" (the folder the program was started from); empty: the current folder.
  std::string startFolder;
  // The theory chosen for the sets of the list that SGP4 can propagate (see SetSatelliteTheory).
  SatelliteTheory theory = kDefaultSatelliteTheory;
  // Message of the last reading for the window (Windows-1251), empty when there was nothing to say: an input/output
  // error, or the records passed over.
  std::string message;
};

// Record number (1..ElementCount) of the list.
const TElementSet& ElementAt(const ElementListState& state, int number);
// Its theory state, computed once and reused.
const TOrbitTheory& ElementTheory(ElementListState& state, int number);

// Replaces the list by the records given, all of them, each taking the list's theory (TheoryForSet); clears
// state.message.
void ReplaceElementList(ElementListState& state, std::vector<TElementSet> records);

// True when SGP4/SDP4 propagates the set: its Theory says so and it holds SGP4 mean elements.
inline bool PropagatedBySgp4(const TElementSet& set) {
  return set.Theory == SatelliteTheory::Sgp4 && set.Sgp4Elements;
}

// The theory a set takes in a list that chose `theory`: SGP4 only for sets of the SGP4 mean elements.
SatelliteTheory TheoryForSet(const TElementSet& set, SatelliteTheory theory);
// Chooses the theory of the list: every record takes TheoryForSet; the theory states follow at their next use.
void SetSatelliteTheory(ElementListState& state, SatelliteTheory theory);

// The input/output error message for a file.
std::string InputOutputErrorMessage(const std::string& path);

}  // namespace zen
