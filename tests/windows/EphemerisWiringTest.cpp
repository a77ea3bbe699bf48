// The main window's ephemeris commands with the data folder: the apostrophe and the menu item "пункт и спутник"
// open TfmSelEph in mode P, "выбрать" fills the results window with the same pass list as zenivard-cli passes
// for the same request, "иное" opens the dialog again; "I" opens the positions window of the chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "DialogTestKeys.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementSet.h"
#include "windows/SatelliteChooser.h"
#include "windows/DateDialog.h"
#include "windows/PositionsWindow.h"
#include "text/Cp1251.h"
#include "shell/StartUp.h"
#include "windows/MainWindow.h"
#include "sites/Sites.h"
#include "time/Calendar.h"
#include "support/TestPaths.h"
#include "windows/MainWindowFixture.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {

constexpr long double kMoment = 2458129.25L;  // 2018-01-10 18:00 UTC

std::string JdText(long double jd) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9Lf", jd);
  return text;
}

// Types the eight digits of a date into a masked date field, as the keyboard does.
void TypeDate(QLineEdit* field, const std::string& digits) {
  field->setFocus();
  field->home(false);
  for (char c : digits) test::PressKey(field, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
}

// Lines of a UTF-8 text, without the final empty one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class EphemerisWiring : public test::MainWindowTest {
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
    // The ISS of visual.tle chosen, over the built-in site, as zenivard-cli passes takes them by default.
    const std::string tle = test::DataFile("visual.tle");
    ReadElementFile(state->elements, tle, DetectElementFormat(tle));
    ASSERT_GT(state->elements.ElementCount, 0);
    Session& s = state->session;
    s.chosenSatellite = ElementAt(state->elements, 1);
    s.objectChosen = true;
    s.chosenKind = 'S';
    s.currentSite = DefaultSite();
    OpenWindow({.showHints = false});
    ShowWindow();
  }
};

TEST_F(EphemerisWiring, ApostropheListsThePassesAsTheCommandLineDoes) {
  window->showResultsWindows = false;
  bool dialogSeen = false;
  char dialogMode = 0;
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    dialogSeen = true;
    dialogMode = state->session.ephemerisMode;
    dialog->SelectClicked();  // "выбрать" with the defaults
  });
  DispatchCommand(*state, *window, '\'');
  ASSERT_TRUE(dialogSeen);
  EXPECT_EQ(dialogMode, 'P');
  const EphemerisRequest& request = window->EphemerisDialog().Request();
  ASSERT_TRUE(request.accepted);

  std::vector<std::string> shown;
  for (const std::string& line : window->ResultsWindow().MemoLines()) shown.push_back(Cp1251ToUtf8(line));
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  ASSERT_GT(shown.size(), 5u) << "no pass list in the results window";

  // The same request on the command line: the dialog's start, finish, step and limit.
  const long long stepSeconds = std::llround(request.step * 86400);
  const test::CliResult cli = test::RunCli(
      {"passes", test::DataFile("visual.tle"), "#1", "--start", JdText(request.start), "--finish",
       JdText(request.finish), "--step", std::to_string(stepSeconds), "--min-elevation",
       JdText(request.limit), "--data-folder", test::SourceDir() + "/data"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  std::vector<std::string> printed = SplitLines(cli.out);
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  EXPECT_EQ(shown, printed);
}

// The observer's own start and finish, then "видимость" and "ночь": the pass list of those five days, as
// zenivard-cli passes --visibility lists it, not the 35 days "видимость" offers by default.
TEST_F(EphemerisWiring, VisibilityKeepsTheTypedFinishAndNight) {
  window->showResultsWindows = false;
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    TypeDate(dialog->meStart, "10012018");
    TypeDate(dialog->meFinish, "15012018");
    dialog->rbVisible->click();
    dialog->rbNight->click();
    dialog->SelectClicked();
    if (dialog->isVisible()) dialog->CancelClicked();
  });
  DispatchCommand(*state, *window, '\'');
  const EphemerisRequest& request = window->EphemerisDialog().Request();
  ASSERT_TRUE(request.accepted);
  EXPECT_TRUE(request.visibility);
  EXPECT_FALSE(request.includeDay);
  EXPECT_EQ(request.start, CalendarToJD(10, 1, 2018));
  EXPECT_EQ(request.finish, CalendarToJD(15, 1, 2018));

  std::vector<std::string> shown;
  for (const std::string& line : window->ResultsWindow().MemoLines()) shown.push_back(Cp1251ToUtf8(line));
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  const long long stepSeconds = std::llround(request.step * 86400);
  const test::CliResult cli = test::RunCli(
      {"passes", test::DataFile("visual.tle"), "#1", "--start", "2018-01-10", "--finish", "2018-01-15", "--step",
       std::to_string(stepSeconds), "--min-elevation", JdText(request.limit), "--visibility", "--data-folder",
       test::SourceDir() + "/data"});
  ASSERT_EQ(cli.status, 0) << cli.err;
  std::vector<std::string> printed = SplitLines(cli.out);
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  EXPECT_EQ(shown, printed);

  // "видимость" again and back keeps the typed finish; untouched, the finish follows the choice.
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    EXPECT_EQ(dialog->meFinish->text().remove('.').toStdString(), DateFieldText(kMoment + 5));
    dialog->rbVisible->click();
    EXPECT_EQ(dialog->meFinish->text().remove('.').toStdString(), DateFieldText(kMoment + 35));
    TypeDate(dialog->meFinish, "20012018");
    dialog->rbDesign->click();
    EXPECT_EQ(dialog->meFinish->text().remove('.').toStdString(), "20012018");
    dialog->CancelClicked();
  });
  DispatchCommand(*state, *window, '\'');
}

