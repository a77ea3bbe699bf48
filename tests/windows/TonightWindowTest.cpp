// The menu item "видимые за ночь": the list of the night's visible passes in its window, the same text as
// zenivard-cli tonight prints for that night; choosing a line moves the chart to that satellite's culmination;
// "сохранить" appends the list in Windows-1251 with CR LF.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "windows/TonightWindow.h"
#include "orbits/ElementReaders.h"
#include "shell/StartUp.h"
#include "windows/MainWindow.h"
#include "sites/Sites.h"
#include "windows/TelescopeMenu.h"
#include "support/BundledProgram.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "windows/DialogTestKeys.h"
#include "windows/MainWindowFixture.h"
#include "windows/DialogKit.h"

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
  EXPECT_EQ(Cp1251ToUtf8(ProgramText(item->text())), "видимые за ночь");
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

// The keys of the list: the highlight starts on the first pass, the arrows move it from pass to pass (and stop
// at the ends), Enter takes the pass highlighted and the window stays open for the next; the three orders sort
// the list and the highlight stays on its pass; back in start order the text is the command line's again.
TEST_F(VisiblePassWindow, ArrowsMoveTheHighlightEnterTakesItTheOrdersSort) {
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  list->show();
  const std::vector<VisiblePass> passes = list->Result().passes;
  ASSERT_GT(passes.size(), 10u);
  const TextLines startOrder = list->MemoLines();
  auto highlighted = [&] {
    const QList<QTextEdit::ExtraSelection> marks = list->meResult->extraSelections();
    return marks.size() == 1 ? marks.front().cursor.blockNumber() : -1;
  };
  EXPECT_EQ(list->CurrentPass(), 0);
  EXPECT_EQ(highlighted(), list->CurrentLine());
  test::PressKey(list->meResult, Qt::Key_Up);
  EXPECT_EQ(list->CurrentPass(), 0);
  test::PressKey(list->meResult, Qt::Key_Down);
  test::PressKey(list->meResult, Qt::Key_Down);
  EXPECT_EQ(list->CurrentPass(), 2);
  EXPECT_EQ(highlighted(), list->CurrentLine());
  EXPECT_EQ(list->MemoLines()[static_cast<std::size_t>(list->CurrentLine())], VisiblePassLine(passes[2]));

  test::PressKey(list->meResult, Qt::Key_Return);
  const Session& s = state->session;
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(s.chosenSatellite.Name, ElementAt(state->elements, passes[2].number).Name);
  EXPECT_NEAR(s.currentMoment, passes[2].culmination, 1e-9L);
  // One key and one more Enter: the next pass.
  test::PressKey(list->meResult, Qt::Key_Down);
  test::PressKey(list->meResult, Qt::Key_Enter);
  EXPECT_TRUE(list->isVisible());
  EXPECT_NEAR(s.currentMoment, passes[3].culmination, 1e-9L);
  test::PressKey(list->meResult, Qt::Key_End);
  EXPECT_EQ(list->CurrentPass(), static_cast<int>(passes.size()) - 1);
  test::PressKey(list->meResult, Qt::Key_Down);
  EXPECT_EQ(list->CurrentPass(), static_cast<int>(passes.size()) - 1);
  list->SetCurrentPass(3);

  list->rbBright->click();
  const std::vector<VisiblePass>& bright = list->Result().passes;
  for (std::size_t k = 1; k < bright.size(); ++k) EXPECT_LE(bright[k - 1].magnitude, bright[k].magnitude) << k;
  EXPECT_EQ(bright[static_cast<std::size_t>(list->CurrentPass())].start, passes[3].start);
  EXPECT_EQ(list->MemoLines()[static_cast<std::size_t>(list->CurrentLine())], VisiblePassLine(passes[3]));
  list->rbHigh->click();
  const std::vector<VisiblePass>& high = list->Result().passes;
  for (std::size_t k = 1; k < high.size(); ++k)
    EXPECT_GE(high[k - 1].culminationPlace.elevation, high[k].culminationPlace.elevation) << k;
  EXPECT_EQ(list->Order(), 'e');
  list->rbStart->click();
  EXPECT_EQ(list->MemoLines(), startOrder);
  EXPECT_EQ(list->CurrentPass(), 3);
  test::PressKey(list->meResult, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
}

// "сохранить" in its own dialog: in the results folder (the program was started in the data folder, whose files
// a save must never offer), saying that the list is appended, and asking nothing about a file that exists,
// which keeps its lines. Ctrl+S of the main window opens its picture dialog in the results folder too.
TEST_F(VisiblePassWindow, SaveSaysItAppendsAndOpensInTheResultsFolder) {
  const std::string data = std::filesystem::canonical(test::SourceDir() + "/data").string();
  EXPECT_NE(std::filesystem::canonical(state->session.resultsFolder).string(), data);
  test::TempDir dir;
  state->session.resultsFolder = dir.Path();
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  list->resultsFolder = state->session.resultsFolder;
  const std::string path = dir.Path() + "/tonight.txt";
  { std::ofstream(path, std::ios::binary) << "kept\r\n"; }
  std::string title, folder;
  bool asksToReplace = true;
  test::WhenModalIs<QFileDialog>([&](QFileDialog* dialog) {
    title = Cp1251ToUtf8(ProgramText(dialog->windowTitle()));
    folder = dialog->directory().absolutePath().toStdString();
    asksToReplace = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    // selectFile leaves the name field alone while it has the focus (once the dialog is activated).
    if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
    dialog->selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  list->ButSave->click();
  EXPECT_EQ(title, "Сохранить результаты (дописываются в конец файла)");
  EXPECT_EQ(folder, std::filesystem::canonical(dir.Path()).string());
  EXPECT_FALSE(asksToReplace);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::string once;
  for (const std::string& line : list->MemoLines()) once += line + "\r\n";
  EXPECT_EQ(bytes.str(), "kept\r\n" + once);

  std::string pictureFolder;
  test::WhenModalIs<QFileDialog>([&](QFileDialog* dialog) {
    pictureFolder = dialog->directory().absolutePath().toStdString();
    dialog->reject();
  });
  window->SaveWindowPicture();
  EXPECT_EQ(pictureFolder, std::filesystem::canonical(dir.Path()).string());
}

// The title says when the sets are past their age at the night's start.
TEST_F(VisiblePassWindow, TitleSaysAStaleList) {
  // The bundled sets (January 2018) on a night of their own and on a night nine years later.
  struct Case {
    long double start;
    const char* title;
  };
  const Case cases[] = {{kMoment, " Видимые за ночь"},
                        {CalendarToJD(1, 1, 2027) + 18.0L / 24, " Видимые за ночь — элементы устарели: 3266 сут"}};
  for (const Case& c : cases) {
    TfmVisPas list;
    VisiblePassRequest request;
    request.site = state->session.currentSite;
    request.start = c.start;
    request.finish = c.start + 0.02L;
    list.Compute(state->elements, &state->ephemeris, request);
    EXPECT_EQ(Cp1251ToUtf8(ProgramText(list.windowTitle())), c.title);
  }
}

// "вести" of the list: the highlighted pass goes to the telescope, which without a link says so and offers its
// link dialog (the tracking itself: tests/telescope).
TEST_F(VisiblePassWindow, TrackWithoutALinkOffersTheLinkDialog) {
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  list->show();
  ASSERT_TRUE(list->ButTrack->isVisible());
  EXPECT_EQ(list->ButTrack->text().toStdString(), "вести");
  std::vector<std::string> messages;
  list->showMessage = [&](const std::string& text) { messages.push_back(Cp1251ToUtf8(text)); };
  // The highlight is always on a pass line: "вести" takes the pass highlighted.
  list->SetCurrentPass(2);
  list->ButTrack->click();
  EXPECT_TRUE(messages.empty());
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
  int lime = 0, yellow = 0, highlight = 0;
  for (const QTextEdit::ExtraSelection& mark : marks) {
    const std::optional<VisiblePass> marked = list->PassOfLine(mark.cursor.blockNumber());
    ASSERT_TRUE(marked);
    // The current line's highlight, aqua in live mode, stands on its own pass.
    if (mark.format.background().color() == QColor(0x00, 0xff, 0xff)) {
      ++highlight;
      EXPECT_EQ(mark.cursor.blockNumber(), list->CurrentLine());
      continue;
    }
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
  EXPECT_EQ(highlight, 1);
}

}  // namespace
}  // namespace zen
