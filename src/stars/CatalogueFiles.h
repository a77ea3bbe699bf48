// Layouts of the star catalogue files and their little-endian decoding.
//
// Bright-star list "onlybrs.dat": 26-byte records, no header. Deep catalogue NAME + "bin.dat": 40-byte records
// sorted by 1-degree declination band and 1-degree right-ascension cell; its index NAME + "bin.idr": 64801 signed
// 32-bit entries, entry r*360 + c the number (from 0) of the first record of cell (r, c), the last one closing the
// last cell. Angles are milliarcseconds, declinations offset by +90 degrees; all integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zen {

inline constexpr std::size_t kBrightRecordSize = 26;
inline constexpr std::size_t kDeepRecordSize = 40;
inline constexpr std::size_t kIndexEntrySize = 4;
inline constexpr int kDeclinationBands = 180;
inline constexpr int kRightAscensionCells = 360;
inline constexpr int kIndexEntryCount = kDeclinationBands * kRightAscensionCells + 1;  // 64801
// Most records one piece of a band may hold (a whole band is the largest piece a query reads).
inline constexpr long long kMaxPieceRecords = 65535;
inline constexpr long double kMasPerDegree = 3600000.0L;

inline std::int32_t ReadInt32LE(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int16_t ReadInt16LE(const unsigned char* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

// The fields of one bright-list record, as stored.
struct BrightRecordFields {
  std::int32_t hip = 0;
  std::int16_t fk5 = 0;
  std::int32_t raMas = 0;
  std::int32_t decPlus90Mas = 0;
  std::int32_t pmRa10uas = 0;   // mu_alpha * cos(delta), 10 microarcseconds per year
  std::int32_t pmDec10uas = 0;  // 10 microarcseconds per year
  std::int16_t bMilli = 0;
  std::int16_t vMilli = 0;
};
// Decodes a 26-byte record.
BrightRecordFields ReadBrightFields(const unsigned char* record);

// The fields of one deep-catalogue record that are read (offsets 4, 8, 20, 22, 28, 32).
struct DeepRecordFields {
  std::int32_t raMas = 0;
  std::int32_t decPlus90Mas = 0;
  std::int16_t pmRa100uas = 0;   // mu_alpha * cos(delta), 0.1 mas per year
  std::int16_t pmDec100uas = 0;  // 0.1 mas per year
  std::int16_t bMilli = 0;
  std::int16_t vMilli = 0;
};
// Decodes a 40-byte record.
DeepRecordFields ReadDeepFields(const unsigned char* record);

// A file of fixed-size records opened read-only; closes itself.
class BinaryFile {
 public:
  BinaryFile() = default;
  ~BinaryFile() { Close(); }
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept : file_(other.file_), size_(other.size_) { other.file_ = nullptr; }
  BinaryFile& operator=(BinaryFile&& other) noexcept;

  // Opens path for reading; false (and closed) when it cannot be opened or its size cannot be told.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Size in bytes at opening.
  long long Size() const { return size_; }
  // Reads up to count bytes at offset into out; returns the number of bytes read.
  std::size_t ReadAt(long long offset, unsigned char* out, std::size_t count);

 private:
  std::FILE* file_ = nullptr;
  long long size_ = 0;
};

// True when the file exists and opens for reading.
bool FileOpensForReading(const std::string& path);

// Checks a whole deep-catalogue index against the number of records of its .dat file: exactly 64801 entries, the
// first not negative, none smaller than the one before it, no band of more than kMaxPieceRecords records, the last
// not past the end of the .dat. Returns an empty text when sound, else why not (Windows-1251).
std::string CheckCatalogueIndex(const std::vector<std::int32_t>& entries, long long recordCount);

}  // namespace zen
