// The "телескоп" menu of a window against the INDI server with its telescope simulator, offscreen: the link
// dialog finds and chooses the simulator, "вести" follows the chosen satellite in a rehearsal, Esc and "стоп"
// stop the mount, and what cannot be tracked is said in the status line; the "вести" of the results windows goes
// the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <chrono>
#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "windows/TonightWindow.h"
#include "orbits/ElementReaders.h"
#include "windows/ResultsWindow.h"
#include "windows/MainWindow.h"
#include "sites/Sites.h"
#include "support/BundledProgram.h"
#include "support/TestPaths.h"
#include "telescope/IndiServerFixture.h"
#include "windows/TelescopeMenu.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"

namespace zen {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test-telescope";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Left for the process's end: a QApplication destroyed among the exit handlers meets Qt's own statics
    // already gone.
    new QApplication(argc, argv);
  }
  return *static_cast<QApplication*>(QApplication::instance());
}

// Runs the window's events (the tracker's timer among them) until done() or `seconds` have passed.
template <typename Done>
bool Wait(Done done, double seconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < seconds * 1000) {
    if (done()) return true;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class TelescopeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    state = std::make_unique<ProgramState>();
    state->ephemeris.dataFolders = {test::DataFile("")};
    if (!OpenEphemeris(state->ephemeris))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
    ReadTwoLineFile(state->elements, test::DataFile("visual.tle"));
    state->session.currentSite = DefaultSite();
    state->session.currentMoment = CalendarToJD(10, 1, 2018) + 18.0L / 24;
    window = std::make_unique<QMainWindow>();
    control = new TTelescopeControl(*window, *state, [this] {
      ++chooserCalls;
      return std::optional<TElementSet>();
    });
  }
  void TearDown() override { window.reset(); }

  void Choose(int catalogueNumber) {
    for (int k = 1; k <= state->elements.ElementCount; ++k)
      if (ElementAt(state->elements, k).CatalogueNumber == catalogueNumber) {
        state->session.chosenSatellite = ElementAt(state->elements, k);
        state->session.objectChosen = true;
        state->session.chosenKind = 'S';
      }
  }
  std::string Status() const { return control->StatusText().toStdString(); }
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<QMainWindow> window;
  TTelescopeControl* control = nullptr;
  int chooserCalls = 0;
};

TEST_F(TelescopeWindow, MenuItems) {
  QMenu* menu = window->menuBar()->findChild<QMenu*>("MenuTelescope");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title().toStdString(), "телескоп");
  std::vector<std::string> captions;
  for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"связь...", "вести", "стоп"}));
  // No status line until the telescope is used: the window keeps its layout.
  EXPECT_EQ(window->findChild<QStatusBar*>(), nullptr);
}

TEST_F(TelescopeWindow, WithoutALinkOrElementsNothingIsTracked) {
  Choose(41105);
  control->Track();
  EXPECT_EQ(Status(), "нет связи с телескопом");
  EXPECT_FALSE(control->Tracking());
  EXPECT_TRUE(control->Dialog().isVisible());  // the link dialog is offered
  test::IndiServer server;
  if (!server.Started()) GTEST_SKIP() << "no INDI server: " << server.Why();
  control->Dialog().edServer->setText("127.0.0.1");
  control->Dialog().sePort->setValue(server.Port());
  control->ConnectServer();
  state->elements.ElementCount = 0;
  control->Track();
  EXPECT_EQ(Status(), "нет элементов");
  EXPECT_EQ(chooserCalls, 0);
}

// A server that floods the window's link while nothing is tracked is dropped all the same, and said.
TEST_F(TelescopeWindow, FloodingServerIsDroppedBetweenTracks) {
  test::FakeIndiServer server("flood", 0.5);
  ASSERT_TRUE(server.Started()) << server.Why();
  control->Dialog().edServer->setText("127.0.0.1");
  control->Dialog().sePort->setValue(server.Port());
  control->ConnectServer();
  ASSERT_EQ(control->Link().Device(), "Fake Mount") << Status();
  ASSERT_TRUE(Wait([this] { return !control->Link().ServerUp(); }, 5)) << Status();
  EXPECT_EQ(Status(), "сервер INDI шлёт слишком много сообщений, связь разорвана");
}

