// The main window as the program builds it (the start-up in the data folder, the window's own choosers and save
// dialogs), driven along the paths an observer takes: the pass list with both "изменить" buttons, its diagram,
// saving both, "иное"; the events of a chosen body; tonight's list by the keyboard; Ctrl+S; the help window; Esc
// everywhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <memory>

#include "DialogTestKeys.h"
#include "windows/EphemerisDialog.h"
#include "windows/TonightWindow.h"
#include "windows/ElementListChooser.h"
#include "windows/SatelliteChooser.h"
#include "windows/ResultsWindow.h"
#include "shell/StartUp.h"
#include "windows/DialogKit.h"
#include "windows/HelpWindow.h"
#include "windows/SkyDialogs.h"
#include "windows/MainWindow.h"
#include "windows/ListChooser.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/TimeScales.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

constexpr long double kMoment = 2458129.25L;  // 2018-01-10 18:00 UTC
// Modal dialogs are looked for this many times, 5 ms apart (a pass search under a sanitizer is slow, but the
// polling timer only runs once it is done).
constexpr int kTries = 4000;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Each test's pollers stop when the next test begins, so that one left waiting does not answer another's dialog.
int generation = 0;

template <typename T>
void When(std::function<void(T*)> action, int triesLeft = kTries) {
  QTimer::singleShot(5, [action = std::move(action), triesLeft, mine = generation]() mutable {
    if (mine != generation) return;
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      action(dialog);
    } else if (triesLeft > 0) {
      When<T>(std::move(action), triesLeft - 1);
    }
  });
}

// Gives a file dialog the name and accepts it. QFileDialog::selectFile leaves the name field alone while that field
// has the focus, which it gets once the dialog is activated (sooner or later, as the machine is busy): the focus is
// taken off it first. A dialog still open 200 ms later is answered again, so that the walk never waits on a dialog
// nobody answers.
void AcceptWithName(QFileDialog* dialog, const std::string& path, int triesLeft = 50) {
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(QString::fromStdString(path));
  static_cast<QDialog*>(dialog)->accept();
  QPointer<QFileDialog> still(dialog);
  QTimer::singleShot(200, [still, path, triesLeft, mine = generation] {
    if (mine == generation && still && still->isVisible() && triesLeft > 0) AcceptWithName(still, path, triesLeft - 1);
  });
}

// Picks the first line of a TfmSelSat whose chart object is of the kind (and named so, when a name is given).
int LineOfKind(TfmSelSat& chooser, char kind, const std::string& name = std::string()) {
  const std::vector<ChooserLine>& lines = chooser.lines();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ChartObject& object = chooser.objects->objects[static_cast<std::size_t>(lines[k].number - 1)];
    if (object.kind == kind && (name.empty() || object.name == name)) return static_cast<int>(k);
  }
  return -1;
}

// Answers the next TfmSelSat, checking its title, with the line of the chart object of the kind and name.
void PickInChooser(const QString& title, char kind, const std::string& name) {
  When<TfmSelSat>([title, kind, name](TfmSelSat* chooser) {
    EXPECT_EQ(chooser->windowTitle(), title);
    const int line = LineOfKind(*chooser, kind, name);
    ASSERT_GE(line, 0) << name;
    chooser->ListSat->setCurrentRow(line);
    chooser->BitSel->click();
  });
}

class ProgramWalk : public test::MainWindowTest {
 protected:
  void SetUp() override {
    ++generation;
    for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "visual.tle"})
      if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
    // As main does: the program runs in its data folder.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(test::SourceDir() + "/data");
    state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = kMoment;
    ASSERT_TRUE(StartProgram(*state, options).started);
    ASSERT_GT(state->elements.ElementCount, 0);
    // The results go to a folder of the test's (the user's "папка: результаты").
    state->session.resultsFolder = results.Path();
    OpenWindow({.showHints = false, .openPopupMenus = false});
    ShowWindow();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }

  std::string ResultPath(const std::string& name) const { return results.Path() + "/" + name; }

  test::TempDir results;

 private:
  std::filesystem::path previous_;
};

