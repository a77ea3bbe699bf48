// The commands that read data files find them as the window does: in the current folder first, then in data/;
// a file found nowhere is said on stderr.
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

}  // namespace
}  // namespace zen
