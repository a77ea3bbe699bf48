#include "solarsystem/Ephemeris.h"

#include <algorithm>
#include <cstdio>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "base/FileReading.h"
#include "solarsystem/BodyTable.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

// Record dates are whole or half days, exact in binary; the margin only absorbs a rewritten file's rounding.
constexpr long double kDateMargin = 1e-6L;

double DecodeLittleEndianDouble(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
  return std::bit_cast<double>(bits);
}

// Reads record k into out; false on any short read.
bool ReadRecord(std::ifstream& file, long long k, std::array<double, kEphemerisRecordDoubles>& out) {
  std::array<unsigned char, kEphemerisRecordBytes> bytes{};
  file.clear();
  file.seekg(static_cast<std::streamoff>(k) * kEphemerisRecordBytes, std::ios::beg);
  if (!file) return false;
  file.read(reinterpret_cast<char*>(bytes.data()), kEphemerisRecordBytes);
  if (file.gcount() != kEphemerisRecordBytes) return false;
  for (int i = 0; i < kEphemerisRecordDoubles; ++i) out[static_cast<std::size_t>(i)] = DecodeLittleEndianDouble(&bytes[8 * i]);
  return true;
}

void ResetOpenState(EphemerisState& state) {
  if (state.file.is_open()) state.file.close();
  state.file.clear();
  state.ephemerisAvailable = false;
  state.ephemerisRecordOk = false;
  state.fileName.clear();
  state.startDate = state.endDate = 0;
  state.lastRecord = -1;
  state.recordInMemory = -1;
}

// Opens path read-only; accessDenied reports a file that exists but may not be read. Only a regular file is
// opened (a pipe would block, a device never end): another is refused with its reason in refusal.
bool TryOpen(std::ifstream& file, const std::string& path, bool& accessDenied, std::string& refusal) {
  file.clear();
  refusal = NonRegularFileRefusal(path);
  if (!refusal.empty()) return false;
  errno = 0;
  file.open(path, std::ios::binary | std::ios::in);
  if (file.is_open()) return true;
  accessDenied = errno == EACCES;
  return false;
}

// Checks the opened file's size and dates and fills the span; on failure explains in state.message.
bool CheckAndSetSpan(EphemerisState& state, const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    state.message = path + ": cannot read its size; ephemeris ignored";
    return false;
  }
  if (size == 0 || size % kEphemerisRecordBytes != 0) {
    state.message = path + ": size " + std::to_string(size) + " bytes is not a whole number of " +
                    std::to_string(kEphemerisRecordBytes) + "-byte records; ephemeris ignored";
    return false;
  }
  const long long count = static_cast<long long>(size / kEphemerisRecordBytes);
  std::array<double, kEphemerisRecordDoubles> first{}, last{};
  if (!ReadRecord(state.file, 0, first) || !ReadRecord(state.file, count - 1, last)) {
    state.message = path + ": read error; ephemeris ignored";
    return false;
  }
  const long double start = first[0];
  const long double lastStart = last[0];
  // Julian dates of any plausible ephemeris lie well inside (0, 1e8); NaN fails both tests.
  if (!(start > 0 && start < 1e8L) ||
      !(std::fabs(lastStart - (start + kEphemerisRecordDays * (count - 1))) <= kDateMargin)) {
    state.message = path + ": record dates are not 32 days apart; ephemeris ignored";
    return false;
  }
  state.startDate = start;
  state.endDate = lastStart + kEphemerisRecordDays;
  state.lastRecord = count - 1;
  state.recordInMemory = -1;
  return true;
}

}  // namespace

bool OpenEphemeris(EphemerisState& state) {
  ResetOpenState(state);
  state.message.clear();
  for (const char* name : kEphemerisFileNames) {
    std::string path = name;
    bool accessDenied = false;
    std::string refusal;
    bool opened = TryOpen(state.file, path, accessDenied, refusal);
    if (!refusal.empty()) accessDenied = true;  // not looked for elsewhere either
    // A file that is there but may not be read is not looked for elsewhere.
    for (std::size_t i = 0; !opened && !accessDenied && i < state.dataFolders.size(); ++i) {
      const std::string& folder = state.dataFolders[i];
      if (folder.empty()) continue;
      path = folder.back() == '/' ? folder + name : folder + "/" + name;
      bool denied = false;
      opened = TryOpen(state.file, path, denied, refusal);
    }
    if (!refusal.empty()) {
      state.message = path + ": " + refusal + "; ephemeris ignored";
      return false;
    }
    if (!opened) continue;
    if (CheckAndSetSpan(state, path)) {
      state.fileName = path;
      state.ephemerisAvailable = true;
      return true;
    }
    state.file.close();
    state.file.clear();
  }
  return false;
}