// Answers a save dialog with a file of the results folder, after checking that it opens there with the filter.
void AnswerSaveDialog(const std::string& folder, const std::string& path, const QString& filterPart,
                      const QString& titlePart = QString()) {
  When<QFileDialog>([folder, path, filterPart, titlePart](QFileDialog* dialog) {
    EXPECT_TRUE(dialog->windowTitle().contains(titlePart)) << dialog->windowTitle().toStdString();
    EXPECT_EQ(std::filesystem::path(dialog->directory().absolutePath().toStdString()),
              std::filesystem::path(folder));
    EXPECT_TRUE(dialog->nameFilters().join(";;").contains(filterPart))
        << dialog->nameFilters().join(";;").toStdString();
    AcceptWithName(dialog, path);
  });
}

TEST_F(ProgramWalk, ApostropheToASavedPassListAndDiagram) {
  Session& s = state->session;
  ASSERT_GE(s.siteList.SiteCount, 2) << "data/statfirs.txt adds sites";
  const TSite wantedSite = s.siteList[2];
  std::string chosenSatellite;
  bool resultsShown = false, otherShown = false;
  bool confirmation = false;

  When<TfmSelEph>([&](TfmSelEph* dialog) {
    EXPECT_EQ(dialog->windowTitle(), U("Эфемериды: начальные условия"));
    // "изменить" of the site: the site list, line 2.
    When<TfmSelHol>([&](TfmSelHol* chooser) {
      EXPECT_EQ(chooser->windowTitle(), U(" Выбор. Пункт наблюдений."));
      chooser->ListBox->setCurrentRow(1);
      chooser->BitSel->click();
    });
    dialog->ButSite->click();
    EXPECT_EQ(dialog->Request().site.Number, wantedSite.Number);
    EXPECT_EQ(dialog->edSite->text(), ScreenText(wantedSite.Name));
    // "изменить" of the satellite: the chart's objects titled "Спутник Земли.", a satellite taken.
    PickInChooser(U(" Выбор. Спутник Земли."), 'S', "ISS (ZARYA)");
    dialog->ButSat->click();
    chosenSatellite = dialog->Request().satellite.Name;
    EXPECT_EQ(chosenSatellite, "ISS (ZARYA)");
    EXPECT_EQ(dialog->edSat->text(), U("ISS (ZARYA)"));

    When<TfmSatEph>([&](TfmSatEph* shown) {
      resultsShown = true;
      EXPECT_TRUE(shown->lbRight->text().contains(U("ISS (ZARYA)")));
      EXPECT_TRUE(shown->lbLeft->text().contains(ScreenText(wantedSite.Name)));
      // The diagram draws from the look kept by the window, after the computation's call has returned.
      shown->ButDiagram->click();
      ASSERT_TRUE(shown->DiagramShown());
      EXPECT_FALSE(shown->pbDiagram->pixmap().isNull());
      AnswerSaveDialog(results.Path(), ResultPath("diagram.png"), "*.png");
      shown->ButSave->click();
      QImageReader picture(QString::fromStdString(ResultPath("diagram.png")));
      EXPECT_EQ(picture.format(), "png");
      EXPECT_EQ(picture.size(), shown->pbDiagram->pixmap().size());
      shown->ButDiagram->click();
      ASSERT_FALSE(shown->DiagramShown());
      // Saving appends: the second save of one name asks nothing and keeps both.
      When<QMessageBox>([&](QMessageBox* box) {
        confirmation = true;
        box->reject();
      });
      AnswerSaveDialog(results.Path(), ResultPath("passes.txt"), "*.txt *.eph", U("дописываются в конец файла"));
      shown->ButSave->click();
      const auto once = std::filesystem::file_size(ResultPath("passes.txt"));
      EXPECT_GT(once, 0u);
      AnswerSaveDialog(results.Path(), ResultPath("passes.txt"), "*.txt *.eph");
      shown->ButSave->click();
      EXPECT_EQ(std::filesystem::file_size(ResultPath("passes.txt")), 2 * once);
      // "иное": the dialog again, left with Esc.
      When<TfmSelEph>([&](TfmSelEph* again) {
        otherShown = true;
        test::PressKey(again, Qt::Key_Escape);
      });
      shown->ButOther->click();
    });
    dialog->ButSel->click();
  });
  window->KeyPress('\'');
  EXPECT_TRUE(resultsShown);
  EXPECT_TRUE(otherShown);
  EXPECT_FALSE(confirmation) << "no question before appending";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // The loop's end puts the site's frames of the current moment back; the session's site is unchanged.
  EXPECT_EQ(s.currentSite.Number, 1872);
}

