// A small ephemeris file made by the tests: records whose coefficients tell which record and sub-interval answered.
//
// For record k, body b, sub-interval s and component c (0 x, 1 y, 2 z) the series is
//   Code(k, b, s, c) + (c + 1) T_1(tau),
// so a position gives back the record, the sub-interval and tau exactly, and the velocity is (c + 1) 2/L km/day.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"

namespace zen::test {

inline constexpr long double kFixtureStart = 2451536.5L;

inline double FixtureCode(int k, int body, int s, int c) { return 100000.0 * k + 1000.0 * s + 100.0 * c + body; }

inline void AppendLittleEndian(std::string& bytes, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Records of the fixture; dates lists each record's element 0 (normally start + 32 k).
inline std::string FixtureBytes(const std::vector<double>& dates) {
  std::string bytes;
  for (int k = 0; k < static_cast<int>(dates.size()); ++k) {
    std::vector<double> record(kEphemerisRecordDoubles, 0.0);
    record[0] = dates[static_cast<std::size_t>(k)];
    for (int body = 1; body <= kBodyCount; ++body) {
      const BodyCoefficientLayout& layout = BodyLayout(body);
      const int n = layout.coefficientCount;
      for (int s = 0; s < layout.subIntervalCount; ++s)
        for (int c = 0; c < 3; ++c) {
          const int first = layout.firstElement + 3 * n * s + n * c;
          record[static_cast<std::size_t>(first)] = FixtureCode(k, body, s, c);
          record[static_cast<std::size_t>(first + 1)] = c + 1;
        }
    }
    for (double v : record) AppendLittleEndian(bytes, v);
  }
  return bytes;
}

inline std::string FixtureBytes(int records) {
  std::vector<double> dates;
  for (int k = 0; k < records; ++k) dates.push_back(static_cast<double>(kFixtureStart + 32.0L * k));
  return FixtureBytes(dates);
}

}  // namespace zen::test
