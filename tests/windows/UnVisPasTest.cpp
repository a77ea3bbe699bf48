// The menu item "видимые за ночь": the list of the night's visible passes in its window, the same text as
// zenivard-cli tonight prints for that night; choosing a line moves the chart to that satellite's culmination;
// "сохранить" appends the list in Windows-1251 with CR LF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ephemeris/UnVisPas.h"
#include "orbits/ElementReaders.h"
#include "shell/StartUp.h"
#include "shell/UnitMain.h"
#include "sites/Sites.h"
#include "telescope/UnTelescope.h"
#include "support/BundledProgram.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

const long double kMoment = CalendarToJD(20, 1, 2018) + 18.0L / 24;

class VisiblePassWindow : public test::MainWindowTest {
 protected:
  void SetUp() override {
    for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "visual.tle"})
      if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
    state = test::StartOnBundledData(kMoment);
    ASSERT_TRUE(state);
    // The list window is filled, not run modally.
    OpenWindow({.showHints = false, .showResultsWindows = false});
    ShowWindow();
  }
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

// "вести" of the list: a line that is no pass is refused in words; a pass line goes to the telescope, which
// without a link says so and offers its link dialog (the tracking itself: tests/telescope).
TEST_F(VisiblePassWindow, TrackWithoutALinkOffersTheLinkDialog) {
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  list->show();
  ASSERT_TRUE(list->ButTrack->isVisible());
  EXPECT_EQ(list->ButTrack->text().toStdString(), "вести");
  std::vector<std::string> messages;
  list->showMessage = [&](const std::string& text) { messages.push_back(Cp1251ToUtf8(text)); };
  list->ButTrack->click();  // the cursor is on the heading
  EXPECT_EQ(messages, std::vector<std::string>{"выберите строку пролёта"});
  EXPECT_FALSE(window->Telescope().Dialog().isVisible());

  const TextLines memo = list->MemoLines();
  const auto line = std::find(memo.begin(), memo.end(), VisiblePassLine(list->Result().passes[2]));
  ASSERT_NE(line, memo.end());
  QTextCursor cursor(list->meResult->document()->findBlockByNumber(static_cast<int>(line - memo.begin())));
  list->meResult->setTextCursor(cursor);
  list->ButTrack->click();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(window->Telescope().StatusText().toStdString(), "нет связи с телескопом");
  EXPECT_TRUE(window->Telescope().Dialog().isVisible());
  EXPECT_FALSE(window->Telescope().Tracking());
  list->hide();
}

// In live mode the list follows the clock: at a moment inside the night, the passes that have ended are gone,
// those under way are on lime and the next to begin on yellow; the lines left are the list's own lines.
TEST_F(VisiblePassWindow, LiveModeMarksThePassUnderWayAndTheNext) {
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  const std::vector<VisiblePass> all = list->Result().passes;
  ASSERT_GT(all.size(), 20u);
  const TextLines before = list->MemoLines();
  // The moment half-way through the 11th pass.
  const VisiblePass& pass = all[10];
  const long double now = (pass.start + pass.end) / 2;
  list->MarkLive(now);
  const std::vector<VisiblePass>& left = list->Result().passes;
  std::size_t ended = 0;
  for (const VisiblePass& p : all) ended += p.end < now ? 1 : 0;
  ASSERT_GT(ended, 0u);
  EXPECT_EQ(left.size(), all.size() - ended);
  for (const VisiblePass& p : left) EXPECT_GE(p.end, now);
  // Every line shown is a line of the full list.
  for (const std::string& line : list->MemoLines())
    EXPECT_NE(std::find(before.begin(), before.end(), line), before.end()) << Cp1251ToUtf8(line);
  const QList<QTextEdit::ExtraSelection> marks = list->meResult->extraSelections();
  ASSERT_GE(marks.size(), 2);
  int lime = 0, yellow = 0;
  for (const QTextEdit::ExtraSelection& mark : marks) {
    const std::optional<VisiblePass> marked = list->PassOfLine(mark.cursor.blockNumber());
    ASSERT_TRUE(marked);
    if (mark.format.background().color() == QColor(0x00, 0xff, 0x00)) {
      ++lime;
      EXPECT_LE(marked->start, now);
    } else {
      ++yellow;
      EXPECT_EQ(mark.format.background().color(), QColor(0xff, 0xff, 0x00));
      EXPECT_GT(marked->start, now);
    }
  }
  EXPECT_GE(lime, 1);
  EXPECT_EQ(yellow, 1);
}

}  // namespace
}  // namespace zen
