// zenivard-cli globe and sites-diagram: pictures written, the satellites and the pick reported, bad input refused.
#include <gtest/gtest.h>

#include "support/TestPaths.h"

namespace zen {
namespace {

bool HaveData() {
  return test::FileReadable(test::DataFile("EphemAll.jpl")) && test::FileReadable(test::DataFile("linemaps.txt"));
}

TEST(GlobeCli, RendersWithSatellitesAndPick) {
  if (!HaveData()) GTEST_SKIP() << "data/EphemAll.jpl or data/linemaps.txt is missing (run scripts/build-data.sh)";
  test::TempDir dir;
  const std::string out = dir.Path() + "/globe.png";
  const test::CliResult r =
      test::RunCli({"globe", "2018-01-10T18:00", "--elements", test::DataFile("visual.tle"), "--satellites",
                    "ISS (ZARYA),#2", "--pick", "55.7,37.5", "--size", "800x600", "--data-folder",
                    test::SourceDir() + "/data", "--out", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(test::FileReadable(out));
  EXPECT_NE(r.out.find("satellites 2\n1 \"ISS (ZARYA)\" "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n2 \"HST\" "), std::string::npos) << r.out;
  // Moscow at 21 h local time in January is in the dark; the pick lands on the nearest site mark.
  EXPECT_NE(r.out.find("day   ночь  \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("pick "), std::string::npos) << r.out;
}

TEST(GlobeCli, BadInputIsRefused) {
  test::TempDir dir;
  const std::string out = dir.Path() + "/g.png";
  const std::string elements = test::DataFile("visual.tle");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"globe", "2018-01-10T18:00"}, "--out"},
      {{"globe", "2018-01-10T18:00", "--satellites", "#1", "--out", out}, "--elements"},
      {{"globe", "2018-01-10T18:00", "--elements", elements, "--satellites", "#1,#2,#3,#4,#5,#6,#7,#8,#9", "--out", out},
       "more than 8"},
      {{"globe", "2018-01-10T18:00", "--elements", elements, "--satellites", "NO SUCH", "--out", out}, "NO SUCH"},
      {{"globe", "2018-01-10T18:00", "--pick", "95,10", "--out", out}, "95,10"},
      {{"globe", "2018-01-10T18:00", "--size", "80x60", "--out", out}, "width"},
      {{"sites-diagram", elements, "--satellites", "#1", "--moment", "2018-01-10", "--out", out}, "--site"},
      {{"sites-diagram", elements, "--satellites", "#1", "--moment", "2018-01-10", "--site", "99999", "--out", out},
       "99999"},
  };
  for (const Case& c : cases) {
    const test::CliResult r = test::RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.args.back() << ' ' << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') >= 1, true);
  }
}

TEST(SitesDiagramCli, BandsOfTwoSites) {
  if (!HaveData()) GTEST_SKIP() << "data/EphemAll.jpl or data/linemaps.txt is missing (run scripts/build-data.sh)";
  test::TempDir dir;
  const std::string out = dir.Path() + "/bands.png";
  const test::CliResult r = test::RunCli({"sites-diagram", test::DataFile("visual.tle"), "--satellites", "ISS (ZARYA),HST",
                                          "--moment", "2018-01-10T18:00", "--site", "1", "--site", "2",
                                          "--data-folder", test::SourceDir() + "/data", "--out", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("band 1 site 1 points "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("band 2 site 2 points "), std::string::npos) << r.out;
  EXPECT_TRUE(test::FileReadable(out));
}

}  // namespace
}  // namespace zen