// The link dialog shows the link's true state between tracks: a server gone silent is "не отвечает".
TEST_F(TelescopeWindow, DialogSaysASilentServerDoesNotAnswer) {
  test::FakeIndiServer server("silent", 0.5);
  ASSERT_TRUE(server.Started()) << server.Why();
  control->Dialog().edServer->setText("127.0.0.1");
  control->Dialog().sePort->setValue(server.Port());
  control->ConnectServer();
  ASSERT_EQ(control->Link().Device(), "Fake Mount") << Status();
  const auto dialogText = [this] { return control->Dialog().laStatus->text().toStdString(); };
  EXPECT_TRUE(Wait([&] { return dialogText() == "телескоп: стоит (Fake Mount)"; }, 1.5)) << dialogText();
  EXPECT_TRUE(Wait([&] { return dialogText() == "телескоп: не отвечает (Fake Mount)"; }, 6)) << dialogText();
}

TEST_F(TelescopeWindow, TrackAndEsc) {
  test::IndiServer server;
  if (!server.Started()) GTEST_SKIP() << "no INDI server: " << server.Why();
  control->Dialog().edServer->setText("127.0.0.1");
  control->Dialog().sePort->setValue(server.Port());
  control->ConnectServer();
  ASSERT_EQ(control->Dialog().cbDevice->count(), 1);
  EXPECT_EQ(control->Dialog().cbDevice->currentText().toStdString(), "Telescope Simulator");
  EXPECT_EQ(control->Link().Device(), "Telescope Simulator");
  // The site went to the mount when it was chosen.
  Wait(
      [this] {
        return control->Link().State().siteKnown && std::fabs(control->Link().State().latitude - 55.699306) < 1e-5;
      },
      3);
  EXPECT_NEAR(control->Link().State().latitude, static_cast<double>(DefaultSite().Latitude), 1e-6);

  // The chosen geostationary satellite, rehearsed at the program's moment: the mount slews, then tracks.
  Choose(41105);
  control->Dialog().cbRehearse->setChecked(true);
  control->Track();
  ASSERT_TRUE(control->Tracking()) << Status();
  EXPECT_EQ(chooserCalls, 0);
  // The line names the satellite, its state and its offset.
  Wait([this] { return Status().rfind("телескоп: ELEKTRO-L 2: наводится", 0) == 0; }, 3);
  EXPECT_EQ(Status().rfind("телескоп: ELEKTRO-L 2: наводится, смещение ", 0), 0u) << Status();
  ASSERT_TRUE(Wait([this] { return Status().rfind("телескоп: ELEKTRO-L 2: ведёт, смещение 0.", 0) == 0; }, 40))
      << Status();
  // The status line at the window's foot says the same.
  QLabel* line = window->findChild<QLabel*>("laTelescopeStatus");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), control->StatusText());
  // The chart gets the mount's reported place for its cross.
  EXPECT_TRUE(state->session.mountShown);
  EXPECT_NEAR(state->session.mountDec, control->Link().State().reading.dec, 0.1);
  // Black on lime, as the object box: readable on the window's green.
  EXPECT_NE(line->styleSheet().indexOf("background: #00ff00; color: black"), -1) << line->styleSheet().toStdString();

  // Esc stops the mount.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &esc);
  EXPECT_FALSE(control->Tracking());
  EXPECT_NE(Status().find("стоп: Esc"), std::string::npos) << Status();
  EXPECT_FALSE(state->session.mountShown);
  ASSERT_TRUE(Wait([this] { return !control->Link().State().tracking; }, 3));
  EXPECT_FALSE(control->Link().State().reading.slewing);
}