// A press on the object to save: the picture dialog, and the picture written under the name given.
void PressAndSavePicture(QWidget* target, const std::string& path) {
  When<QFileDialog>([path](QFileDialog* dialog) {
    EXPECT_TRUE(dialog->nameFilters().join(";;").contains("*.png"));
    AcceptWithName(dialog, path);
  });
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  EXPECT_EQ(QImageReader(QString::fromStdString(path)).format(), "png") << path;
}

TEST_F(ProgramWalk, TheChoiceGroupAndTheResultsBackgroundSavePictures) {
  bool resultsShown = false;
  When<TfmSelEph>([&](TfmSelEph* dialog) {
    PressAndSavePicture(dialog->gbChoice, ResultPath("choice.png"));
    EXPECT_TRUE(dialog->isVisible());
    When<TfmSatEph>([&](TfmSatEph* shown) {
      resultsShown = true;
      PressAndSavePicture(shown, ResultPath("results.png"));
      test::PressKey(shown, Qt::Key_Escape);
    });
    dialog->ButSel->click();
  });
  window->KeyPress('\'');
  EXPECT_TRUE(resultsShown);
}

TEST_F(ProgramWalk, DoubleQuoteWithAChosenBody) {
  Session& s = state->session;
  // "C": the Moon.
  PickInChooser(U(" Выбор. Небесные тела."), 'P', std::string("Луна"_cp));
  window->KeyPress('C');
  ASSERT_TRUE(s.objectChosen);
  ASSERT_EQ(s.chosenKind, 'P');
  // The header shows the moment the chart was moved to.
  EXPECT_EQ(window->ChartViewRecord().fields[4].text, ChartTimeTexts(s.currentMoment).time);

  bool resultsShown = false;
  When<TfmSelEph>([&](TfmSelEph* dialog) {
    EXPECT_EQ(dialog->windowTitle(), U("Эфемериды: взгляд со спутника"));
    EXPECT_EQ(dialog->edSite->text(), U("Солнце"));
    PickInChooser(U(" Выбор. Небесные тела."), 'P', std::string("Луна"_cp));
    dialog->ButSite->click();
    EXPECT_EQ(dialog->edSite->text(), U("Луна"));
    EXPECT_EQ(dialog->Observed().observedBody, 10);
    When<TfmSatEph>([&](TfmSatEph* shown) {
      resultsShown = true;
      shown->ButDiagram->click();
      EXPECT_TRUE(shown->DiagramShown());
      test::PressKey(shown, Qt::Key_Escape);
    });
    dialog->ButSel->click();
  });
  window->KeyPress('"');
  EXPECT_TRUE(resultsShown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProgramWalk, ChosenSatelliteMovesTheHeaderToItsRise) {
  Session& s = state->session;
  PickInChooser(U(" Выбор. Небесные тела."), 'S', "ISS (ZARYA)");
  const long double before = s.currentMoment;
  window->KeyPress('C');
  ASSERT_TRUE(s.objectChosen);
  EXPECT_NE(s.currentMoment, before) << "ISS is below the horizon at 18:00; the chart moves to its rise";
  EXPECT_EQ(window->ChartViewRecord().fields[4].text, ChartTimeTexts(s.currentMoment).time);
  EXPECT_EQ(window->ChartViewRecord().fields[3].text, ChartTimeTexts(s.currentMoment).date);
}

TEST_F(ProgramWalk, TheElementSetChooserLeavesTheChartPointingAtItsSets) {
  Session& s = state->session;
  When<TfmSatMel>([](TfmSatMel* chooser) { test::PressKey(chooser->ListSat, Qt::Key_Escape); });
  window->ChooseSatellite();  // sorts the element list by name
  int satellites = 0;
  for (int k = 0; k < s.chartObjects.objectCount; ++k) {
    const ChartObject& entry = s.chartObjects.objects[static_cast<std::size_t>(k)];
    if (entry.kind != 'S') continue;
    ++satellites;
    EXPECT_EQ(ElementAt(state->elements, entry.number).Name.substr(0, kObjectNameCapacity), entry.name);
  }
  EXPECT_GT(satellites, 10);
}

TEST_F(ProgramWalk, CtrlDragShowsTheFieldEnlargedInTheDiagram) {
  const Session& s = state->session;
  const int x = s.chart.centreX, y = s.chart.centreY;
  const QImage chart = window->ChartCanvas().Image().copy();
  // What the field holds on the chart: its lit pixels, the outline of the band aside (it is erased first).
  const int left = x - 60, right = x + 60, top = y - 40, bottom = y + 40;
  int litOnChart = 0;
  for (int py = top; py <= bottom; ++py)
    for (int px = left; px <= right; ++px)
      if (chart.pixel(px, py) != qRgb(0, 0, 0)) ++litOnChart;
  ASSERT_GT(litOnChart, 0) << "stars in the field";
  bool shown = false;
  When<TfmSatEph>([&](TfmSatEph* satEph) {
    shown = true;
    satEph->ButDiagram->click();
    ASSERT_TRUE(satEph->DiagramShown());
    const QImage picture = satEph->pbDiagram->pixmap().toImage();
    const int factor = std::min(picture.width() / (right - left + 1), picture.height() / (bottom - top + 1));
    EXPECT_GE(factor, 3) << picture.width() << "x" << picture.height();
    int lit = 0;
    for (int py = 0; py < picture.height(); ++py)
      for (int px = 0; px < picture.width(); ++px)
        if (picture.pixel(px, py) != qRgb(0, 0, 0)) ++lit;
    // Every lit pixel of the field becomes a square of factor x factor pixels.
    EXPECT_EQ(lit, litOnChart * factor * factor);
    test::PressKey(satEph, Qt::Key_Escape);
  });
  window->MouseDown(x, y, Qt::LeftButton, Qt::ControlModifier);
  window->MouseMove(right, bottom, Qt::ControlModifier);
  window->MouseUp(right, bottom, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(shown);
  EXPECT_EQ(window->ChartCanvas().Image(), chart);
}

TEST(QtTranslation, QtsOwnButtonsInRussian) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFileInfo::exists(folder + "/qtbase_ru.qm")) GTEST_SKIP() << "qt6-translations-l10n not installed";
  QTranslator* translator = LoadQtTranslation();
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), U("Отмена"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), U("Сохранить"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST_F(ProgramWalk, WithoutElementsThePassListSaysSo) {
  state->elements.ElementCount = 0;
  bool dialogShown = false;
  When<QDialog>([&](QDialog* dialog) {
    dialogShown = true;
    dialog->reject();
  });
  window->KeyPress('\'');
  EXPECT_EQ(window->lastMessage, std::string("нет элементов"_cp));
  QApplication::processEvents();
  EXPECT_FALSE(dialogShown);
}

TEST_F(ProgramWalk, CtrlSOffersBmpAndPng) {
  for (const char* name : {"sky.png", "sky.bmp"}) {
    When<QFileDialog>([&](QFileDialog* dialog) {
      const QString filters = dialog->nameFilters().join(";;");
      EXPECT_TRUE(filters.contains("*.bmp")) << filters.toStdString();
      EXPECT_TRUE(filters.contains("*.png")) << filters.toStdString();
      AcceptWithName(dialog, ResultPath(name));
    });
    test::PressKey(window.get(), Qt::Key_S, Qt::ControlModifier);
    QImageReader picture(QString::fromStdString(ResultPath(name)));
    EXPECT_EQ(picture.format(), std::string(name).substr(4).c_str());
    EXPECT_EQ(picture.size(), QSize(window->ClientWidth() + 8, window->ClientHeight() + 8));
  }
}

TEST_F(ProgramWalk, HelpOpensAndEscOrQClosesIt) {
  TfmHelZen& help = *window->Dialogs().fmHelZen;
  for (const auto& [key, text] : {std::pair{int(Qt::Key_Escape), QString()}, std::pair{int(Qt::Key_Q), U("q")}}) {
    window->KeyPress('H');
    ASSERT_TRUE(help.isVisible());
    EXPECT_FALSE(help.moHelp->toPlainText().isEmpty());
    test::PressKey(help.moHelp, key, Qt::NoModifier, text);
    EXPECT_FALSE(help.isVisible());
  }
}

// Esc and Q leave each dialog the keys open, and the program is where it was.
// "видимые за ночь" from the menu, then only keys and the order buttons: Down, Enter takes a pass and the list
// stays; brightest first, Enter takes the brightest; Esc leaves, the chart at the last pass taken.
TEST_F(ProgramWalk, TonightListByTheKeyboard) {
  state->session.currentMoment = kMoment + 0.5L;  // the night of 2018 January 10 to 11 at Звенигород
  std::vector<VisiblePass> taken;
  bool shown = false;
  When<TfmVisPas>([&](TfmVisPas* list) {
    shown = true;
    EXPECT_EQ(list->windowTitle(), U(" Видимые за ночь"));
    ASSERT_GT(list->Result().passes.size(), 3u);
    QWidget* keys = list->meResult;
    test::PressKey(keys, Qt::Key_Down);
    test::PressKey(keys, Qt::Key_Return);
    taken.push_back(list->Result().passes[1]);
    EXPECT_EQ(QApplication::activeModalWidget(), list);
    EXPECT_EQ(state->session.chosenSatellite.Name, ElementAt(state->elements, taken.back().number).Name);
    list->rbBright->click();
    test::PressKey(keys, Qt::Key_Home);
    test::PressKey(keys, Qt::Key_Enter);
    taken.push_back(list->Result().passes[0]);
    for (const VisiblePass& p : list->Result().passes) EXPECT_LE(taken.back().magnitude, p.magnitude);
    EXPECT_EQ(QApplication::activeModalWidget(), list);
    test::PressKey(keys, Qt::Key_Escape);
  });
  window->MenuAction("MenuEphVis")->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(taken.size(), 2u);
  const Session& s = state->session;
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.chosenSatellite.Name, ElementAt(state->elements, taken.back().number).Name);
  EXPECT_NEAR(s.currentMoment, taken.back().culmination, 1e-9L);
}

