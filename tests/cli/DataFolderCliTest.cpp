// The commands that read data files find them as the program does: in --data-folder, the current folder,
// $ZENIVARD_DATA, the user's data folder, the installed one, then data/; a file found nowhere is said on stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/TestPaths.h"

namespace zen {
namespace {

// Stars in the listing: the sum of the counts of its "количество звёзд" lines.
int ListedStars(const std::string& out) {
  static const std::regex count(R"((\d+)  количество звёзд  орбит)");
  int total = 0;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), count); it != std::sregex_iterator(); ++it)
    total += std::stoi((*it)[1].str());
  return total;
}

class DataFolderCli : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"onlybrs.dat", "linemaps.txt"})
      if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
    here = std::filesystem::current_path();
  }
  void TearDown() override {
    if (!here.empty()) std::filesystem::current_path(here);
  }
  std::filesystem::path here;
};

TEST_F(DataFolderCli, LimbAndGlobeFromTheDataFolderItsParentAndElsewhere) {
  test::TempDir empty;
  const std::string elements = test::DataFile("visual.tle");
  struct Case {
    std::string folder;
    bool found;
  };
  for (const Case& c : {Case{test::SourceDir() + "/data", true}, Case{test::SourceDir(), true},
                        Case{empty.Path(), false}}) {
    std::filesystem::current_path(c.folder);
    const test::CliResult limb = test::RunCli({"limb", elements, "25544", "2018-01-10T18:00"});
    ASSERT_EQ(limb.status, 0) << limb.err;
    const test::CliResult globe =
        test::RunCli({"globe", "2018-01-10T18:00", "--out", empty.Path() + "/globe.png"});
    ASSERT_EQ(globe.status, 0) << globe.err;
    if (c.found) {
      EXPECT_GT(ListedStars(limb.out), 0) << c.folder;
      EXPECT_EQ(limb.err.find("onlybrs.dat"), std::string::npos) << limb.err;
      EXPECT_EQ(globe.err.find("without land"), std::string::npos) << globe.err;
    } else {
      EXPECT_EQ(ListedStars(limb.out), 0);
      EXPECT_NE(limb.err.find("onlybrs.dat"), std::string::npos) << limb.err;
      EXPECT_NE(globe.err.find("linemaps.txt"), std::string::npos) << globe.err;
    }
  }
}

// The site list is a data file like the others: --data-folder, then the current folder, then $ZENIVARD_DATA...
// each --site NUMBER is read from the first folder holding statfirs.txt; element files named alone are found the
// same way.
TEST_F(DataFolderCli, SiteListAndElementFileFromTheFirstFolderHoldingThem) {
  test::TempDir given, env, current;
  // Site 1 of each file at its own place.
  given.Write("statfirs.txt", "i sites\r\nzGiven           1 10.00000 20.00000 100.0 1 0 0\r\n");
  env.Write("statfirs.txt", "i sites\r\nzEnv             1 -30.00000 120.00000 200.0 8 0 0\r\n");
  std::filesystem::copy_file(test::DataFile("visual.tle"), env.Path() + "/visual.tle");
  std::filesystem::current_path(current.Path());
  ::setenv("ZENIVARD_DATA", env.Path().c_str(), 1);
  const auto latitude = [](const test::CliResult& r) {
    const std::size_t at = r.out.find("\nsite ");
    return at == std::string::npos ? std::string() : r.out.substr(at + 6, r.out.find(' ', at + 6) - at - 6);
  };
  const test::CliResult fromGiven = test::RunCli({"frames", "2018-01-10", "--site", "1", "--data-folder", given.Path()});
  const test::CliResult fromEnv = test::RunCli({"frames", "2018-01-10", "--site", "1"});
  // The element file by its name alone, from $ZENIVARD_DATA.
  const test::CliResult elements = test::RunCli({"elements", "visual.tle"});
  ::unsetenv("ZENIVARD_DATA");
  ASSERT_EQ(fromGiven.status, 0) << fromGiven.err;
  ASSERT_EQ(fromEnv.status, 0) << fromEnv.err;
  EXPECT_EQ(latitude(fromGiven), "10.000000000");
  EXPECT_EQ(latitude(fromEnv), "-30.000000000");
  ASSERT_EQ(elements.status, 0) << elements.err;
  EXPECT_NE(elements.out.find("count 380"), std::string::npos) << elements.out.substr(0, 100);
  // Without the folders the number is not in the list.
  const test::CliResult nowhere = test::RunCli({"frames", "2018-01-10", "--site", "1"});
  EXPECT_EQ(nowhere.status, 2);
}