// "вести" of the results windows: the tonight list hands the mount the satellite of its selected line from the
// current site, the pass list its request's satellite from the request's site; both reach the tracker of the
// main window's telescope menu.
class TrackFromResults : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "visual.tle"})
      if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
    server = std::make_unique<test::IndiServer>();
    if (!server->Started()) GTEST_SKIP() << "no INDI server: " << server->Why();
    state = test::StartOnBundledData(CalendarToJD(20, 1, 2018) + 18.0L / 24);
    ASSERT_TRUE(state);
    window = std::make_unique<TfmZen>(*state);
    window->showMessageBoxes = false;
    window->showHints = false;
    window->showResultsWindows = false;
    window->show();
    TTelescopeControl& telescope = window->Telescope();
    telescope.Dialog().edServer->setText("127.0.0.1");
    telescope.Dialog().sePort->setValue(server->Port());
    telescope.Dialog().cbRehearse->setChecked(true);  // the program's moment, not today's clock
    telescope.ConnectServer();
    ASSERT_EQ(telescope.Link().Device(), "Telescope Simulator") << telescope.StatusText().toStdString();
  }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
  }
  // Whether the mount reports the site's latitude and the longitude the rehearsal gives it (MountSite: turned by
  // the sidereal time between the rehearsal's moment and the clock; 0.01 degree is 2.4 s of the clocks' reading).
  bool MountAt(const TSite& site) {
    const SatelliteTracker* tracker = window->Telescope().Tracker();
    if (tracker == nullptr) return false;
    const long double now = ClockMoment();
    const TSite sent = MountSite(site, tracker->Clock().Read(now), now);
    return Wait(
        [&] {
          const MountState m = window->Telescope().Link().State();
          double turn = std::fmod(std::fabs(m.longitude - static_cast<double>(sent.Longitude)), 360.0);
          turn = std::min(turn, 360 - turn);
          return m.siteKnown && std::fabs(m.latitude - static_cast<double>(site.Latitude)) < 1e-5 && turn < 0.01;
        },
        5);
  }

  std::unique_ptr<test::IndiServer> server;
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<TfmZen> window;
};

TEST_F(TrackFromResults, TonightListTracksTheSatelliteOfTheSelectedLine) {
  window->findChild<QAction*>("MenuEphVis")->trigger();
  TfmVisPas* list = window->findChild<TfmVisPas*>("fmVisPas");
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->Result().passes.size(), 3u);
  // Not the first pass, and not the chosen satellite: the line decides.
  const VisiblePass pass = list->Result().passes[3];
  ASSERT_FALSE(state->session.objectChosen);
  const TextLines memo = list->MemoLines();
  const auto line = std::find(memo.begin(), memo.end(), VisiblePassLine(pass));
  ASSERT_NE(line, memo.end());
  list->meResult->setTextCursor(
      QTextCursor(list->meResult->document()->findBlockByNumber(static_cast<int>(line - memo.begin()))));
  list->ButTrack->click();

  TTelescopeControl& telescope = window->Telescope();
  ASSERT_NE(telescope.Tracker(), nullptr) << telescope.StatusText().toStdString();
  const TElementSet& tracked = telescope.Tracker()->Controller().Satellite();
  EXPECT_EQ(tracked.CatalogueNumber, pass.catalogue);
  EXPECT_EQ(tracked.Epoch, ElementAt(state->elements, pass.number).Epoch);
  EXPECT_EQ(telescope.Tracker()->Controller().Site().Name, DefaultSite().Name);
  EXPECT_TRUE(telescope.Tracking()) << telescope.StatusText().toStdString();
  EXPECT_TRUE(MountAt(DefaultSite()));
  // The list's own "стоп" (its modality blocks the main menu's).
  ASSERT_TRUE(list->ButStop->isVisibleTo(list));
  list->ButStop->click();
  EXPECT_FALSE(telescope.Tracking());
  EXPECT_NE(telescope.StatusText().toStdString().find("стоп: остановлено пользователем"), std::string::npos);
}

