// The ephemeris reader: record and sub-interval arithmetic on a fixture the tests write, refusal of short and
// damaged files, the one-record cache, and the DE200 file itself against published DE200 values and ERFA.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <limits>
#include <filesystem>

#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"
#include "solarsystem/EphemerisFixture.h"
#include "time/TimeScales.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

using test::FixtureBytes;
using test::FixtureCode;
using test::kFixtureStart;

// A state that finds the files of one folder only (the working folder, build/, holds no ephemeris file).
EphemerisState StateFor(const test::TempDir& dir) {
  EphemerisState state;
  state.dataFolders = {dir.Path()};
  return state;
}

TEST(EphemerisFile, OpensFixtureAndKeepsItsSpan) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(3));
  EphemerisState state = StateFor(dir);
  ASSERT_TRUE(OpenEphemeris(state)) << state.message;
  EXPECT_TRUE(state.ephemerisAvailable);
  EXPECT_FALSE(state.ephemerisRecordOk);
  EXPECT_EQ(state.fileName, dir.Path() + "/EphemAll.jpl");
  EXPECT_EQ(state.startDate, kFixtureStart);
  EXPECT_EQ(state.endDate, kFixtureStart + 96);
  EXPECT_EQ(state.lastRecord, 2);
  EXPECT_EQ(state.recordInMemory, -1);
}

// Which record and sub-interval answered, and with which tau: read back from the fixture's codes.
struct ArithmeticCase {
  const char* what;
  int body;
  long double offset;  // days after the first record's start
  int record;
  int subInterval;
  long double tau;
};

TEST(EphemerisFile, RecordAndSubIntervalArithmetic) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(3));
  EphemerisState state = StateFor(dir);
  const ArithmeticCase cases[] = {
      {"first moment of the file", 1, 0, 0, 0, -1},
      {"Mercury 8 days in: end of sub-interval 0", 1, 8, 0, 0, 1},
      {"Mercury 10 days in", 1, 10, 0, 1, -0.5L},
      {"Mercury 30 days in", 1, 30, 0, 3, 0.5L},
      {"Venus: one sub-interval per record", 2, 16, 0, 0, 0},
      {"barycentre on its 16-day boundary", 3, 16, 0, 0, 1},
      {"barycentre just past the boundary", 3, 20, 0, 1, -0.5L},
      {"Moon on its 4-day boundary", 10, 4, 0, 0, 1},
      {"Moon 4.5 days in", 10, 4.5L, 0, 1, -0.75L},
      {"record boundary takes the later record", 1, 32, 1, 0, -1},
      {"Sun in the middle record", 11, 40, 1, 0, -0.5L},
      {"end date: Mercury's last sub-interval, tau = +1", 1, 96, 2, 3, 1},
      {"end date: the Moon's last sub-interval", 10, 96, 2, 7, 1},
      {"end date: the Sun", 11, 96, 2, 0, 1},
  };
  for (const ArithmeticCase& c : cases) {
    SCOPED_TRACE(c.what);
    const long double jd = kFixtureStart + c.offset;
    const BodyState s = EphemerisBody(state, c.body, jd);
    ASSERT_TRUE(state.ephemerisRecordOk);
    EXPECT_EQ(state.recordInMemory, c.record);
    const long double length = BodyLayout(c.body).subIntervalDays;
    // Codes and tau are small binary fractions: exact in extended arithmetic, so the comparison can be tight.
    EXPECT_NEAR(static_cast<double>(s.position.x), FixtureCode(c.record, c.body, c.subInterval, 0) + c.tau, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.position.y), FixtureCode(c.record, c.body, c.subInterval, 1) + 2 * c.tau, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.position.z), FixtureCode(c.record, c.body, c.subInterval, 2) + 3 * c.tau, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.velocity.x), static_cast<double>(2 / length), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.velocity.z), static_cast<double>(3 * 2 / length), 1e-12);
  }
}

