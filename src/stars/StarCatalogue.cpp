#include "stars/StarCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frames/Vector.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder part of a path (without the last "/"), empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// trunc(x) kept within [0, high]; NaN gives 0.
int TruncIn(long double x, int high) {
  if (!(x > 0)) return 0;
  if (x >= high) return high;
  return static_cast<int>(x);
}

// The first of dataFolder, then searchFolders, that holds name as a file that opens; empty when none does.
std::string FindCatalogueFile(const CatalogueState& state, const std::string& name) {
  const std::string first = JoinPath(state.dataFolder, name);
  if (FileOpensForReading(first)) return first;
  for (const std::string& folder : state.searchFolders) {
    if (folder.empty()) continue;
    const std::string path = JoinPath(folder, name);
    if (FileOpensForReading(path)) return path;
  }
  return {};
}

bool ContainsTyc2(const std::string& name) { return name.find("TYC2") != std::string::npos; }

// Opens a deep catalogue's two files and checks the whole index. On success the files and the record count are
// returned through the out-parameters; otherwise the text says why.
std::string OpenDeepFiles(const std::string& datPath, const std::string& idrPath, BinaryFile& dat, BinaryFile& idr,
                          long long& recordCount) {
  if (!dat.Open(datPath)) return std::string("не открывается файл "_cp) + datPath;
  if (!idr.Open(idrPath)) return std::string("не открывается файл "_cp) + idrPath;
  recordCount = dat.Size() / static_cast<long long>(kDeepRecordSize);
  const std::string damaged = std::string("индекс "_cp) + idrPath + std::string(" повреждён: "_cp);
  if (idr.Size() != static_cast<long long>(kIndexEntryCount * kIndexEntrySize))
    return damaged + std::to_string(idr.Size() / static_cast<long long>(kIndexEntrySize)) +
           std::string(" элементов вместо 64801"_cp);
  std::vector<unsigned char> bytes(kIndexEntryCount * kIndexEntrySize);
  if (idr.ReadAt(0, bytes.data(), bytes.size()) != bytes.size())
    return std::string("ошибка чтения файла "_cp) + idrPath;
  std::vector<std::int32_t> entries(kIndexEntryCount);
  for (int i = 0; i < kIndexEntryCount; ++i) entries[i] = ReadInt32LE(bytes.data() + i * kIndexEntrySize);
  const std::string why = CheckCatalogueIndex(entries, recordCount);
  if (!why.empty()) return damaged + why;
  return {};
}

// Reads one index entry; false when it cannot be read.
bool ReadIndexEntry(CatalogueState& state, int entry, std::int32_t& value) {
  unsigned char bytes[kIndexEntrySize];
  if (state.deepIndex.ReadAt(static_cast<long long>(entry) * kIndexEntrySize, bytes, sizeof bytes) != sizeof bytes)
    return false;
  value = ReadInt32LE(bytes);
  return true;
}

}  // namespace

bool StartCatalogues(CatalogueState& state, const std::string& dataFolder) {
  state.catalogueName = kStartCatalogueName;
  state.catalogueFolder.clear();
  state.dataFolder = dataFolder;
  return OpenCatalogues(state);
}

bool OpenCatalogues(CatalogueState& state) {
  state.brightListOpen = false;
  state.deepCatalogueOpen = false;
  state.brightFile.Close();
  CloseDeepCatalogue(state);
  state.message.clear();

  const std::string brightPath = FindCatalogueFile(state, kBrightListFileName);
  if (!brightPath.empty() && state.brightFile.Open(brightPath)) {
    // A file without one whole record (an interrupted copy leaves 0 bytes) holds no list: taking it would give a
    // chart without a single star and no word why.
    if (state.brightFile.Size() < static_cast<long long>(kBrightRecordSize)) {
      state.brightFile.Close();
      state.brightStarCount = 0;
      state.message = std::string(kBrightListFileName) + std::string(": нет ни одной записи, файл не открыт"_cp);
    } else {
      state.brightListOpen = true;
    }
  } else {
    state.brightStarCount = 0;
  }

  const std::string datPath = FindCatalogueFile(state, state.catalogueName + "bin.dat");
  // The index beside the records: the same path ending in "idr".
  const std::string idrPath = datPath.empty() ? std::string() : datPath.substr(0, datPath.size() - 3) + "idr";
  if (!datPath.empty() && FileOpensForReading(idrPath)) {
    BinaryFile dat, idr;
    long long records = 0;
    const std::string why = OpenDeepFiles(datPath, idrPath, dat, idr, records);
    if (why.empty()) {
      state.deepData = std::move(dat);
      state.deepIndex = std::move(idr);
      state.deepRecordCount = records;
      state.catalogueFolder = FolderOf(datPath);
      state.deepCataloguePath = datPath;
      state.deepCatalogueOpen = true;
    } else {
      state.message = state.message.empty() ? why : state.message + "; " + why;
    }
  }
  return state.brightListOpen || state.deepCatalogueOpen;
}