// Designations of ISS over Пулково at a 300 s step: the rectangular block lists the moments of the spherical
// block, none below the minimum elevation (nor below the horizon, z < 0).
TEST_F(EphemerisWiring, RectangularBlockListsTheSphericalMoments) {
  window->showResultsWindows = false;
  const SiteList& sites = state->session.siteList;
  for (int k = 1; k <= sites.SiteCount; ++k)
    if (Cp1251ToUtf8(sites[k].Name).rfind("Пулково", 0) == 0) state->session.currentSite = sites[k];
  ASSERT_EQ(Cp1251ToUtf8(state->session.currentSite.Name).rfind("Пулково", 0), 0u);
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    TypeDate(dialog->meStart, "12012018");
    TypeDate(dialog->meFinish, "17012018");
    dialog->edStep->setText("300");
    dialog->rbDay->click();
    dialog->SelectClicked();
    if (dialog->isVisible()) dialog->CancelClicked();
  });
  DispatchCommand(*state, *window, '\'');
  ASSERT_TRUE(window->EphemerisDialog().Request().accepted);
  std::vector<std::string> spherical, rectangular;
  bool inRectangular = false;
  for (const std::string& cp : window->ResultsWindow().MemoLines()) {
    const std::string line = Cp1251ToUtf8(cp);
    if (line == " топоцентрические прямоугольные координаты") inRectangular = true;
    if (line.size() < 60 || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    (inRectangular ? rectangular : spherical).push_back(line.substr(0, 24));
    if (inRectangular) {
      EXPECT_GT(std::stod(line.substr(52, 11)), 0) << line;
    }
  }
  EXPECT_GT(spherical.size(), 5u);
  EXPECT_EQ(rectangular, spherical);
}

// "изменить" of the satellite: the chooser lists satellites only (no Sun, Moon or planet to pick and have ignored),
// with the dialog's satellite preselected; the satellite picked is the dialog's.
TEST_F(EphemerisWiring, SatelliteChooserOffersSatellitesOnly) {
  window->showResultsWindows = false;
  std::vector<std::string> lines;
  std::string preselected, picked, shown;
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    test::WhenModalIs<TfmSelSat>([&](TfmSelSat* chooser) {
      for (int k = 0; k < chooser->ListSat->count(); ++k)
        lines.push_back(ProgramText(chooser->ListSat->item(k)->text()));
      if (chooser->ListSat->currentItem() != nullptr)
        preselected = ProgramText(chooser->ListSat->currentItem()->text());
      chooser->ListSat->setCurrentRow(chooser->ListSat->currentRow() == 0 ? 1 : 0);
      picked = ProgramText(chooser->ListSat->currentItem()->text());
      chooser->BitSel->click();
    });
    dialog->ButSat->click();
    shown = ProgramText(dialog->edSat->text());
    dialog->CancelClicked();
  });
  DispatchCommand(*state, *window, '\'');
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(state->elements.ElementCount));
  for (const std::string& line : lines)
    for (const char* body : {"Солнце", "Луна", "Плутон", "Юпитер"})
      EXPECT_EQ(Cp1251ToUtf8(line).find(body), std::string::npos) << Cp1251ToUtf8(line);
  EXPECT_NE(preselected.find(ElementAt(state->elements, 1).Name), std::string::npos) << Cp1251ToUtf8(preselected);
  ASSERT_FALSE(picked.empty());
  EXPECT_NE(picked, preselected);
  EXPECT_NE(picked.find(shown), std::string::npos);
}

