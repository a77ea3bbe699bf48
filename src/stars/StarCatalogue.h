// The star catalogues: the bright-star list read whole at start-up, the deep catalogue read by sky region through
// its 1-degree cell index, the star buffer that holds both, and the cross-identification between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stars/CatalogueFiles.h"

namespace zen {

// Capacity of the star buffer (stars numbered 1 ... kStarBufferCapacity).
inline constexpr int kStarBufferCapacity = 23777;
// Magnitude below which a deep star is looked for in the bright list.
inline constexpr float kCrossIdentificationMagnitude = 7.5f;
// Largest difference in right ascension and in declination (degrees) of a cross-identified pair.
inline constexpr long double kCrossIdentificationTolerance = 0.001L;

inline constexpr char kBrightListFileName[] = "onlybrs.dat";
inline constexpr char kStartCatalogueName[] = "TRC1";

// One star. A record number of 0 or less means that there is none.
struct StarRecord {
  std::int32_t TycNumber = 0;  // record number in a deep catalogue whose name contains "TYC2"
  std::int32_t TrcNumber = 0;  // record number in any other deep catalogue
  std::int32_t HipNumber = 0;
  std::int16_t Fk5Number = 0;
  long double RaDeg = 0;   // J2000.0, degrees
  long double DecDeg = 0;  // J2000.0, degrees
  long double PmRa = 0;    // mu_alpha * cos(delta), arcseconds per year
  long double PmDec = 0;   // arcseconds per year
  float MagB = 0;
  float MagV = 0;
};

// The star buffer: kStarBufferCapacity records numbered from 1, allocated once.
class StarBuffer {
 public:
  StarBuffer() : stars_(kStarBufferCapacity) {}
  static constexpr int Capacity() { return kStarBufferCapacity; }
  static constexpr bool Holds(int k) { return k >= 1 && k <= kStarBufferCapacity; }
  // Star k; k must satisfy Holds(k).
  StarRecord& operator[](int k) { return stars_[static_cast<std::size_t>(k - 1)]; }
  const StarRecord& operator[](int k) const { return stars_[static_cast<std::size_t>(k - 1)]; }

 private:
  std::vector<StarRecord> stars_;
};

// The field a regional query serves: the chart centre's J2000.0 place, the chart's angular half-sizes and the
// magnitude window of the stars taken.
struct StarField {
  long double centreRa = 0;    // degrees
  long double centreDec = 0;   // degrees
  long double halfWidth = 1.5;   // degrees
  long double halfHeight = 1.5;  // degrees
  float magnitudeLimit = 25.0f;  // faintest V taken
  float magnitudeFloor = -5.0f;  // brightest V taken
};

// The 1-degree cells a regional query reads: for each band, one or two pieces of consecutive cells.
struct CellPiece {
  int band = 0;
  int firstCell = 0;
  int lastCell = 0;  // inclusive
};
std::vector<CellPiece> RegionPieces(const StarField& field);

struct CatalogueState {
  std::string catalogueName = kStartCatalogueName;  // four characters
  bool brightListOpen = false;
  bool deepCatalogueOpen = false;
  std::string deepCataloguePath;  // the open .dat file
  std::string catalogueFolder;    // folder of the open deep catalogue
  std::string dataFolder;         // folder searched by OpenCatalogues; empty: the current folder
  // Further folders (each ending in "/") where each catalogue file not found in dataFolder is looked for on its
  // own, in order: the data folders of the configuration file.
  std::vector<std::string> searchFolders;
  float fieldBrightest = 25.0f;   // smallest V met by the regional queries
  float fieldFaintest = -25.0f;   // largest V met by the regional queries
  int brightStarCount = 0;
  int starCount = 0;
  StarRecord currentStar;
  StarBuffer stars;
  std::string message;  // why the last operation refused or fell short (Windows-1251); empty when none

  BinaryFile brightFile;
  BinaryFile deepData;
  BinaryFile deepIndex;
  long long deepRecordCount = 0;
  long long recordsRead = 0;      // deep records read by the last QueryRegion
  long long starsOverwritten = 0;  // stars the last QueryRegion wrote over the last entry of a full buffer
  std::vector<unsigned char> readBuffer;
  // Bright stars 1 ... brightIndexCount by increasing declination, for the cross-identification; rebuilt when a
  // bright entry is written or the count changes (brightIndexCount -1: stale).
  std::vector<int> brightByDeclination;
  int brightIndexCount = -1;
};

// Sets the catalogue name to "TRC1", clears the catalogue folder and opens the catalogues of dataFolder (empty: the
// current folder). Returns true when at least one source is open.
bool StartCatalogues(CatalogueState& state, const std::string& dataFolder);

// Opens the bright-star list and the deep catalogue named catalogueName, read-only. Each file is looked for on its
// own: in state.dataFolder first, then in each of state.searchFolders, so the bright list and the deep catalogue
// may lie in different folders (the .dat and its .idr are taken from the same folder). A deep
// catalogue whose index is damaged stays closed and state.message says why; so does a bright list without one whole
// record (a 0-byte file). Returns brightListOpen or
// deepCatalogueOpen.
bool OpenCatalogues(CatalogueState& state);

// Reads the whole bright-star list into stars 1 ... brightStarCount (numbers above the capacity all land on the
// last entry) and closes the file. A trailing partial record is left out and noted in state.message.
void LoadBrightList(CatalogueState& state);

// Opens the deep catalogue whose .dat file is datPath (its name ending in "bin.dat"; the index is the same name
// ending in "idr", the catalogue name the four characters before "bin.dat", in upper case) in place of the current
// one. Returns true on success; otherwise nothing changes and state.message says why.
bool SwitchDeepCatalogue(CatalogueState& state, const std::string& datPath);

// The field magnitudes as a reset leaves them: fieldBrightest 25, fieldFaintest -25 (the queries move them
// outwards from there).
void ResetFieldMagnitudes(CatalogueState& state);

// Closes the deep catalogue's two files.
void CloseDeepCatalogue(CatalogueState& state);

// Copy star k (1 ... kStarBufferCapacity) from the buffer into currentStar, or currentStar into star k. False,
// and nothing copied, for a number outside the buffer.
bool GetStar(CatalogueState& state, int k);
bool PutStar(CatalogueState& state, int k);

// Fills currentStar from a 26-byte bright-list record: no deep numbers, Hipparcos and FK5 numbers, place in
// degrees, proper motions in arcseconds per year, magnitudes.
void DecodeBrightRecord(CatalogueState& state, const unsigned char* record);

// Fills currentStar from a 40-byte deep record of number n, then, for V below 7.5, cross-identifies it with the
// first of bright stars 1 ... brightCount within 0.001 degree in both right ascension and declination: currentStar
// takes its Hipparcos and FK5 numbers, and the bright star takes currentStar's record numbers and magnitudes.
void DecodeDeepRecord(CatalogueState& state, const unsigned char* record, std::int32_t n, int brightCount);

// Appends to the star buffer, after star b, the deep-catalogue stars of the field whose gnomonic coordinates about
// the centre lie within 4 half-widths and 4 half-heights and whose V lies in the magnitude window, reading only the
// index ranges of the field. Moves fieldBrightest and fieldFaintest outwards. Returns the last star number used
// (b when nothing was added).
int QueryRegion(CatalogueState& state, const StarField& field, int b);

// Refills the field part of the buffer for the chart centre of field: starCount := brightStarCount with the bright
// list in use, else QueryRegion(brightStarCount). Returns starCount.
int ChartStarField(CatalogueState& state, const StarField& field, bool brightListInUse);

}  // namespace zen