TEST(EphemerisFile, OutsideTheSpanThereAreNoBodies) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(3));
  EphemerisState state = StateFor(dir);
  const long double end = kFixtureStart + 96;
  const long double moments[] = {end + 1.0L / 86400, std::nextafter(end, 1e9L), kFixtureStart - 1.0L / 86400,
                                 std::nextafter(kFixtureStart, 0.0L), std::nanl("")};
  for (long double jd : moments) {
    EphemerisBody(state, 1, jd);
    EXPECT_FALSE(state.ephemerisRecordOk) << static_cast<double>(jd);
    // Only that request fails: the next moment inside is answered.
    EphemerisBody(state, 1, end);
    EXPECT_TRUE(state.ephemerisRecordOk);
  }
}

TEST(EphemerisFile, BadBodyNumberIsNoAnswer) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(1));
  EphemerisState state = StateFor(dir);
  for (int body : {0, 12, -1}) {
    EphemerisBody(state, body, kFixtureStart + 1);
    EXPECT_FALSE(state.ephemerisRecordOk) << body;
  }
}

TEST(EphemerisFile, EarthIsBarycentreLessTheMoonsShare) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(2));
  EphemerisState state = StateFor(dir);
  const long double jd = kFixtureStart + 33;  // record 1; barycentre sub-interval 0, Moon sub-interval 0
  const BodyState barycentre = EphemerisBody(state, 3, jd);
  const BodyState moon = EphemerisBody(state, 10, jd);
  const BodyState earth = EarthBarycentric(state, jd);
  ASSERT_TRUE(state.ephemerisRecordOk);
  // Body 3 is the barycentre itself, straight from its series.
  EXPECT_NEAR(static_cast<double>(barycentre.position.x), FixtureCode(1, 3, 0, 0) + (2 * 1.0 / 16 - 1), 1e-9);
  // The Moon's share of the Earth-Moon mass, 1/(1 + 81.300587) with DE200's mass ratio, as the file's users take
  // it: 0.01215058143522694 (2e-10 below the quotient; 0.1 m in the Earth's place). Exact sums of the fixture's
  // binary fractions: 1e-9 km only absorbs rounding.
  const long double share = 0.01215058143522694L;
  EXPECT_NEAR(static_cast<double>(earth.position.y),
              static_cast<double>(barycentre.position.y - share * moon.position.y), 1e-9);
  EXPECT_NEAR(static_cast<double>(earth.velocity.z),
              static_cast<double>(barycentre.velocity.z - share * moon.velocity.z), 1e-12);
}

TEST(EphemerisFile, OneRecordInMemory) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes(3));
  EphemerisState state = StateFor(dir);
  for (int body = 1; body <= kBodyCount; ++body) EphemerisBody(state, body, kFixtureStart + 5 + body);
  EXPECT_EQ(state.recordReads, 1);
  EphemerisBody(state, 1, kFixtureStart + 40);
  EphemerisBody(state, 11, kFixtureStart + 41);
  EXPECT_EQ(state.recordReads, 2);
  EphemerisBody(state, 1, kFixtureStart + 3);
  EXPECT_EQ(state.recordReads, 3);
}

TEST(EphemerisFile, NamesAreTriedInOrder) {
  test::TempDir dir;
  dir.Write("Ephem11.jpl", FixtureBytes(1));
  EphemerisState state = StateFor(dir);
  ASSERT_TRUE(OpenEphemeris(state));
  EXPECT_EQ(std::filesystem::path(state.fileName).filename(), "Ephem11.jpl");
  dir.Write("EphemAll.jpl", FixtureBytes(2));
  ASSERT_TRUE(OpenEphemeris(state));
  EXPECT_EQ(std::filesystem::path(state.fileName).filename(), "EphemAll.jpl");
  dir.Write("EphTheoL.dat", FixtureBytes(3));
  ASSERT_TRUE(OpenEphemeris(state));
  EXPECT_EQ(std::filesystem::path(state.fileName).filename(), "EphTheoL.dat");
  EXPECT_EQ(state.lastRecord, 2);
}

TEST(EphemerisFile, MissingFileIsSearchedAgainOnEveryRequest) {
  test::TempDir dir;
  EphemerisState state = StateFor(dir);
  EXPECT_FALSE(OpenEphemeris(state));
  EphemerisBody(state, 11, kFixtureStart);
  EXPECT_FALSE(state.ephemerisRecordOk);
  EXPECT_FALSE(state.ephemerisAvailable);
  dir.Write("EphemAll.jpl", FixtureBytes(1));
  EphemerisBody(state, 11, kFixtureStart);
  EXPECT_TRUE(state.ephemerisRecordOk);
}

