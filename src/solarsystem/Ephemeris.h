// The planetary ephemeris file: records of Chebyshev coefficients in the DE200 layout, one record in memory.
//
// The file is a sequence of 5960-byte records of 745 little-endian doubles, no header: element 0 is the TDB Julian
// date at which the record begins, elements 1-744 the coefficients of the eleven bodies (BodyLayout). Every record
// covers 32 days and record k begins 32 k days after record 0. Positions are barycentric km in the mean equator and
// equinox of J2000.0, except the Moon, which is geocentric.
#pragma once

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "frames/Vector.h"

namespace zen {

inline constexpr int kEphemerisRecordDoubles = 745;
inline constexpr int kEphemerisRecordBytes = kEphemerisRecordDoubles * 8;
inline constexpr long double kEphemerisRecordDays = 32;
// Largest number of Chebyshev coefficients per component the evaluation supports.
inline constexpr int kMaxChebyshevCoefficients = 16;
// Earth-Moon barycentre to Earth: the Moon's share, 1/(1 + 81.300587).
inline constexpr long double kMoonMassShare = 0.01215058143522694L;

// File names tried in this order.
inline constexpr std::array<const char*, 3> kEphemerisFileNames{"EphTheoL.dat", "EphemAll.jpl", "Ephem11.jpl"};

// The ephemeris reader's state: the open file, its span, the record in memory and the Earth's velocity kept for
// aberration.
struct EphemerisState {
  // Folders searched, in order, for a name that does not open as given (relative to the working folder).
  std::vector<std::string> dataFolders;

  bool ephemerisAvailable = false;  // a usable file is open
  bool ephemerisRecordOk = false;   // the last request was answered
  std::string fileName;             // the path that opened
  std::ifstream file;
  long double startDate = 0;        // TDB JD of record 0
  long double endDate = 0;          // TDB JD at which the last record ends
  long long lastRecord = -1;        // index of the last record
  long long recordInMemory = -1;    // index of the record held, -1 for none
  std::array<double, kEphemerisRecordDoubles> record{};
  Vec3 earthVelocity;               // Earth's barycentric velocity for aberration, km/s, J2000.0 axes
  // Why the last file found was refused or why the last read failed; empty when all went well.
  std::string message;
  // Records read from the file so far (the one-record cache is tested with it).
  long long recordReads = 0;
};

// One body's position and velocity.
struct BodyState {
  Vec3 position;  // km
  Vec3 velocity;  // km/day
};

// OpenEphemeris: finds and opens the ephemeris file.
//   state: its dataFolders are searched after the working folder; everything else is reset.
// Tries kEphemerisFileNames in order, each first as given and then (unless the file exists but may not be read)
// in each data folder; the first that opens is checked: its size must be a whole number of records, at least one,
// its first date finite and its last record must begin 32 days times its index after the first. A file that fails
// the check counts as absent (state.message says why) and the search goes on with the next name. On success sets
// ephemerisAvailable, startDate, endDate = start of the last record + 32 days, lastRecord; no record in memory.
// Returns ephemerisAvailable.
bool OpenEphemeris(EphemerisState& state);

// LoadEphemerisRecord: makes the record that covers a moment current.
//   tdbJD: TDB Julian date.
// Opens the file first when none has been found yet (a missing file is searched for on every request). Sets and
// returns ephemerisRecordOk: false without a file, outside [startDate, endDate], or when the record cannot be read
// or does not begin where it should or holds a value that is not finite (the record in memory is then dropped;
// state.message says which). The end date belongs to the last record.
bool LoadEphemerisRecord(EphemerisState& state, long double tdbJD);

// Why the last request at tdbJD got no answer, for a message: "outside the ephemeris span START to END" for a
// moment beyond the file, otherwise "not usable in " and the reader's message (a record that cannot be read, does
// not begin where it should or holds values that are not finite).
std::string EphemerisRefusalText(const EphemerisState& state, long double tdbJD);

// EphemerisBody: position and velocity of a body from the Chebyshev series of the record covering the moment.
//   body: 1-11 (3 the Earth-Moon barycentre, 10 the Moon relative to the Earth's centre); tdbJD: TDB Julian date.
// Returns km and km/day, J2000.0 axes; valid only while state.ephemerisRecordOk (false also for a bad body number).
// A moment on the boundary of two sub-intervals uses the earlier one (tau = +1).
BodyState EphemerisBody(EphemerisState& state, int body, long double tdbJD);

// EarthBarycentric: the Earth's barycentric position (km) and velocity (km/day) at a TDB moment, J2000.0 axes,
// from the Earth-Moon barycentre less kMoonMassShare times the geocentric Moon; valid only while ephemerisRecordOk.
BodyState EarthBarycentric(EphemerisState& state, long double tdbJD);

// EarthVelocityForAberration: at a UTC moment, keeps the Earth's barycentric velocity in km/s in
// state.earthVelocity when the ephemeris answers (otherwise the kept velocity stays as it was). Returns
// ephemerisRecordOk.
bool EarthVelocityForAberration(EphemerisState& state, long double utcJD);

// Chebyshev series sum_k c_k T_k(tau) and its derivative with respect to tau, sum_k k c_k U_{k-1}(tau), for
// n <= kMaxChebyshevCoefficients coefficients.
struct ChebyshevValue {
  long double value = 0;
  long double derivative = 0;
};
ChebyshevValue ChebyshevSeries(const double* coefficients, int n, long double tau);

}  // namespace zen