bool LoadEphemerisRecord(EphemerisState& state, long double tdbJD) {
  state.ephemerisRecordOk = false;
  if (!state.ephemerisAvailable) OpenEphemeris(state);
  if (!state.ephemerisAvailable) return false;
  if (!(tdbJD >= state.startDate && tdbJD <= state.endDate)) return false;
  long long k = static_cast<long long>((tdbJD - state.startDate) / kEphemerisRecordDays);
  if (k > state.lastRecord) k = state.lastRecord;
  if (k < 0) k = 0;
  if (k != state.recordInMemory) {
    std::array<double, kEphemerisRecordDoubles> fresh{};
    ++state.recordReads;
    if (!ReadRecord(state.file, k, fresh)) {
      state.recordInMemory = -1;
      state.message = state.fileName + ": read error at record " + std::to_string(k);
      return false;
    }
    if (!(std::fabs(fresh[0] - (state.startDate + kEphemerisRecordDays * k)) <= kDateMargin)) {
      state.recordInMemory = -1;
      state.message = state.fileName + ": record " + std::to_string(k) + " does not begin 32 days after record " +
                      std::to_string(k - 1);
      return false;
    }
    // A record of NaNs or infinities would give bodies nowhere and every satellite lit: the moment is
    // refused as one outside the usable part of the file.
    if (!std::all_of(fresh.begin(), fresh.end(), [](double v) { return std::isfinite(v); })) {
      state.recordInMemory = -1;
      state.message = state.fileName + ": record " + std::to_string(k) + " holds values that are not finite";
      return false;
    }
    state.record = fresh;
    state.recordInMemory = k;
  }
  state.ephemerisRecordOk = true;
  return true;
}

std::string EphemerisRefusalText(const EphemerisState& state, long double tdbJD) {
  if (!state.ephemerisAvailable) return state.message.empty() ? "no planetary ephemeris file" : state.message;
  if (!(tdbJD >= state.startDate && tdbJD <= state.endDate)) {
    char span[96];
    std::snprintf(span, sizeof span, "outside the ephemeris span %.1Lf to %.1Lf", state.startDate, state.endDate);
    return span;
  }
  return state.message.empty() ? "the ephemeris file does not answer" : "not usable in " + state.message;
}

ChebyshevValue ChebyshevSeries(const double* c, int n, long double tau) {
  ChebyshevValue result;
  if (n <= 0) return result;
  if (n > kMaxChebyshevCoefficients) n = kMaxChebyshevCoefficients;
  long double tPrev = 1, t = tau;           // T_0, T_1
  long double uPrev = 1, u = 2 * tau;       // U_0, U_1
  result.value = c[0];
  if (n > 1) {
    result.value += c[1] * t;
    result.derivative += c[1] * uPrev;      // 1 c_1 U_0
  }
  for (int k = 2; k < n; ++k) {
    const long double tNext = 2 * tau * t - tPrev;
    tPrev = t;
    t = tNext;
    result.value += c[k] * t;
    result.derivative += k * c[k] * u;      // k c_k U_{k-1}
    const long double uNext = 2 * tau * u - uPrev;
    uPrev = u;
    u = uNext;
  }
  return result;
}

BodyState EphemerisBody(EphemerisState& state, int body, long double tdbJD) {
  BodyState result;
  if (!ValidBody(body)) {
    state.ephemerisRecordOk = false;
    return result;
  }
  if (!LoadEphemerisRecord(state, tdbJD)) return result;
  const BodyCoefficientLayout& layout = BodyLayout(body);
  const long double length = layout.subIntervalDays;
  const long double t0 = state.record[0];
  long long s = static_cast<long long>((tdbJD - t0) / length - 1e-10L);
  if (s < 0) s = 0;
  if (s >= layout.subIntervalCount) s = layout.subIntervalCount - 1;
  const long double ts = t0 + s * length;
  const long double tau = 2 * (tdbJD - ts) / length - 1;
  const int n = layout.coefficientCount;
  const double* block = state.record.data() + layout.firstElement + 3 * n * s;
  const ChebyshevValue x = ChebyshevSeries(block, n, tau);
  const ChebyshevValue y = ChebyshevSeries(block + n, n, tau);
  const ChebyshevValue z = ChebyshevSeries(block + 2 * n, n, tau);
  const long double scale = 2 / length;  // d tau / dt
  result.position = {x.value, y.value, z.value};
  result.velocity = {scale * x.derivative, scale * y.derivative, scale * z.derivative};
  return result;
}

BodyState EarthBarycentric(EphemerisState& state, long double tdbJD) {
  const BodyState moon = EphemerisBody(state, kBodyMoon, tdbJD);
  if (!state.ephemerisRecordOk) return {};
  const BodyState barycentre = EphemerisBody(state, kBodyEarth, tdbJD);
  if (!state.ephemerisRecordOk) return {};
  return {barycentre.position - kMoonMassShare * moon.position,
          barycentre.velocity - kMoonMassShare * moon.velocity};
}

bool EarthVelocityForAberration(EphemerisState& state, long double utcJD) {
  const long double tdb = TTToTDB(UtcToTT(utcJD).jd);
  const BodyState earth = EarthBarycentric(state, tdb);
  if (state.ephemerisRecordOk) state.earthVelocity = earth.velocity / 86400;
  return state.ephemerisRecordOk;
}

}  // namespace zen