TEST_F(TrackFromResults, PassListTracksItsSatelliteFromItsSite) {
  // A geostationary satellite over a site other than the current one.
  EphemerisRequest request;
  for (int k = 1; k <= state->elements.ElementCount; ++k)
    if (ElementAt(state->elements, k).CatalogueNumber == 41105) request.satellite = ElementAt(state->elements, k);
  ASSERT_EQ(request.satellite.CatalogueNumber, 41105);
  request.site = SiteFromPoint(std::string("Пулково"_cp), 59.7719L, 30.3261L);
  request.period = 1 / request.satellite.MeanMotion;
  request.start = state->session.currentMoment;
  request.finish = request.start + 0.5L;
  request.step = 60.0L / 86400;
  request.limit = 10;
  request.visibility = false;
  TfmSatEph* passes = window->findChild<TfmSatEph*>("fmSatEph");
  ASSERT_NE(passes, nullptr);
  passes->ComputeSite(MakePassLook(&state->ephemeris, request, false, 'S'), request);
  passes->show();
  ASSERT_TRUE(passes->ButTrack->isVisible());
  passes->ButTrack->click();

  TTelescopeControl& telescope = window->Telescope();
  ASSERT_NE(telescope.Tracker(), nullptr) << telescope.StatusText().toStdString();
  EXPECT_EQ(telescope.Tracker()->Controller().Satellite().CatalogueNumber, 41105);
  EXPECT_EQ(telescope.Tracker()->Controller().Site().Name, request.site.Name);
  EXPECT_TRUE(telescope.Tracking()) << telescope.StatusText().toStdString();
  // The mount was told the request's site, not the program's current one.
  EXPECT_TRUE(MountAt(request.site));
  EXPECT_EQ(state->session.currentSite.Name, DefaultSite().Name);
  ASSERT_TRUE(passes->ButStop->isVisible());
  passes->ButStop->click();
  EXPECT_FALSE(telescope.Tracking());
  passes->hide();
}

// While "вести" runs the chart follows the tracker's moment (here the rehearsal's), a modal window gets the
// menu's "стоп", and Esc stops the mount and does nothing else: the moment, the field and the chosen satellite
// stay. Once stopped, Esc is the return to the start position again.
TEST_F(TrackFromResults, EscWhileTrackingOnlyStopsTheMount) {
  Session& s = state->session;
  for (int k = 1; k <= state->elements.ElementCount; ++k)
    if (ElementAt(state->elements, k).CatalogueNumber == 41105) {
      s.chosenSatellite = ElementAt(state->elements, k);
      s.objectChosen = true;
      s.chosenKind = 'S';
    }
  ASSERT_TRUE(s.objectChosen);
  const long double start = s.currentMoment;
  const std::int16_t field = s.fieldIndex;
  TTelescopeControl& telescope = window->Telescope();
  telescope.Track();
  ASSERT_TRUE(telescope.Tracking()) << telescope.StatusText().toStdString();
  // Two cycles of the tracker: the chart's moment is the rehearsal's, a second or more past its start.
  ASSERT_TRUE(Wait([&] { return s.currentMoment > start + 1.5L / 86400; }, 4));
  EXPECT_LT(s.currentMoment, start + 10.0L / 86400);

  QDialog results(window.get());
  results.setModal(true);
  results.show();
  EXPECT_TRUE(results.actions().contains(telescope.StopAction()));
  EXPECT_EQ(telescope.StopAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  results.hide();

  const long double moment = s.currentMoment;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &esc);
  EXPECT_FALSE(telescope.Tracking());
  EXPECT_NE(telescope.StatusText().toStdString().find("стоп: Esc"), std::string::npos);
  EXPECT_EQ(s.currentMoment, moment);
  EXPECT_EQ(s.fieldIndex, field);
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.chosenSatellite.CatalogueNumber, 41105);
  // Not tracking now: Esc returns to the start position (the computer clock's moment, nothing chosen).
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &again);
  EXPECT_FALSE(s.objectChosen);
  EXPECT_GT(s.currentMoment, start + 300);
}

}  // namespace
}  // namespace zen