TEST_F(ProgramWalk, EscAndQLeaveEveryDialog) {
  struct Case {
    char command;
    int key;
    const char* text;
  };
  for (const Case& c : {Case{'\'', Qt::Key_Escape, ""}, Case{'"', Qt::Key_Escape, ""}, Case{'C', Qt::Key_Escape, ""},
                        Case{'C', Qt::Key_Q, "q"}, Case{'P', Qt::Key_Escape, ""}, Case{'P', Qt::Key_Q, "Q"},
                        Case{'S', Qt::Key_Escape, ""}, Case{'%', Qt::Key_Q, "q"}, Case{'E', Qt::Key_Escape, ""},
                        Case{'1', Qt::Key_Escape, ""}}) {
    bool shown = false;
    When<QDialog>([&](QDialog* dialog) {
      shown = true;
      QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
      test::PressKey(target, c.key, Qt::NoModifier, QString::fromUtf8(c.text));
      if (QApplication::activeModalWidget() == dialog) {
        ADD_FAILURE() << "still open after the key: command " << c.command;
        dialog->reject();
      }
    });
    window->KeyPress(c.command);
    EXPECT_TRUE(shown) << c.command;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.command;
  }
  EXPECT_EQ(state->session.currentSite.Number, 1872);
}

}  // namespace
}  // namespace zen