void LoadBrightList(CatalogueState& state) {
  if (!state.brightListOpen || !state.brightFile.IsOpen()) return;
  const long long size = state.brightFile.Size();
  const long long records = size / static_cast<long long>(kBrightRecordSize);
  constexpr long long kChunk = 4096;
  std::vector<unsigned char> bytes(kChunk * kBrightRecordSize);
  long long read = 0;
  while (read < records) {
    const long long want = std::min(kChunk, records - read);
    const std::size_t got =
        state.brightFile.ReadAt(read * static_cast<long long>(kBrightRecordSize), bytes.data(),
                                static_cast<std::size_t>(want) * kBrightRecordSize);
    const long long whole = static_cast<long long>(got / kBrightRecordSize);
    for (long long i = 0; i < whole; ++i) {
      DecodeBrightRecord(state, bytes.data() + i * kBrightRecordSize);
      const long long k = read + i + 1;
      PutStar(state, static_cast<int>(std::min<long long>(k, kStarBufferCapacity)));
    }
    read += whole;
    if (whole < want) break;
  }
  state.brightStarCount = static_cast<int>(std::min<long long>(read, kStarBufferCapacity));
  state.starCount = state.brightStarCount;
  if (read * static_cast<long long>(kBrightRecordSize) != size)
    state.message = std::string(kBrightListFileName) + std::string(": прочитано записей "_cp) + std::to_string(read) +
                    std::string(", остаток файла ("_cp) +
                    std::to_string(size - read * static_cast<long long>(kBrightRecordSize)) +
                    std::string(" байт) пропущен"_cp);
  state.brightFile.Close();
}

bool SwitchDeepCatalogue(CatalogueState& state, const std::string& datPath) {
  const std::string fileName = FileNameOf(datPath);
  std::string tail = fileName.size() >= 7 ? fileName.substr(fileName.size() - 7) : std::string();
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  if (fileName.size() < 11 || tail != "bin.dat") {
    state.message = std::string("имя файла каталога должно иметь вид ИМЯ4bin.dat: "_cp) + datPath;
    return false;
  }
  const std::string idrPath = datPath.substr(0, datPath.size() - 3) + "idr";
  std::string name = fileName.substr(fileName.size() - 11, 4);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (!FileOpensForReading(datPath) || !FileOpensForReading(idrPath)) {
    state.message = std::string("нет файлов "_cp) + datPath + std::string(" и "_cp) + idrPath;
    return false;
  }
  BinaryFile dat, idr;
  long long records = 0;
  const std::string why = OpenDeepFiles(datPath, idrPath, dat, idr, records);
  if (!why.empty()) {
    state.message = why;
    return false;
  }
  CloseDeepCatalogue(state);
  state.deepData = std::move(dat);
  state.deepIndex = std::move(idr);
  state.deepRecordCount = records;
  state.deepCataloguePath = datPath;
  state.catalogueFolder = FolderOf(datPath);
  state.catalogueName = name;
  state.deepCatalogueOpen = true;
  state.message.clear();
  return true;
}

void ResetFieldMagnitudes(CatalogueState& state) {
  state.fieldBrightest = 25.0f;
  state.fieldFaintest = -25.0f;
}

void CloseDeepCatalogue(CatalogueState& state) {
  state.deepData.Close();
  state.deepIndex.Close();
  state.deepRecordCount = 0;
  state.deepCatalogueOpen = false;
}

bool GetStar(CatalogueState& state, int k) {
  if (!StarBuffer::Holds(k)) return false;
  state.currentStar = state.stars[k];
  return true;
}

bool PutStar(CatalogueState& state, int k) {
  if (!StarBuffer::Holds(k)) return false;
  if (k <= state.brightIndexCount) state.brightIndexCount = -1;
  state.stars[k] = state.currentStar;
  return true;
}

void DecodeBrightRecord(CatalogueState& state, const unsigned char* record) {
  const BrightRecordFields f = ReadBrightFields(record);
  StarRecord& s = state.currentStar;
  s.TycNumber = 0;
  s.TrcNumber = 0;
  s.HipNumber = f.hip;
  s.Fk5Number = f.fk5;
  s.RaDeg = f.raMas / kMasPerDegree;
  s.DecDeg = f.decPlus90Mas / kMasPerDegree - 90;
  s.PmRa = f.pmRa10uas * 0.00001L;
  s.PmDec = f.pmDec10uas * 0.00001L;
  s.MagB = static_cast<float>(f.bMilli * 0.001L);
  s.MagV = static_cast<float>(f.vMilli * 0.001L);
}

