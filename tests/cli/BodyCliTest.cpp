// zenivard-cli ephemeris-info and body: the file found, refusals on stderr, the DE200 values at J2000.0.
#include <gtest/gtest.h>

#include <cmath>

#include "../solarsystem/EphemerisFixture.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(EphemerisInfoCli, ReportsTheFixture) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(3));
  const test::CliResult r = test::RunCli({"ephemeris-info", "--data-folder", dir.Path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "file " + dir.Path() + "/EphemAll.jpl\nfirst 2451536.500000\nlast 2451632.500000\nrecords 3\n");
}

TEST(EphemerisInfoCli, DamagedOrMissingFileIsReportedOnStderr) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(2).substr(0, 7000));
  const test::CliResult damaged = test::RunCli({"ephemeris-info", "--data-folder", dir.Path()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("EphemAll.jpl: size 7000 bytes is not a whole number of 5960-byte records"),
            std::string::npos)
      << damaged.err;
  EXPECT_NE(damaged.err.find("no planetary ephemeris file"), std::string::npos);
  test::TempDir empty;
  const test::CliResult missing = test::RunCli({"body", "sun", "2451545", "--data-folder", empty.Path()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no planetary ephemeris file"), std::string::npos);
}

TEST(BodyCli, FixtureValuesNamesAndSpan) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(1));
  // 8 days in: Mercury's sub-interval 0 at tau = +1, velocity 2/8 km/day per unit coefficient.
  const test::CliResult r = test::RunCli({"body", "Меркурий", "2451544.5", "--data-folder", dir.Path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "body 1 Меркурий\nposition 2.000000 103.000000 204.000000\nvelocity 0.250000 0.500000 0.750000\n");
  for (const char* name : {"moon", "Moon", "10", "Луна"}) {
    const test::CliResult moon = test::RunCli({"body", name, "2451537.5", "--data-folder", dir.Path()});
    EXPECT_EQ(moon.out.substr(0, 17), "body 10 Луна\n") << name;
  }
  const test::CliResult after = test::RunCli({"body", "11", "2451568.5001", "--data-folder", dir.Path()});
  EXPECT_EQ(after.status, 1);
  EXPECT_EQ(after.out, "");
  EXPECT_NE(after.err.find("outside the ephemeris span 2451536.5 to 2451568.5"), std::string::npos) << after.err;
}

TEST(BodyCli, RecordOfValuesThatAreNotFiniteIsNotUsable) {
  test::TempDir dir;
  std::string bytes = test::FixtureBytes(2);
  std::string nan;
  test::AppendLittleEndian(nan, std::nan(""));
  for (int i = 1; i < kEphemerisRecordDoubles; ++i) bytes.replace(8 * i, 8, nan);
  dir.Write("EphemAll.jpl", bytes);
  // Inside the file's span, so not "outside the span": the record is what fails.
  const test::CliResult r = test::RunCli({"body", "11", "2451540.5", "--data-folder", dir.Path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.find("outside"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not usable in " + dir.Path() + "/EphemAll.jpl: record 0 holds values that are not finite"),
            std::string::npos)
      << r.err;
  const test::CliResult shadow =
      test::RunCli({"shadow", "7000", "0", "0", "1999-12-25T00:00", "--data-folder", dir.Path()});
  EXPECT_NE(shadow.err.find("record 0 holds values that are not finite; taken as lit"), std::string::npos)
      << shadow.err;
}

TEST(BodyCli, PassesOverAnUnusableRecordFail) {
  test::TempDir dir;
  std::string bytes = test::FixtureBytes(2);
  std::string nan;
  test::AppendLittleEndian(nan, std::nan(""));
  for (int i = 1; i < kEphemerisRecordDoubles; ++i) bytes.replace(8 * i, 8, nan);
  dir.Write("EphemAll.jpl", bytes);
  // The ISS set with its epoch moved into the fixture's first record.
  const std::string tle = dir.Write("iss.tle", "ISS\n"
                                               "1 25544U 98067A   99359.00000000  .00002078  00000-0  38550-4 0  9992\n"
                                               "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\n");
  const test::CliResult r = test::RunCli({"passes", tle, "ISS", "--start", "1999-12-25", "--days", "1", "--visibility",
                                          "--data-folder", dir.Path()});
  // Lit and night everywhere would look like a result: the failure is said and the status is not 0.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("record 0 holds values that are not finite: illumination taken as lit there"),
            std::string::npos)
      << r.err;
}

TEST(BodyCli, BadInput) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"body", "12", "2451545"}, {"body", "Vulcan", "2451545"}, {"body", "sun", "x"}, {"body", "sun"}}) {
    const test::CliResult r = test::RunCli(args);
    EXPECT_EQ(r.status, 2) << args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
}

