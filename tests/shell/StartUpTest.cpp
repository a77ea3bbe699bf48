// Start-up: the stop without star catalogues, and a start in the data folder with its files.
#include "shell/StartUp.h"
#include "shell/TheorySetting.h"
#include "shell/DataFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "text/Cp1251.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

TEST(StartProgram, StopsWithoutCatalogues) {
  test::TempDir dir;
  // A configuration that names a folder without catalogues either.
  dir.Write("Zenivard.ini", "data=nothing/;\r\n");
  test::InFolder in(dir.Path());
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
  test::InFolder in(dir.Path());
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
  dir.Write("a.tle", test::IssTwoLineText("\r\n"));
  for (const bool chosen : {false, true}) {
    if (chosen) dir.Write(kTheorySettingFile, "theory=fixed-centres\r\n");
    test::InFolder in(dir.Path());
    auto state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = 2458139.5L;
    ASSERT_TRUE(StartProgram(*state, options).started);
    // Without the settings file SGP4/SDP4, the default of two-line sets; with it the program's theory chosen.
    const SatelliteTheory want = chosen ? SatelliteTheory::FixedCentres : SatelliteTheory::Sgp4;
    EXPECT_EQ(state->elements.theory, want);
    ASSERT_EQ(state->elements.ElementCount, 1);
    EXPECT_EQ(ElementAt(state->elements, 1).Theory, want);
    EXPECT_EQ(Cp1251ToUtf8(state->menus.Find("ppTheory")->caption),
              chosen ? "теория: двух центров" : "теория: SGP4/SDP4");
    ShutDownProgram(*state);
  }
}

// The newest download opens instead of the first "*.tle"; a list whose newest set is past its age at the moment is
// said in a start-up message, a fresh one is not. A preferred file without sets falls back to the "*.tle".
TEST(StartProgram, OpensTheNewestDownloadAndSaysAStaleList) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  test::TempDir dir;
  dir.Write("Zenivard.ini", "data= " + test::SourceDir() + "/data/\r\n");
  dir.Write("a.tle",
            "HST\r\n1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991\r\n"
            "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135\r\n");
  dir.Write("visual.json",
            "[{\"OBJECT_NAME\": \"ISS (ZARYA)\", \"NORAD_CAT_ID\": 25544, \"EPOCH\": \"2018-01-20T21:33:14.841216\", "
            "\"MEAN_MOTION\": 15.5419008, \"ECCENTRICITY\": 0.0003646, \"INCLINATION\": 51.6424, "
            "\"RA_OF_ASC_NODE\": 32.9776, \"ARG_OF_PERICENTER\": 28.7227, \"MEAN_ANOMALY\": 39.5332, "
            "\"BSTAR\": 3.855e-5, \"MEAN_MOTION_DOT\": 2.078e-5, \"MEAN_MOTION_DDOT\": 0}]");
  dir.Write("empty.json", "[]");
  struct Case {
    const char* preferred;
    long double moment;
    std::int32_t catalogue;  // of the set opened
    const char* message;     // the last start-up message, "" for none
  };
  const Case cases[] = {
      {"visual.json", 2458139.5L, 25544, ""},  // 2018-01-21: fresh
      {"visual.json", 2461407.25L, 25544,     // 2027-01-01 18:00
       "элементы устарели: 3267 сут. Текущие элементы загрузит пункт «обновить элементы» (меню, выбор элементов) "
       "или zenivard-cli update."},
      {"empty.json", 2458139.5L, 20580, ""},
      {"", 2458139.5L, 20580, ""},
  };
  for (const Case& c : cases) {
    test::InFolder in(dir.Path());
    auto state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = c.moment;
    options.elementFile = c.preferred;
    const StartUpResult result = StartProgram(*state, options);
    ASSERT_TRUE(result.started);
    ASSERT_EQ(state->elements.ElementCount, 1) << c.preferred;
    EXPECT_EQ(ElementAt(state->elements, 1).CatalogueNumber, c.catalogue) << c.preferred;
    const std::string last = result.messages.empty() ? "" : Cp1251ToUtf8(result.messages.back());
    EXPECT_EQ(last, c.message) << c.preferred;
    ShutDownProgram(*state);
  }
}

TEST(StartProgram, StartsInTheDataFolder) {
  for (const char* name : {"onlybrs.dat", "EphemAll.jpl"})
    if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
  test::InFolder in(test::SourceDir() + "/data");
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
  // Started in the data folder: the results go to the home folder, not among the data files (this changed: a
  // misclicked save offered to overwrite a help page).
  EXPECT_EQ(s.resultsFolder, ResultsFolderFor(s.startFolder));
  if (std::getenv("HOME") != nullptr) {
    EXPECT_EQ(s.resultsFolder, std::string(std::getenv("HOME")));
  }
  EXPECT_EQ(s.helpPage, 11);
  EXPECT_FALSE(state->protocol.protocolOpen);  // created only when the results folder is chosen
  // The element list holds what the file gave, no fixed capacity.
  EXPECT_EQ(state->elements.ElementList.size(), static_cast<std::size_t>(state->elements.ElementCount));
  ShutDownProgram(*state);
  EXPECT_FALSE(state->catalogue.deepData.IsOpen());
}

// Settings files that are pipes (or devices, or folders) are refused at once and said; the start goes on without
// them. A pipe that nobody writes would otherwise hold the window before it opens.
TEST(StartProgram, SettingsFilesThatAreNotFilesAreRefused) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir.Path() + "/" + kConfigurationFile).c_str(), 0600), 0);
    test::InFolder in(dir.Path());
    auto state = std::make_unique<ProgramState>();
    const StartUpResult result = StartProgram(*state, {});
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8(result.messages[0]), "Zenivard.ini: is not a regular file (a device or a pipe), не читается");
    EXPECT_EQ(result.messages[1], "no catalogues");
  }
  test::TempDir dir;
  dir.Write("Zenivard.ini", "data= " + test::SourceDir() + "/data/\r\n");
  std::filesystem::create_directory(dir.Path() + "/" + kTheorySettingFile);
  test::InFolder in(dir.Path());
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

namespace zen {
namespace {

// Where results are saved: the start folder, unless it holds the program's data; the launch folder of --data.
TEST(StartProgram, ResultsFolderIsNeverTheDataFolder) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || !std::filesystem::is_directory(home)) GTEST_SKIP() << "no home folder";
  test::TempDir plain;
  const std::string data = test::SourceDir() + "/data";
  EXPECT_EQ(ResultsFolderFor(plain.Path()), plain.Path());
  EXPECT_EQ(ResultsFolderFor(data), std::string(home));

  test::InFolder in(data);
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.moment = 2458129.25L;
  options.launchFolder = plain.Path();
  ASSERT_TRUE(StartProgram(*state, options).started);
  EXPECT_EQ(state->session.resultsFolder, plain.Path());
  EXPECT_EQ(state->session.startFolder, std::filesystem::current_path().string());
  ShutDownProgram(*state);
}

}  // namespace
}  // namespace zen