void DecodeDeepRecord(CatalogueState& state, const unsigned char* record, std::int32_t n, int brightCount) {
  const DeepRecordFields f = ReadDeepFields(record);
  StarRecord& s = state.currentStar;
  if (ContainsTyc2(state.catalogueName)) {
    s.TycNumber = n;
    s.TrcNumber = 0;
  } else {
    s.TycNumber = 0;
    s.TrcNumber = n;
  }
  s.HipNumber = 0;
  s.Fk5Number = 0;
  s.RaDeg = f.raMas / kMasPerDegree;
  s.DecDeg = f.decPlus90Mas / kMasPerDegree - 90;
  s.PmRa = f.pmRa100uas * 0.0001L;
  s.PmDec = f.pmDec100uas * 0.0001L;
  s.MagB = static_cast<float>(f.bMilli * 0.001L);
  s.MagV = static_cast<float>(f.vMilli * 0.001L);

  if (!(s.MagV < kCrossIdentificationMagnitude)) return;
  const int count = std::clamp(brightCount, 0, kStarBufferCapacity);
  if (count == 0) return;
  if (state.brightIndexCount != state.brightStarCount) {
    const int indexed = std::clamp(state.brightStarCount, 0, kStarBufferCapacity);
    state.brightByDeclination.resize(static_cast<std::size_t>(indexed));
    for (int k = 1; k <= indexed; ++k) state.brightByDeclination[static_cast<std::size_t>(k - 1)] = k;
    std::stable_sort(state.brightByDeclination.begin(), state.brightByDeclination.end(),
                     [&state](int a, int b) { return state.stars[a].DecDeg < state.stars[b].DecDeg; });
    state.brightIndexCount = indexed;
  }
  auto matches = [&s](const StarRecord& bright) {
    // Right ascension compared across the 0/360 seam as well.
    long double dRa = std::fabs(bright.RaDeg - s.RaDeg);
    if (dRa > 180) dRa = 360 - dRa;
    return dRa < kCrossIdentificationTolerance && std::fabs(bright.DecDeg - s.DecDeg) < kCrossIdentificationTolerance;
  };
  // The first bright star in buffer order that matches; the declination index narrows the candidates to those
  // within twice the tolerance, the exact test decides.
  int found = 0;
  if (count <= state.brightIndexCount) {
    const auto& order = state.brightByDeclination;
    auto it = std::lower_bound(order.begin(), order.end(), s.DecDeg - 2 * kCrossIdentificationTolerance,
                               [&state](int k, long double dec) { return state.stars[k].DecDeg < dec; });
    for (; it != order.end() && state.stars[*it].DecDeg <= s.DecDeg + 2 * kCrossIdentificationTolerance; ++it)
      if (*it <= count && (found == 0 || *it < found) && matches(state.stars[*it])) found = *it;
  } else {
    for (int k = 1; k <= count && found == 0; ++k)
      if (matches(state.stars[k])) found = k;
  }
  if (found == 0) return;
  StarRecord& bright = state.stars[found];
  s.HipNumber = bright.HipNumber;
  s.Fk5Number = bright.Fk5Number;
  bright.TycNumber = s.TycNumber;
  bright.TrcNumber = s.TrcNumber;
  bright.MagB = s.MagB;
  bright.MagV = s.MagV;
}

std::vector<CellPiece> RegionPieces(const StarField& field) {
  constexpr int kLastCell = kRightAscensionCells - 1, kLastBand = kDeclinationBands - 1;
  long double ra0 = std::fmod(field.centreRa, 360.0L);
  if (ra0 < 0) ra0 += 360;
  const long double w = field.halfWidth, h = field.halfHeight, dec0 = field.centreDec;

  struct Range {
    int first, last;
  };
  std::vector<Range> ranges;
  const long double cosDec = std::cos(dec0 * kDegToRad);
  bool allCells = cosDec < 0.0001L;
  if (!allCells) {
    const long double d = ra0 - 2 * w / cosDec, c = ra0 + 2 * w / cosDec;
    if (c - d > 60)
      allCells = true;
    else if (d < 0)
      ranges = {{TruncIn(d + 360, kLastCell), kLastCell}, {0, TruncIn(c, kLastCell)}};
    else if (c > 360)
      ranges = {{TruncIn(d, kLastCell), kLastCell}, {0, TruncIn(c - 360, kLastCell)}};
    else
      ranges = {{TruncIn(d, kLastCell), TruncIn(c, kLastCell)}};
  }

  const long double o = dec0 + 90 - 2 * h, l = dec0 + 90 + 2 * h;
  int firstBand = 0, lastBand = kLastBand;
  if (o < 0 || l > 180) {
    // A polar cap: every cell of the bands from the pole.
    allCells = true;
    firstBand = o < 0 ? 0 : TruncIn(o - 1.5L, kLastBand);
    lastBand = l > 180 ? kLastBand : TruncIn(l + 1.5L, kLastBand);
  } else {
    firstBand = TruncIn(o, kLastBand);
    lastBand = TruncIn(l, kLastBand);
  }
  if (allCells) ranges = {{0, kLastCell}};

  std::vector<CellPiece> pieces;
  for (int r = firstBand; r <= lastBand; ++r)
    for (const Range& range : ranges)
      if (range.first <= range.last) pieces.push_back({r, range.first, range.last});
  return pieces;
}