TEST(BodyCli, De200MoonAtJ2000) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
  const test::CliResult r =
      test::RunCli({"body", "moon", "2451545.0", "--data-folder", test::SourceDir() + "/data"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Published DE200 geocentric Moon at JD 2451545.0 TDB: (-291608.34, -266716.88, -76102.53) km.
  EXPECT_EQ(r.out.substr(0, r.out.find("velocity")),
            "body 10 Луна\nposition -291608.340676 -266716.878322 -76102.533464\n");
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(BodiesCli, OneLinePerBodyThenTheSunState) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
  const std::string data = test::SourceDir() + "/data";
  // Near Moscow during the total lunar eclipse of 2018-07-27 (greatest 20:22 UTC): the Moon low in the south-east,
  // eclipsed (state 2), full; the Sun 13 degrees down: night.
  const test::CliResult r =
      test::RunCli({"bodies", "2018-07-27T20:22", "--geodetic", "55.7,36.8,200", "--data-folder", data});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 11u) << r.out;
  const char* numbers[] = {"1 ", "2 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10 ", "11 "};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].rfind(numbers[i], 0), 0u) << lines[i];
  EXPECT_EQ(lines[8].substr(0, 12), "10 Луна ");
  EXPECT_EQ(lines[8].substr(lines[8].size() - 15), " 1.000 99.000 2");
  EXPECT_EQ(lines[9].rfind("11 Солнце ", 0), 0u);
  EXPECT_EQ(lines[10].rfind("sun-state N -1", 0), 0u) << lines[10];
  // Without refraction the elevations drop (by 0.6165 below the horizon).
  const test::CliResult off = test::RunCli({"bodies", "2018-07-27T20:22", "--geodetic", "55.7,36.8,200",
                                            "--refraction", "off", "--data-folder", data});
  ASSERT_EQ(off.status, 0);
  EXPECT_NE(off.out, r.out);
}

TEST(BodiesCli, NoBodiesOutsideTheSpan) {
  test::TempDir dir;
  dir.Write("EphemAll.jpl", test::FixtureBytes(1));
  const test::CliResult r = test::RunCli({"bodies", "1900-01-01", "--data-folder", dir.Path()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "sun-state N\n");
  EXPECT_NE(r.err.find("outside the ephemeris span"), std::string::npos);
  const test::CliResult bad = test::RunCli({"bodies", "2000-01-01", "--refraction", "maybe"});
  EXPECT_EQ(bad.status, 2);
  const test::CliResult both = test::RunCli({"bodies", "2000-01-01", "--site", "1872", "--geodetic", "1,2,3"});
  EXPECT_EQ(both.status, 2);
}

TEST(ShadowCli, StatesAndMissingFile) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh to build it from DE200";
  const std::string data = test::SourceDir() + "/data";
  // At the June solstice of 2000, 12:00 UTC, the Sun is near RA 6 h, Dec +23.4 (true of date): a point 7000 km
  // on the far side, (0, -6420, -2780) km, is in shadow; the same on the sunward side is lit.
  const test::CliResult behind = test::RunCli({"shadow", "0", "-6420", "-2780", "2000-06-21T12:00", "--data-folder", data});
  EXPECT_EQ(behind.out, "shadow 2\n") << behind.err;
  const test::CliResult front = test::RunCli({"shadow", "0", "6420", "2780", "2000-06-21T12:00", "--data-folder", data});
  EXPECT_EQ(front.out, "shadow 0\n");
  test::TempDir empty;
  const test::CliResult none = test::RunCli({"shadow", "0", "-6420", "-2780", "2000-06-21T12:00", "--data-folder", empty.Path()});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "shadow 0\n");
  EXPECT_NE(none.err.find("no planetary ephemeris file"), std::string::npos);
  EXPECT_EQ(test::RunCli({"shadow", "1", "2", "MOMENT"}).status, 2);
}

}  // namespace
}  // namespace zen