// --geodetic LAT,LON,HEIGHT gives what the same place read from a site file gives, in every command with --site;
// the reports name it "пункт наблюдателя".
TEST_F(DataFolderCli, GeodeticPointLooksAsTheSameSiteFromAFile) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl"))) GTEST_SKIP() << "no planetary ephemeris in data/";
  test::TempDir dir;
  const std::string sites = dir.Write("place.txt", "i own place\r\nzOwn place       7 59.77190 30.32610 75.0 2 0 0\r\n");
  const std::string tle = test::DataFile("visual.tle"), data = test::DataFile("");
  const std::string point = "59.77190,30.32610,75.0";
  struct Case {
    std::vector<std::string> args;
  };
  for (const Case& c : {Case{{"look", tle, "25544", "2018-01-21T06:00", "--format", "csv"}},
                        Case{{"look", tle, "25544", "2018-01-20T16:03:00"}},
                        Case{{"tonight", tle, "--night", "2018-01-20", "--format", "csv"}},
                        Case{{"passes", tle, "25544", "--start", "2018-01-20", "--days", "1", "--format", "csv"}},
                        Case{{"bodies", "2018-01-20T18:00"}},
                        Case{{"frames", "2018-01-20T18:00"}},
                        Case{{"star-apparent", "--ra", "279.234735", "--dec", "38.783689", "--pmra", "0.201",
                              "--pmdec", "0.287", "2018-01-20T18:00"}},
                        Case{{"track", tle, "25544", "--dry-run", "--moment", "2018-01-10T23:52:50", "--duration",
                              "5"}}}) {
    std::vector<std::string> fromFile = c.args, fromPoint = c.args;
    fromFile.insert(fromFile.end(), {"--sites", sites, "--site", "7", "--data-folder", data});
    fromPoint.insert(fromPoint.end(), {"--geodetic", point, "--data-folder", data});
    const test::CliResult a = test::RunCli(fromFile), b = test::RunCli(fromPoint);
    ASSERT_EQ(a.status, 0) << c.args[0] << ": " << a.err;
    ASSERT_EQ(b.status, 0) << c.args[0] << ": " << b.err;
    EXPECT_GT(a.out.size(), 20u) << c.args[0];
    std::string named = a.out;
    // The file's name is held in its 14 columns.
    const std::string fileName = "Own place     ";
    for (std::size_t at = named.find(fileName); at != std::string::npos; at = named.find(fileName, at))
      named.replace(at, fileName.size(), "пункт наблюдателя");
    // star-apparent names the site with its number: 7 from the file, 0 for a point.
    if (c.args[0] == "star-apparent") named.replace(named.find("site 7 "), 7, "site 0 ");
    EXPECT_EQ(named, b.out) << c.args[0];
  }
  // The sites-and-designations bands: the site of the data folder's list and the point see the same minutes.
  dir.Write("statfirs.txt", "i own place\r\nzOwn place       7 59.77190 30.32610 75.0 2 0 0\r\n");
  ::setenv("ZENIVARD_DATA", data.c_str(), 1);
  const std::vector<std::string> bands = {"sites-diagram", tle, "--satellites", "25544,20580", "--moment",
                                          "2018-01-10T18:00", "--data-folder", dir.Path(), "--out"};
  std::vector<std::string> bySite = bands, byPoint = bands;
  bySite.insert(bySite.end(), {dir.Path() + "/site.png", "--site", "7"});
  byPoint.insert(byPoint.end(), {dir.Path() + "/point.png", "--geodetic", point});
  const test::CliResult site = test::RunCli(bySite), place = test::RunCli(byPoint);
  ::unsetenv("ZENIVARD_DATA");
  ASSERT_EQ(site.status, 0) << site.err;
  ASSERT_EQ(place.status, 0) << place.err;
  const auto points = [](const std::string& out) {
    const std::size_t at = out.find(" points ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_EQ(points(site.out), points(place.out));
  EXPECT_NE(place.out.find("site " + point + " points"), std::string::npos) << place.out;

  const test::CliResult passes =
      test::RunCli({"passes", tle, "25544", "--start", "2018-01-20", "--days", "1", "--geodetic", point});
  EXPECT_NE(passes.out.find("пункт наблюдателя"), std::string::npos);
  const test::CliResult both = test::RunCli({"look", tle, "25544", "2018-01-21", "--site", "1", "--geodetic", point});
  EXPECT_EQ(both.status, 2);
  const test::CliResult bad = test::RunCli({"look", tle, "25544", "2018-01-21", "--geodetic", "95,30,0"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("latitude"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace zen