// A short or damaged file counts as no file, with a reason, and the search goes on to the next name.
struct DamagedCase {
  const char* what;
  std::string bytes;
};

TEST(EphemerisFile, ShortOrDamagedFileIsNoFile) {
  const long double s = kFixtureStart;
  const DamagedCase cases[] = {
      {"empty file", ""},
      {"one byte short", FixtureBytes(2).substr(0, 2 * kEphemerisRecordBytes - 1)},
      {"half a record more", FixtureBytes(2) + std::string(kEphemerisRecordBytes / 2, '\0')},
      {"last record 31 days on", FixtureBytes({static_cast<double>(s), static_cast<double>(s + 31)})},
      {"dates not a Julian date", FixtureBytes({std::nan(""), std::nan("")})},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    dir.Write("EphTheoL.dat", c.bytes);
    EphemerisState state = StateFor(dir);
    EXPECT_FALSE(OpenEphemeris(state));
    EXPECT_FALSE(state.ephemerisAvailable);
    EXPECT_NE(state.message.find("EphTheoL.dat"), std::string::npos) << state.message;
    EphemerisBody(state, 1, s + 1);
    EXPECT_FALSE(state.ephemerisRecordOk);
    // A sound file under a later name is used instead.
    dir.Write("Ephem11.jpl", FixtureBytes(1));
    EXPECT_TRUE(OpenEphemeris(state));
    EXPECT_EQ(std::filesystem::path(state.fileName).filename(), "Ephem11.jpl");
  }
}

TEST(EphemerisFile, RecordOutOfPlaceInsideTheFileIsRefused) {
  // First and last records are where they should be, the middle one claims another date: the span check passes,
  // the record check at load time must not hand out the wrong coefficients.
  const long double s = kFixtureStart;
  test::TempDir dir;
  dir.Write("EphemAll.jpl", FixtureBytes({static_cast<double>(s), static_cast<double>(s + 100),
                                          static_cast<double>(s + 64)}));
  EphemerisState state = StateFor(dir);
  ASSERT_TRUE(OpenEphemeris(state));
  EphemerisBody(state, 1, s + 40);
  EXPECT_FALSE(state.ephemerisRecordOk);
  EXPECT_FALSE(state.message.empty());
  EphemerisBody(state, 1, s + 70);
  EXPECT_TRUE(state.ephemerisRecordOk);
}

TEST(ChebyshevSeries, AgreesWithTrigonometricForm) {
  // T_k(cos t) = cos(k t) and dT_k/dtau = k sin(k t)/sin t: an independent form of the recurrences.
  double c[kMaxChebyshevCoefficients];
  for (int k = 0; k < kMaxChebyshevCoefficients; ++k) c[k] = 1.0 / (k + 1);
  for (long double tau : {-0.999L, -0.6L, -0.1L, 0.3L, 0.77L, 0.999L}) {
    for (int n : {1, 2, 6, 12, 15, 16}) {
      const long double t = std::acos(tau);
      long double value = 0, derivative = 0;
      for (int k = 0; k < n; ++k) {
        value += c[k] * std::cos(k * t);
        derivative += c[k] * k * std::sin(k * t) / std::sin(t);
      }
      const ChebyshevValue series = ChebyshevSeries(c, n, tau);
      // Sixteen terms of size <= 16 in extended arithmetic: 1e-12 is far above rounding and far below any slip.
      EXPECT_NEAR(static_cast<double>(series.value), static_cast<double>(value), 1e-12) << n << " " << (double)tau;
      EXPECT_NEAR(static_cast<double>(series.derivative), static_cast<double>(derivative), 1e-10);
    }
  }
}

// --- The DE200 file built during set-up ---

class De200File : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
    state.dataFolders = {test::SourceDir() + "/data"};
    ASSERT_TRUE(OpenEphemeris(state)) << state.message;
  }
  EphemerisState state;
};

TEST_F(De200File, SpanIsDe200s) {
  // Debian's DE200 table: 1143 records from TDB JD 2436912.5 to 2473488.5.
  EXPECT_EQ(state.startDate, 2436912.5L);
  EXPECT_EQ(state.endDate, 2473488.5L);
  EXPECT_EQ(state.lastRecord, 1142);
}