namespace {

// The gnomonic projection about a fixed centre (the same standard coordinates as Gnomonic of frames/Vector.h),
// with the centre's terms computed once: for a unit vector u of the star, xi = u.east / u.centre and
// eta = u.north / u.centre. Two sine-cosine pairs per star instead of six trigonometric calls.
struct FieldProjection {
  Vec3 centre, east, north;
  explicit FieldProjection(long double dec0Deg, long double ra0Deg) {
    const long double d0 = dec0Deg * kDegToRad, a0 = ra0Deg * kDegToRad;
    const long double cd = std::cos(d0), sd = std::sin(d0), ca = std::cos(a0), sa = std::sin(a0);
    centre = {cd * ca, cd * sa, sd};
    east = {-sa, ca, 0};
    north = {-sd * ca, -sd * sa, cd};
  }
  // False for a star in the far hemisphere (it would project through the tangent plane as well).
  bool Project(long double decDeg, long double raDeg, PlanePoint& p) const {
    const long double d = decDeg * kDegToRad, a = raDeg * kDegToRad;
    const long double cd = std::cos(d);
    const Vec3 u{cd * std::cos(a), cd * std::sin(a), std::sin(d)};
    const long double w = VecDot(u, centre);
    if (!(w > 0)) return false;
    p = {VecDot(u, east) / w, VecDot(u, north) / w};
    return true;
  }
};

}  // namespace

int QueryRegion(CatalogueState& state, const StarField& field, int b) {
  b = std::clamp(b, 0, kStarBufferCapacity);
  state.recordsRead = 0;
  state.starsOverwritten = 0;
  if (!state.deepCatalogueOpen) return b;
  const FieldProjection projection(field.centreDec, field.centreRa);
  const long double xiLimit = 4 * field.halfWidth, etaLimit = 4 * field.halfHeight;
  int last = b;

  for (const CellPiece& piece : RegionPieces(field)) {
    const int base = piece.band * kRightAscensionCells;
    std::int32_t first = 0, end = 0;
    if (!ReadIndexEntry(state, base + piece.firstCell, first) || !ReadIndexEntry(state, base + piece.lastCell + 1, end))
      continue;
    // The index was checked when it was opened; a piece that is still unsound (the file changed since) is passed
    // over rather than read.
    if (first < 0 || end < first || end > state.deepRecordCount || end - first > kMaxPieceRecords) continue;
    const std::size_t bytes = static_cast<std::size_t>(end - first) * kDeepRecordSize;
    if (bytes == 0) continue;
    if (state.readBuffer.size() < bytes) state.readBuffer.resize(bytes);
    const std::size_t got =
        state.deepData.ReadAt(static_cast<long long>(first) * kDeepRecordSize, state.readBuffer.data(), bytes);
    const std::int32_t whole = static_cast<std::int32_t>(got / kDeepRecordSize);
    state.recordsRead += whole;
    for (std::int32_t i = 0; i < whole; ++i) {
      DecodeDeepRecord(state, state.readBuffer.data() + static_cast<std::size_t>(i) * kDeepRecordSize, first + i, b);
      const StarRecord& s = state.currentStar;
      PlanePoint p;
      if (!projection.Project(s.DecDeg, s.RaDeg, p)) continue;
      if (!(std::fabs(p.xi) * kRadToDeg < xiLimit && std::fabs(p.eta) * kRadToDeg < etaLimit)) continue;
      state.fieldBrightest = std::min(state.fieldBrightest, s.MagV);
      state.fieldFaintest = std::max(state.fieldFaintest, s.MagV);
      if (field.magnitudeFloor <= s.MagV && s.MagV <= field.magnitudeLimit) {
        if (last == kStarBufferCapacity) ++state.starsOverwritten;
        last = std::min(last + 1, kStarBufferCapacity);
        PutStar(state, last);
      }
    }
  }
  return last;
}

int ChartStarField(CatalogueState& state, const StarField& field, bool brightListInUse) {
  state.starCount = brightListInUse ? state.brightStarCount : QueryRegion(state, field, state.brightStarCount);
  return state.starCount;
}

}  // namespace zen