// ISS followed, the date dialog accepted at 2018-01-10 18:00 while ISS is down: the chart moves to its next rise
// and the status line says so, with the moment drawn; the next redraw, which moves nothing, clears the note.
TEST_F(EphemerisWiring, MomentMovedByFollowingIsSaid) {
  window->FullRedraw();
  state->session.currentMoment = kMoment;
  EXPECT_TRUE(window->MomentNote().isEmpty());
  test::WhenModalIs<TfmSelDat>([&](TfmSelDat* dialog) {
    dialog->ButSel->click();
    if (dialog->isVisible()) dialog->ButSel->click();
    if (dialog->isVisible()) dialog->reject();
  });
  DispatchCommand(*state, *window, '1');
  const long double moment = state->session.currentMoment;
  EXPECT_GT(moment, kMoment);
  EXPECT_LT(moment, kMoment + 0.5L);
  EXPECT_EQ(Cp1251ToUtf8(ProgramText(window->MomentNote())),
            "момент сдвинут к восходу объекта: " + Cp1251ToUtf8(DateTimeText(moment)));
  EXPECT_TRUE(window->findChild<QWidget*>("laMomentNote")->isVisible());
  window->FullRedraw();
  EXPECT_EQ(state->session.currentMoment, moment);
  EXPECT_TRUE(window->MomentNote().isEmpty());
}

TEST_F(EphemerisWiring, MenuItemOpensTheDialogAndOtherLoopsBack) {
  window->showResultsWindows = true;
  int dialogs = 0, windows = 0;
  // First round: "выбрать", then "иное" in the results window; second round: the dialog closed.
  std::function<void(TfmSelEph*)> onDialog = [&](TfmSelEph* dialog) {
    ++dialogs;
    if (dialogs == 1) {
      test::WhenModalIs<TfmSatEph>([&](TfmSatEph* results) {
        ++windows;
        test::WhenModalIs<TfmSelEph>(onDialog);
        results->OtherClicked();
      });
      dialog->SelectClicked();
    } else {
      dialog->CancelClicked();
    }
  };
  test::WhenModalIs<TfmSelEph>(onDialog);
  QAction* item = window->MenuAction("MenuEphSap");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(state->session.ephemerisMode, 'P');
}

// Mode O from its command in the sky: the dialog in mode O, "выбрать" lists the events in the results window.
TEST_F(EphemerisWiring, QuoteComputesTheEventsOfModeO) {
  window->showResultsWindows = false;
  char dialogMode = 0;
  std::vector<std::string> messages;
  test::WhenModalIs<TfmSelEph>([&](TfmSelEph* dialog) {
    dialogMode = state->session.ephemerisMode;
    dialog->showMessage = [&messages](const std::string& m) { messages.push_back(Cp1251ToUtf8(m)); };
    dialog->SelectClicked();
    if (dialog->isVisible()) dialog->CancelClicked();  // refused: the test fails below, it does not hang
  });
  DispatchCommand(*state, *window, '"');
  EXPECT_EQ(dialogMode, 'O');
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_TRUE(window->EphemerisDialog().Request().accepted);
  const std::vector<std::string> lines = window->ResultsWindow().MemoLines();
  EXPECT_GT(lines.size(), 5u);
}

TEST_F(EphemerisWiring, CommandIOpensThePositionsOfTheChart) {
  ASSERT_EQ(state->session.viewState, 'S');
  bool seen = false;
  char mode = 0;
  std::size_t lineCount = 0;
  test::WhenModalIs<TfmPrtPos>([&](TfmPrtPos* positions) {
    seen = true;
    mode = positions->mode();
    lineCount = positions->lines().size();
    positions->reject();
  });
  DispatchCommand(*state, *window, 'I');
  ASSERT_TRUE(seen);
  EXPECT_EQ(mode, 'I');
  EXPECT_GT(lineCount, 0u);
}

}  // namespace
}  // namespace zen
