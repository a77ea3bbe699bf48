// zenivard-cli ephemeris-info and body: the file found, refusals on stderr, the DE200 values at J2000.0.
#include <gtest/gtest.h>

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