TEST_F(De200File, PublishedValuesAtJ2000) {
  // DE200 at JD 2451545.0 TDB, km, J2000.0: the values are given to 0.01 km, and the DE200 Earth-Moon mass ratio
  // and its rounding differ by a few metres between sources; 0.02 km covers both.
  const BodyState earth = EarthBarycentric(state, 2451545.0L);
  ASSERT_TRUE(state.ephemerisRecordOk);
  EXPECT_NEAR(static_cast<double>(earth.position.x), -27567043.06, 0.02);
  EXPECT_NEAR(static_cast<double>(earth.position.y), 132362135.97, 0.02);
  EXPECT_NEAR(static_cast<double>(earth.position.z), 57418939.29, 0.02);
  const BodyState moon = EphemerisBody(state, 10, 2451545.0L);
  ASSERT_TRUE(state.ephemerisRecordOk);
  EXPECT_NEAR(static_cast<double>(moon.position.x), -291608.34, 0.02);
  EXPECT_NEAR(static_cast<double>(moon.position.y), -266716.88, 0.02);
  EXPECT_NEAR(static_cast<double>(moon.position.z), -76102.53, 0.02);
}

TEST_F(De200File, SeriesAreContinuousAcrossBoundaries) {
  // Adjacent Chebyshev blocks of a JPL ephemeris are fitted to meet at their ends: positions to well under a metre,
  // velocities to about a millimetre per second. A wrong sub-interval or tau at a boundary breaks this by
  // thousands of kilometres.
  for (long double boundary : {2451536.5L, 2451536.5L + 4, 2451536.5L + 8, 2451536.5L + 16, 2451568.5L}) {
    for (int body : {1, 3, 10, 11}) {
      const long double eps = 1e-7L;  // 8.6 ms: Mercury moves 0.5 km in that time, the Moon 9 m
      const BodyState before = EphemerisBody(state, body, boundary - eps);
      const BodyState after = EphemerisBody(state, body, boundary + eps);
      const BodyState at = EphemerisBody(state, body, boundary);
      ASSERT_TRUE(state.ephemerisRecordOk);
      const Vec3 predicted = before.position + (2 * eps) * before.velocity;
      EXPECT_LT(static_cast<double>(VecNorm(after.position - predicted)), 0.01) << body << " " << (double)boundary;
      EXPECT_LT(static_cast<double>(VecNorm(at.position - (before.position + eps * before.velocity))), 0.01);
    }
  }
}

TEST_F(De200File, EarthAgreesWithErfaEpv00) {
  // eraEpv00 (a simplified VSOP2000) differs from DE405 by at most 13.4 km in barycentric position and 4.9 mm/s in
  // velocity over 1900-2100 (its own documentation). DE200's frame is the mean equator and equinox of J2000.0,
  // within about 0.02" of the BCRS axes ERFA uses (some 15 km at 1 AU), and DE200 itself differs from DE405 by a
  // few km for the Earth: 40 km and 1 cm/s bound the sum (22.5 km and 4.7 mm/s are the worst seen). The barycentric
  // position itself is not compared: DE200's barycentre lies some 1000-1400 km from DE405's, which eraEpv00
  // reproduces, so the position is checked relative to the Sun of the same file.
  for (long double jd = 2437000.5L; jd < 2473400.0L; jd += 731.37L) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(static_cast<double>(jd), 0, pvh, pvb);
    const BodyState earth = EarthBarycentric(state, jd);
    ASSERT_TRUE(state.ephemerisRecordOk);
    const Vec3 erfaVelocity{pvb[1][0] * kAstronomicalUnitKm / 86400, pvb[1][1] * kAstronomicalUnitKm / 86400,
                            pvb[1][2] * kAstronomicalUnitKm / 86400};
    EXPECT_LT(static_cast<double>(VecNorm(earth.velocity / 86400 - erfaVelocity)), 1e-5) << (double)jd;
    // Heliocentric: Earth minus the Sun of the file.
    const BodyState sun = EphemerisBody(state, 11, jd);
    const Vec3 erfaHelio{pvh[0][0] * kAstronomicalUnitKm, pvh[0][1] * kAstronomicalUnitKm,
                         pvh[0][2] * kAstronomicalUnitKm};
    EXPECT_LT(static_cast<double>(VecNorm(earth.position - sun.position - erfaHelio)), 40.0) << (double)jd;
  }
}

