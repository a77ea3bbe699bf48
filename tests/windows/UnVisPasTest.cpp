// The menu item "видимые за ночь": the list of the night's visible passes in its window, the same text as
// zenivard-cli tonight prints for that night; choosing a line moves the chart to that satellite's culmination;
// "сохранить" appends the list in Windows-1251 with CR LF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ephemeris/UnVisPas.h"
#include "orbits/ElementReaders.h"
#include "shell/StartUp.h"
#include "shell/UnitMain.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

const long double kMoment = CalendarToJD(20, 1, 2018) + 18.0L / 24;

class VisiblePassWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "visual.tle"})
      if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(test::SourceDir() + "/data");
    state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = kMoment;
    const bool started = StartProgram(*state, options).started;
    std::filesystem::current_path(previous);
    ASSERT_TRUE(started);
    const std::string tle = test::DataFile("visual.tle");
    ReadElementFile(state->elements, tle, DetectElementFormat(tle));
    state->session.currentSite = DefaultSite();
    window = std::make_unique<TfmZen>(*state);
    window->showMessageBoxes = false;
    window->showHints = false;
    window->showResultsWindows = false;  // the list window is filled, not run modally
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
  }
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<TfmZen> window;
};

TEST_F(VisiblePassWindow, ListsTheNightChoosesAndSaves) {
  QAction* item = window->findChild<QAction*>("MenuEphVis");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Cp1251ToUtf8(QStringToCp(item->text())), "видимые за ночь");
  item->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->Result().passes.size(), 50u);

  // The same night on the command line.
  const test::CliResult cli = test::RunCli({"tonight", test::DataFile("visual.tle"), "--night", "2018-01-20",
                                            "--data-folder", test::SourceDir() + "/data"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  std::string shown;
  for (const std::string& line : list->MemoLines()) shown += Cp1251ToUtf8(line) + '\n';
  EXPECT_EQ(shown, cli.out);

  // Saving twice appends the list twice, Windows-1251 with CR LF.
  test::TempDir dir;
  const std::string path = dir.Path() + "/night.txt";
  list->chooseSaveFile = [&] { return std::optional<std::string>(path); };
  list->ButSave->click();
  list->ButSave->click();
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string once;
  for (const std::string& line : list->MemoLines()) once += line + "\r\n";
  EXPECT_EQ(bytes.str(), once + once);

  // A line that is no pass is ignored; a pass line is taken.
  list->ChooseLine(0);
  EXPECT_FALSE(list->Chosen());
  const TextLines memo = list->MemoLines();
  const auto line = std::find(memo.begin(), memo.end(), VisiblePassLine(list->Result().passes[2]));
  ASSERT_NE(line, memo.end());
  const std::optional<VisiblePass> third = list->PassOfLine(static_cast<int>(line - memo.begin()));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->number, list->Result().passes[2].number);
  TakeVisiblePass(*state, *third);
  window->FullRedraw();
  const Session& s = state->session;
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.chosenKind, 'S');
  EXPECT_EQ(s.chosenSatellite.Name, ElementAt(state->elements, third->number).Name);
  // The chart follows the satellite from its culmination, where it stands above the horizon: the moment stays.
  EXPECT_NEAR(s.currentMoment, third->culmination, 1e-9L);
  EXPECT_NEAR(s.chart.centreAzimuth, third->culminationPlace.azimuth, 0.01L);
}

}  // namespace
}  // namespace zen
