// Small hand-made star catalogues for the tests: bright-list records, deep records sorted into 1-degree cells with
// their index, written little-endian byte by byte (independently of the reader's decoding).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zen::test {

inline void PutLE(std::string& out, long long value, int bytes) {
  const auto u = static_cast<unsigned long long>(value);
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

inline long long Mas(double degrees) { return std::llround(degrees * 3600000.0); }

struct BrightFixtureStar {
  int hip = 0;
  int fk5 = 0;
  double ra = 0, dec = 0;      // degrees
  double pmRa = 0, pmDec = 0;  // arcseconds per year
  double b = 0, v = 0;
};

inline std::string BrightRecordBytes(const BrightFixtureStar& s) {
  std::string r;
  PutLE(r, s.hip, 4);
  PutLE(r, s.fk5, 2);
  PutLE(r, Mas(s.ra), 4);
  PutLE(r, Mas(s.dec + 90), 4);
  PutLE(r, std::llround(s.pmRa * 1e5), 4);
  PutLE(r, std::llround(s.pmDec * 1e5), 4);
  PutLE(r, std::llround(s.b * 1000), 2);
  PutLE(r, std::llround(s.v * 1000), 2);
  return r;
}

inline std::string BrightListBytes(const std::vector<BrightFixtureStar>& stars) {
  std::string bytes;
  for (const auto& s : stars) bytes += BrightRecordBytes(s);
  return bytes;
}

struct DeepFixtureStar {
  double ra = 0, dec = 0;      // degrees
  double pmRa = 0, pmDec = 0;  // arcseconds per year
  double b = 0, v = 0;
};

// A 40-byte record; the bytes the reader does not use are filled with 0xA5 so that reading them would show.
inline std::string DeepRecordBytes(const DeepFixtureStar& s) {
  std::string r(40, static_cast<char>(0xA5));
  auto put = [&r](std::size_t offset, long long value, int bytes) {
    const auto u = static_cast<unsigned long long>(value);
    for (int i = 0; i < bytes; ++i) r[offset + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  };
  put(4, Mas(s.ra), 4);
  put(8, Mas(s.dec + 90), 4);
  put(20, std::llround(s.pmRa * 1e4), 2);
  put(22, std::llround(s.pmDec * 1e4), 2);
  put(28, std::llround(s.b * 1000), 2);
  put(32, std::llround(s.v * 1000), 2);
  return r;
}

inline int FixtureCellOf(const DeepFixtureStar& s) {
  const int band = std::clamp(static_cast<int>(Mas(s.dec + 90) / 3600000), 0, 179);
  const int cell = std::clamp(static_cast<int>(Mas(s.ra) / 3600000), 0, 359);
  return band * 360 + cell;
}

struct DeepFixture {
  std::vector<DeepFixtureStar> sorted;  // in file order: record n is sorted[n]
  std::string dat;
  std::string idr;
  std::vector<std::int32_t> entries;  // the 64801 index entries
};

// Sorts the stars into cells (stable within a cell) and builds the .dat bytes and the index.
inline DeepFixture MakeDeepCatalogue(std::vector<DeepFixtureStar> stars) {
  std::stable_sort(stars.begin(), stars.end(),
                   [](const auto& a, const auto& b) { return FixtureCellOf(a) < FixtureCellOf(b); });
  DeepFixture f;
  f.sorted = stars;
  for (const auto& s : stars) f.dat += DeepRecordBytes(s);
  f.entries.assign(64801, 0);
  std::vector<int> perCell(64800, 0);
  for (const auto& s : stars) ++perCell[FixtureCellOf(s)];
  std::int32_t running = 0;
  for (int i = 0; i < 64800; ++i) {
    f.entries[i] = running;
    running += perCell[i];
  }
  f.entries[64800] = running;
  for (std::int32_t e : f.entries) PutLE(f.idr, e, 4);
  return f;
}

inline std::string IndexBytes(const std::vector<std::int32_t>& entries) {
  std::string bytes;
  for (std::int32_t e : entries) PutLE(bytes, e, 4);
  return bytes;
}

// Record number of the first star of the fixture at (ra, dec), or -1.
inline int FixtureRecordAt(const DeepFixture& f, double ra, double dec) {
  for (std::size_t n = 0; n < f.sorted.size(); ++n)
    if (f.sorted[n].ra == ra && f.sorted[n].dec == dec) return static_cast<int>(n);
  return -1;
}

}  // namespace zen::test
