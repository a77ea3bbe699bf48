// The configuration file's folder list and the data-file search, on folders made by each test.
#include "shell/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPaths.h"

namespace zen {
namespace {

using Folders = std::vector<std::string>;

TEST(IniDataFolders, FirstLineRules) {
  struct Case {
    const char* line;
    Folders folders;
  };
  const Case cases[] = {
      {"data=/srv/orbits/cat; /srv/ephem", {"/srv/orbits/cat/", "/srv/ephem/"}},
      {"cat;ephem/", {"cat/", "ephem/"}},                 // no "=": the whole line is the list
      {"data=a b;c", {"ab/", "c/"}},                      // blanks removed inside a name
      {"x=y=a;b", {"y=a/", "b/"}},                        // only the first "=" ends the label
      {"data=a;;  ; b;", {"a/", "b/"}},                   // empty elements skipped
      {"data=C:\\orbits\\cat\\;D:\\ephem", {"C:/orbits/cat/", "D:/ephem/"}},  // "\" read as "/"
      {"data=cat\r", {"cat/"}},                           // a CR LF line
      {"data=a", {}},                                     // one character after "=": no folders
      {"data=", {}},
      {"", {}},
      {"data= a", {"a/"}},                                // two characters before the blanks go
  };
  for (const Case& c : cases) EXPECT_EQ(IniDataFolders(c.line), c.folders) << c.line;
}

TEST(IniDataFolders, OnlyTheFirst255CharactersCount) {
  const std::string longName(250, 'a');
  // "d=" + 250 letters + ";" + "second": the cut at 255 leaves "se" of the second folder.
  EXPECT_EQ(IniDataFolders("d=" + longName + ";second"), (Folders{longName + "/", "se/"}));
}

TEST(IniDataFolders, CommittedConfigurationFile) {
  EXPECT_EQ(ReadIniDataFolders(test::DataFile("Zenivard.ini")), (Folders{"catalogues/", "ephemeris/"}));
}

TEST(IniDataFolders, MissingFileHasNoFolders) {
  test::TempDir dir;
  EXPECT_TRUE(ReadIniDataFolders(dir.Path() + "/Zenivard.ini").empty());
  dir.Write("Zenivard.ini", "");
  EXPECT_TRUE(ReadIniDataFolders(dir.Path() + "/Zenivard.ini").empty());
}

// A current folder with two data folders below it.
class FindDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Path("first"));
    std::filesystem::create_directories(Path("second"));
  }
  std::string Path(const std::string& name) const { return dir.Path() + "/" + name; }
  test::TempDir dir;
};

TEST_F(FindDataFileTest, MissingConfigurationFileFindsOnlyTheCurrentFolder) {
  dir.Write("second/onlybrs.dat", "x");
  EXPECT_EQ(FindDataFile("onlybrs.dat", 255, dir.Path()).found, false);
  const DataFileSearch miss = FindDataFile("onlybrs.dat", 255, dir.Path());
  EXPECT_EQ(miss.path, "onlybrs.dat");  // the name looked for
  dir.Write("onlybrs.dat", "x");
  const DataFileSearch here = FindDataFile("onlybrs.dat", 255, dir.Path());
  EXPECT_TRUE(here.found);
  EXPECT_EQ(here.path, Path("onlybrs.dat"));
}

TEST_F(FindDataFileTest, EmptyFirstLineFindsNothing) {
  dir.Write("second/onlybrs.dat", "x");
  dir.Write("Zenivard.ini", "\nsecond\n");  // a folder on the second line does not count
  EXPECT_FALSE(FindDataFile("onlybrs.dat", 255, dir.Path()).found);
}

TEST_F(FindDataFileTest, FoundInTheSecondFolder) {
  dir.Write("second/EphemAll.jpl", "x");
  dir.Write("Zenivard.ini", "data=first; second\r\n");
  const DataFileSearch s = FindDataFile("EphemAll.jpl", 255, dir.Path());
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.path, Path("second/EphemAll.jpl"));
  // The first folder wins when both hold the file.
  dir.Write("first/EphemAll.jpl", "x");
  EXPECT_EQ(FindDataFile("EphemAll.jpl", 255, dir.Path()).path, Path("first/EphemAll.jpl"));
  // The file in the current folder wins over every listed folder.
  dir.Write("EphemAll.jpl", "x");
  EXPECT_EQ(FindDataFile("EphemAll.jpl", 255, dir.Path()).path, Path("EphemAll.jpl"));
}

TEST_F(FindDataFileTest, AbsoluteFoldersAndFolderNamesAreNotFiles) {
  dir.Write("second/TYC2bin.dat", "x");
  std::filesystem::create_directories(Path("first/TYC2bin.dat"));  // a folder of the file's name
  dir.Write("Zenivard.ini", "data=first;" + Path("second"));
  const DataFileSearch s = FindDataFile("TYC2bin.dat", 255, dir.Path());
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.path, Path("second/TYC2bin.dat"));
}

TEST_F(FindDataFileTest, PathsWithBlanks) {
  // A blank in the file name is kept; blanks in a listed folder are removed, so "my data" means "mydata".
  std::filesystem::create_directories(Path("my data"));
  std::filesystem::create_directories(Path("mydata"));
  dir.Write("my data/star list.dat", "x");
  dir.Write("Zenivard.ini", "data=my data");
  EXPECT_FALSE(FindDataFile("star list.dat", 255, dir.Path()).found);
  dir.Write("mydata/star list.dat", "x");
  const DataFileSearch s = FindDataFile("star list.dat", 255, dir.Path());
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.path, Path("mydata/star list.dat"));
}

TEST_F(FindDataFileTest, CandidateLongerThanTheCallerHoldsIsPassedOver) {
  dir.Write("second/onlybrs.dat", "x");
  dir.Write("Zenivard.ini", "data=second");
  const std::size_t length = Path("second/onlybrs.dat").size();
  EXPECT_TRUE(FindDataFile("onlybrs.dat", length, dir.Path()).found);
  const DataFileSearch s = FindDataFile("onlybrs.dat", length - 1, dir.Path());
  EXPECT_FALSE(s.found);  // rather than a cut path naming no file
  EXPECT_EQ(s.path, "onlybrs.dat");
}

// The program's own call: relative to the process's current folder.
TEST_F(FindDataFileTest, DefaultsToTheProcessCurrentFolder) {
  dir.Write("second/linemaps.txt", "x");
  dir.Write("Zenivard.ini", "data=first;second");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const DataFileSearch s = FindDataFile("linemaps.txt");
  std::filesystem::current_path(previous);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.path, "second/linemaps.txt");
}

}  // namespace
}  // namespace zen