TEST_F(De200File, MoonAgreesWithErfaMoon98) {
  // eraMoon98 (Meeus's lunar series) differs from ELP/MPP02 by at most 18.3" in direction and 31.7 km in distance
  // over 1950-2100 (its documentation); DE200 and ELP agree far better than that, so 20" and 35 km. Its argument is
  // TT; TDB - TT (under 2 ms) moves the Moon by 2 m.
  for (long double jd = 2437000.5L; jd < 2473400.0L; jd += 437.77L) {
    double pv[2][3];
    eraMoon98(static_cast<double>(jd), 0, pv);
    const BodyState moon = EphemerisBody(state, 10, jd);
    ASSERT_TRUE(state.ephemerisRecordOk);
    const Vec3 erfa{pv[0][0] * kAstronomicalUnitKm, pv[0][1] * kAstronomicalUnitKm, pv[0][2] * kAstronomicalUnitKm};
    const long double angle = std::acos(std::min(1.0L, VecCosAngle(moon.position, erfa))) * kRadToDeg * 3600;
    EXPECT_LT(static_cast<double>(angle), 20.0) << (double)jd;
    EXPECT_LT(static_cast<double>(std::fabs(VecNorm(moon.position) - VecNorm(erfa))), 35.0) << (double)jd;
  }
}

TEST_F(De200File, EarthVelocityForAberrationInKmPerSecond) {
  // At 2000-01-01 12:00 UTC the Earth moves at 30.29 km/s (near perihelion); the kept velocity is the barycentric
  // one of the TDB moment, in km/s.
  ASSERT_TRUE(EarthVelocityForAberration(state, 2451545.0L));
  EXPECT_NEAR(static_cast<double>(VecNorm(state.earthVelocity)), 30.29, 0.03);
  const BodyState earth = EarthBarycentric(state, TTToTDB(UtcToTT(2451545.0L).jd));
  EXPECT_NEAR(static_cast<double>(state.earthVelocity.x), static_cast<double>(earth.velocity.x / 86400), 1e-12);
  // Outside the span the kept velocity stays.
  const Vec3 kept = state.earthVelocity;
  EXPECT_FALSE(EarthVelocityForAberration(state, 2300000.5L));
  EXPECT_EQ(state.earthVelocity.x, kept.x);
}

// The fixture with one coefficient of record k made the given value.
std::string FixtureWithValue(int records, int k, double value) {
  std::string bytes = FixtureBytes(records);
  std::string one;
  test::AppendLittleEndian(one, value);
  bytes.replace(static_cast<std::size_t>(k) * kEphemerisRecordBytes + 8 * 300, 8, one);
  return bytes;
}

TEST(EphemerisFile, RecordsOfValuesThatAreNotFiniteAreRefused) {
  for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    test::TempDir dir;
    dir.Write("EphemAll.jpl", FixtureWithValue(3, 1, bad));
    EphemerisState state = StateFor(dir);
    ASSERT_TRUE(OpenEphemeris(state)) << state.message;
    EXPECT_TRUE(EphemerisBody(state, 1, kFixtureStart + 1).position.x > 0);
    EXPECT_TRUE(state.ephemerisRecordOk);
    // Record 1 is refused, whichever body is asked for; the records around it still answer.
    EphemerisBody(state, 11, kFixtureStart + 40);
    EXPECT_FALSE(state.ephemerisRecordOk);
    EXPECT_EQ(state.recordInMemory, -1);
    EXPECT_EQ(state.message, state.fileName + ": record 1 holds values that are not finite");
    EXPECT_EQ(EphemerisRefusalText(state, kFixtureStart + 40), "not usable in " + state.message);
    EphemerisBody(state, 11, kFixtureStart + 70);
    EXPECT_TRUE(state.ephemerisRecordOk);
    EXPECT_EQ(EphemerisRefusalText(state, kFixtureStart + 97), "outside the ephemeris span 2451536.5 to 2451632.5");
  }
}

}  // namespace
}  // namespace zen
