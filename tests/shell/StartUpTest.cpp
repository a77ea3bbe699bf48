// Start-up: the stop without star catalogues, and a start in the data folder with its files.
#include "shell/StartUp.h"
#include "shell/TheorySetting.h"
#include "shell/DataFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "text/Cp1251.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// Runs the body with the current folder changed, and changes it back.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(StartProgram, StopsWithoutCatalogues) {
  test::TempDir dir;
  // A configuration that names a folder without catalogues either.
  dir.Write("Zenivard.ini", "data=nothing/;\r\n");
  InFolder in(dir.Path());
  auto state = std::make_unique<ProgramState>();
  const StartUpResult result = StartProgram(*state, {});
  EXPECT_FALSE(result.started);
  ASSERT_EQ(result.messages.size(), 1u);
  EXPECT_EQ(result.messages[0], "no catalogues");
  EXPECT_EQ(state->elements.ElementCount, 0);  // nothing past the catalogues was done
}

TEST(StartProgram, FindsTheCataloguesThroughTheConfiguration) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  test::TempDir dir;
  dir.Write("Zenivard.ini", "data= " + test::SourceDir() + "/data/\r\n");
  InFolder in(dir.Path());
  CatalogueState catalogue;
  EXPECT_TRUE(OpenStarCatalogues(catalogue));
  EXPECT_TRUE(catalogue.brightListOpen);
}

// The theory chosen in an earlier session is read from the start folder's settings file before the start-up
// element file, whose two-line sets then take it; the menu item names it.
TEST(StartProgram, ReadsTheTheoryChosenBefore) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  test::TempDir dir;
  dir.Write("Zenivard.ini", "data= " + test::SourceDir() + "/data/\r\n");
  dir.Write("a.tle",
            "ISS (ZARYA)\r\n1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
            "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n");
  for (const bool chosen : {false, true}) {
    if (chosen) dir.Write(kTheorySettingFile, "theory=sgp4\r\n");
    InFolder in(dir.Path());
    auto state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = 2458139.5L;
    ASSERT_TRUE(StartProgram(*state, options).started);
    const SatelliteTheory want = chosen ? SatelliteTheory::Sgp4 : SatelliteTheory::FixedCentres;
    EXPECT_EQ(state->elements.theory, want);
    ASSERT_EQ(state->elements.ElementCount, 1);
    EXPECT_EQ(ElementAt(state->elements, 1).Theory, want);
    EXPECT_EQ(Cp1251ToUtf8(state->menus.Find("ppTheory")->caption),
              chosen ? "теория: SGP4/SDP4" : "теория: двух центров");
    ShutDownProgram(*state);
  }
}

TEST(StartProgram, StartsInTheDataFolder) {
  for (const char* name : {"onlybrs.dat", "EphemAll.jpl"})
    if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
  InFolder in(test::SourceDir() + "/data");
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.moment = 2458129.25L;  // 2018-01-10 18:00 UTC
  const StartUpResult result = StartProgram(*state, options);
  ASSERT_TRUE(result.started);
  const Session& s = state->session;
  EXPECT_EQ(s.currentMoment, 2458129.25L);
  EXPECT_EQ(s.viewState, 'S');
  EXPECT_TRUE(s.brightListInUse);
  EXPECT_EQ(s.chart.fieldHalfHeight, 15.0L);
  EXPECT_GT(state->catalogue.brightStarCount, 1000);
  EXPECT_TRUE(state->ephemeris.ephemerisAvailable);
  EXPECT_TRUE(state->ephemeris.ephemerisRecordOk);
  // The built-in site first, then the sites of statfirs.txt.
  EXPECT_EQ(s.currentSite.Name, std::string("Звенигород"_cp));
  EXPECT_GT(s.siteList.SiteCount, 1);
  EXPECT_GT(state->elements.ElementCount, 0);  // visual.tle
  EXPECT_EQ(s.startFolder, std::filesystem::current_path().string());
  EXPECT_EQ(s.elementsFolder, s.startFolder);
  EXPECT_EQ(s.resultsFolder, s.startFolder);
  EXPECT_EQ(s.helpPage, 11);
  EXPECT_TRUE(s.skipFirstPaint);
  EXPECT_FALSE(state->protocol.protocolOpen);  // created only when the results folder is chosen
  // The object arrays hold their full capacity from the start.
  EXPECT_EQ(state->session.chartObjects.objects.size(), static_cast<std::size_t>(kObjectCapacity));
  EXPECT_EQ(state->elements.ElementList.size(), static_cast<std::size_t>(kObjectCapacity));
  ShutDownProgram(*state);
  EXPECT_TRUE(state->session.closing);
  EXPECT_FALSE(state->catalogue.deepData.IsOpen());
}

// Settings files that are pipes (or devices, or folders) are refused at once and said; the start goes on without
// them. A pipe that nobody writes would otherwise hold the window before it opens.
TEST(StartProgram, SettingsFilesThatAreNotFilesAreRefused) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir.Path() + "/" + kConfigurationFile).c_str(), 0600), 0);
    InFolder in(dir.Path());
    auto state = std::make_unique<ProgramState>();
    const StartUpResult result = StartProgram(*state, {});
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8(result.messages[0]), "Zenivard.ini: is not a regular file (a device or a pipe), не читается");
    EXPECT_EQ(result.messages[1], "no catalogues");
  }
  test::TempDir dir;
  dir.Write("Zenivard.ini", "data= " + test::SourceDir() + "/data/\r\n");
  std::filesystem::create_directory(dir.Path() + "/" + kTheorySettingFile);
  InFolder in(dir.Path());
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.moment = 2458139.5L;
  const StartUpResult result = StartProgram(*state, options);
  ASSERT_TRUE(result.started);
  ASSERT_FALSE(result.messages.empty());
  EXPECT_EQ(Cp1251ToUtf8(result.messages[0]), "ZenTheory.ini: is a folder, не читается");
  ShutDownProgram(*state);
}

}  // namespace
}  // namespace zen
