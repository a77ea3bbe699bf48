// The main window offscreen: it opens and draws, keys and menu items reach the dispatcher, tiny sizes and mouse
// events outside the chart are harmless, the picture it saves is its client area and 4 pixels round it.
#include "windows/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLayout>
#include <QScreen>
#include <QMenuBar>
#include <QToolTip>
#include <sys/wait.h>

#include <QListWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "chart/Colours.h"
#include "shell/StartUp.h"
#include "windows/DialogKit.h"
#include "windows/HelpWindow.h"
#include "windows/SkyDialogs.h"
#include "support/TestPaths.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

constexpr long double kMoment = 2458129.25L;  // 2018-01-10 18:00 UTC

// A session as start-up leaves it, with both star sources marked open (no files are read by these tests).
std::unique_ptr<ProgramState> StartedState() {
  auto state = std::make_unique<ProgramState>();
  state->catalogue.brightListOpen = true;
  ResetSession(state->session, 0, CatalogueSources(state->catalogue), LocalClock{2018, 1, 10, 21, 0, 0});
  state->session.currentMoment = kMoment;
  RecomputeMoment(*state);
  return state;
}

class MainWindow : public test::MainWindowTest {
 protected:
  void SetUp() override {
    state = StartedState();
    OpenWindow({.openPopupMenus = false});
    ShowWindow();
  }
  void Key(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(window.get(), &press);
  }
  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF local(x, y);
    QMouseEvent event(type, local, window->ClientArea().mapToGlobal(local), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    QApplication::sendEvent(&window->ClientArea(), &event);
  }
  void Click(int x, int y, Qt::MouseButton button) {
    Mouse(QEvent::MouseButtonPress, x, y, button);
    Mouse(QEvent::MouseButtonRelease, x, y, button);
  }

};

TEST_F(MainWindow, OpensAtTheMinimumSizeAndDrawsTheBands) {
  EXPECT_EQ(window->windowTitle(), "Zenivard");
  // 78 widths of "W" in the chart font at least, three quarters of that high.
  Canvas probe(1, 1);
  probe.SetFont(ChartFont());
  const int least = 78 * probe.TextWidth("W");
  EXPECT_GE(window->ClientWidth(), least);
  EXPECT_GE(window->ClientHeight(), least / 4 * 3);
  const Canvas& canvas = window->ChartCanvas();
  ASSERT_EQ(canvas.Width(), window->ClientWidth());
  ASSERT_EQ(canvas.Height(), window->ClientHeight());
  const ChartLayout& layout = window->Layout();
  // Header band navy, chart area black at night (the sky brush), window green outside the bands.
  EXPECT_EQ(canvas.Pixel((layout.headerBand.left + layout.headerBand.right) / 2,
                         (layout.headerBand.top + layout.headerBand.bottom) / 2),
            clNavy);
  EXPECT_EQ(canvas.Pixel(layout.chartArea.left + 10, layout.chartArea.top + 10), clBlack);
  EXPECT_EQ(canvas.Pixel(1, layout.chartArea.top + 10), clGreen);
  EXPECT_EQ(window->font().family().toStdString(), ResolveFontFamily("Courier New"));
}

// Where no window manager holds the minimum, a window made smaller (xdotool windowsize) is enlarged again and moved
// towards the lower right corner: 20 pixels from the screen's right edge, 30 above its bottom.
TEST_F(MainWindow, ShrunkBelowTheMinimumIsEnlargedTowardsTheLowerRightCorner) {
  Canvas probe(1, 1);
  probe.SetFont(ChartFont());
  const int least = 78 * probe.TextWidth("W");
  // An outside resize: the size constraints Qt itself would apply are taken off first.
  window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  window->setMinimumSize(0, 0);
  window->ClientArea().setMinimumSize(0, 0);
  window->move(100, 80);
  window->resize(300, 200);
  // The resize, the enlargement queued by it, and the window system's answer to that.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_GE(window->ClientWidth(), least);
  EXPECT_GE(window->ClientHeight(), least / 4 * 3);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  EXPECT_EQ(frame.right(), screen.right() - 20);
  EXPECT_EQ(frame.bottom(), screen.bottom() - 30);
  EXPECT_EQ(window->ChartCanvas().Width(), window->ClientWidth());
}

// Captions are shown exactly as the program gives them: the application sets no display name, which the window
// system would append (" — Zenivard") to every caption.
TEST(Application, SetsNoDisplayNameThatCaptionsWouldCarry) {
  SetUpApplication();
  EXPECT_EQ(QCoreApplication::applicationName(), "Zenivard");
  // Without a display name of its own the application's display name follows its name.
  QCoreApplication::setApplicationName("probe");
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
  QCoreApplication::setApplicationName("Zenivard");
}

TEST_F(MainWindow, KeysReachTheDispatcher) {
  Session& s = state->session;
  const long double before = s.currentMoment;
  Key(Qt::Key_Plus, "+");
  EXPECT_NEAR(static_cast<double>(s.currentMoment - before), 1.0 / 24, 1e-9);
  Key(Qt::Key_Minus, "-");
  EXPECT_NEAR(static_cast<double>(s.currentMoment - before), 0.0, 1e-9);

  // Enter the view from a satellite with one chosen; Esc comes back to the sky and its menus.
  s.objectChosen = true;
  s.chosenKind = 'S';
  s.chosenSatellite.Epoch = kMoment;
  Key(Qt::Key_Ampersand, "&");
  EXPECT_EQ(s.viewState, 'L');
  EXPECT_FALSE(window->MenuAction("MenuEphSap")->isVisible());
  EXPECT_EQ(window->MenuAction("MenuEphSav")->text(), QString::fromUtf8("спутник и лимб"));
  Key(Qt::Key_Escape, QString(QChar(27)));
  EXPECT_EQ(s.viewState, 'S');
  EXPECT_TRUE(window->MenuAction("MenuEphSap")->isVisible());
  EXPECT_EQ(window->MenuAction("MenuEphSav")->text(), QString::fromUtf8("вектор состояния"));

  // While the rubber band is drawn keys do nothing.
  window->ChartViewRecord().bandActive = true;
  const long double held = s.currentMoment;
  Key(Qt::Key_Plus, "+");
  EXPECT_EQ(s.currentMoment, held);
}

TEST_F(MainWindow, MenuItemsReachTheDispatcher) {
  window->MenuAction("MenuDiaRe")->trigger();
  EXPECT_EQ(state->session.magnitudeLimit, 6.2f);
  window->MenuAction("MenuDiaRo")->trigger();
  EXPECT_EQ(state->session.magnitudeLimit, 25.2f);
  EXPECT_EQ(window->MenuAction("ppMapView")->toolTip(), QString::fromUtf8("прохождение спутников над Землёй"));
}

TEST_F(MainWindow, MainMenuItemsShowTheirHints) {
  QMenuBar& bar = *window->menuBar();
  const QAction* folders = window->MenuAction("MenuEphM");
  ASSERT_NE(folders, nullptr);
  const QPoint at = bar.actionGeometry(const_cast<QAction*>(folders)).center();
  QHelpEvent help(QEvent::ToolTip, at, bar.mapToGlobal(at));
  QApplication::sendEvent(&bar, &help);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("выбор папок для чтения и записи файлов"));
  QToolTip::hideText();
}

TEST_F(MainWindow, TinySizesAndMouseOutsideDoNotBreakIt) {
  for (const QSize size : {QSize(1, 1), QSize(0, 0), QSize(3, 200), QSize(200, 3)}) {
    window->ClientArea().resize(size);
    QApplication::processEvents();
    window->ClientArea().repaint();
    EXPECT_GE(window->ChartCanvas().Width(), 1);
    EXPECT_GE(window->ChartCanvas().Height(), 1);
  }
  window->resize(1, 1);
  QApplication::processEvents();
  const ChartProjection centre = state->session.chart;
  for (const QPoint p : {QPoint(-50, -50), QPoint(5000, 5000), QPoint(0, 0), QPoint(-1, 100000)}) {
    Mouse(QEvent::MouseMove, p.x(), p.y(), Qt::NoButton);
    Click(p.x(), p.y(), Qt::LeftButton);
    Click(p.x(), p.y(), Qt::RightButton);
  }
  EXPECT_EQ(state->session.chart.centreAzimuth, centre.centreAzimuth);
  EXPECT_EQ(state->session.chart.centreElevation, centre.centreElevation);
  EXPECT_FALSE(window->ChartViewRecord().objectBox.boxVisible);
}

TEST_F(MainWindow, ClicksOnTheChart) {
  window->resize(900, 700);
  QApplication::processEvents();
  Session& s = state->session;
  const ChartProjection& chart = s.chart;
  // The popup opens at the cursor, right-aligned right of the chart centre.
  Click(chart.centreX + 20, chart.centreY, Qt::RightButton);
  EXPECT_TRUE(window->lastPopupRightAligned);
  Click(chart.centreX - 20, chart.centreY, Qt::RightButton);
  EXPECT_FALSE(window->lastPopupRightAligned);
  EXPECT_EQ(window->lastPopupPoint, window->ClientArea().mapToGlobal(QPoint(chart.centreX - 20, chart.centreY)));
  // A left click above the centre moves the centre up (north-up chart: smaller y is higher).
  const long double before = chart.centreElevation;
  Click(chart.centreX, chart.centreY - chart.halfHeightPx / 2, Qt::LeftButton);
  EXPECT_GT(chart.centreElevation, before + 1);
}

// "H" and F1 show the help window beside the main window; entering a view starts its pages at the view's first.
TEST_F(MainWindow, HelpWindowFollowsTheView) {
  TfmHelZen& help = *window->Dialogs().fmHelZen;
  Key(Qt::Key_F1, QString());
  EXPECT_TRUE(help.isVisible());
  EXPECT_EQ(help.pages.firstPage, 11);
  Session& s = state->session;
  s.objectChosen = true;
  s.chosenKind = 'S';
  s.chosenSatellite.Epoch = kMoment;
  Key(Qt::Key_L, "l");
  EXPECT_EQ(help.pages.firstPage, 31);
  EXPECT_EQ(help.pages.currentPage, 31);
  Key(Qt::Key_Q, "q");
  EXPECT_EQ(help.pages.firstPage, 11);
  help.close();
}

// A click on a header field sends its letter; the mouse over a field shows its hint.
TEST_F(MainWindow, HeaderAndFooterFields) {
  Session& s = state->session;
  int plus = 0;
  for (int n = 1; n <= kFieldCount; ++n)
    if (window->ChartViewRecord().fields[n].letter == '+') plus = n;
  ASSERT_NE(plus, 0) << "no field sends +";
  const PixelRect r = window->ChartViewRecord().fields[plus].rect;
  const long double before = s.currentMoment;
  window->showHints = false;
  Mouse(QEvent::MouseMove, (r.left + r.right) / 2, (r.top + r.bottom) / 2, Qt::NoButton);
  EXPECT_FALSE(window->lastHint.isEmpty());
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2, Qt::LeftButton);
  EXPECT_NEAR(static_cast<double>(s.currentMoment - before), 1.0 / 24, 1e-9);
  // Below the bands, outside every field: no hint stays.
  Mouse(QEvent::MouseMove, s.chart.centreX + 3, s.chart.centreY + 7, Qt::NoButton);
  EXPECT_TRUE(window->lastHint.isEmpty());
}

// The readout follows a purely horizontal move too (the stored mouse position waits for both coordinates).
TEST_F(MainWindow, ReadoutFollowsAHorizontalMove) {
  Session& s = state->session;
  const int x = s.chart.centreX, y = s.chart.centreY - 20;
  Mouse(QEvent::MouseMove, x - 60, y, Qt::NoButton);
  std::string before;
  for (int n = 16; n <= 18; ++n) before += window->ChartViewRecord().fields[n].text;
  Mouse(QEvent::MouseMove, x + 60, y, Qt::NoButton);
  std::string after;
  for (int n = 16; n <= 18; ++n) after += window->ChartViewRecord().fields[n].text;
  EXPECT_NE(before, after);
  EXPECT_EQ(window->ChartViewRecord().lastMouseX, x - 60);  // the stored position kept: only x changed
}

TEST_F(MainWindow, PictureIsTheClientAreaAndFourPixelsRound) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/chart.bmp";
  int asked = 0;
  window->askPictureFileName = [&]() -> std::optional<std::string> {
    ++asked;
    return path;
  };
  Key(Qt::Key_S, "\x13", Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  QImage saved(QString::fromStdString(path));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.width(), window->ClientWidth() + 8);
  EXPECT_EQ(saved.height(), window->ClientHeight() + 8);

  // The menu item does the same; a .png name gives a PNG; cancelling writes nothing.
  const std::string png = dir.Path() + "/chart.png";
  window->askPictureFileName = [&]() -> std::optional<std::string> { return png; };
  window->MenuAction("MenuDiaS")->trigger();
  QImage savedPng(QString::fromStdString(png), "PNG");
  ASSERT_FALSE(savedPng.isNull());
  EXPECT_EQ(savedPng.width(), window->ClientWidth() + 8);
  const std::string never = dir.Path() + "/never.bmp";
  window->askPictureFileName = []() -> std::optional<std::string> { return std::nullopt; };
  window->SaveWindowPicture();
  EXPECT_FALSE(test::FileReadable(never));
}

TEST_F(MainWindow, ClosingStopsTheDrawing) {
  window->close();
  EXPECT_TRUE(window->ChartViewRecord().closing);
  const int width = window->ChartCanvas().Width();
  window->ClientArea().resize(width + 50, 300);
  QApplication::processEvents();
  EXPECT_EQ(window->ChartCanvas().Width(), width);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// The program itself: bad options and a folder without star catalogues stop it before any window.
struct ProgramRun {
  int status = -1;
  std::string err;
};

// The program beside zenivard-cli in the build's bin folder.
std::string ProgramPath() {
  const std::string cli = ZENIVARD_CLI;
  return cli.substr(0, cli.rfind('/') + 1) + "zenivard";
}

ProgramRun RunProgram(const std::string& arguments) {
  const std::string program = ProgramPath();
  test::TempDir out;
  const std::string errFile = out.Path() + "/err.txt";
  const std::string command =
      "QT_QPA_PLATFORM=offscreen '" + program + "' " + arguments + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile);
  run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

TEST(Program, StopsBeforeAnyWindow) {
  if (!test::FileReadable(ProgramPath())) GTEST_SKIP() << "zenivard not built";
  test::TempDir empty;
  const ProgramRun none = RunProgram("--data '" + empty.Path() + "' --screenshot '" + empty.Path() + "/x.png'");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no catalogues"), std::string::npos) << none.err;
  EXPECT_FALSE(test::FileReadable(empty.Path() + "/x.png"));

  const ProgramRun badMoment = RunProgram("--moment 2018-02-30");
  EXPECT_EQ(badMoment.status, 2);
  EXPECT_NE(badMoment.err.find("2018-02-30"), std::string::npos) << badMoment.err;
  const ProgramRun badFolder = RunProgram("--data /nonexistent/folder");
  EXPECT_EQ(badFolder.status, 2);
  EXPECT_NE(badFolder.err.find("/nonexistent/folder"), std::string::npos) << badFolder.err;
}

TEST(Program, WithoutADisplaySaysHowToRunIt) {
  if (!test::FileReadable(ProgramPath())) GTEST_SKIP() << "zenivard not built";
  test::TempDir out;
  const std::string errFile = out.Path() + "/err.txt";
  // No display and no platform named: one line naming xvfb-run, a failure status, and no abort of Qt's.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + ProgramPath() +
                              "' --data '" + test::SourceDir() + "/data' >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(errFile);
  const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(err.find("xvfb-run -a"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A real X session (a virtual server of its own, xvfb-run picking a free display): the program draws and ends
// cleanly. Under the sanitizer build this is where the session-bus library's leak report showed (exit 1); it is
// suppressed as a third-party leak.
TEST(Program, EndsCleanlyUnderARealXServer) {
  if (!test::FileReadable(ProgramPath())) GTEST_SKIP() << "zenivard not built";
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run not installed";
  test::TempDir out;
  const std::string png = out.Path() + "/window.png", errFile = out.Path() + "/err.txt";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM xvfb-run -a -s '-screen 0 1280x900x24' '" +
                              ProgramPath() + "' --data '" + test::SourceDir() +
                              "/data' --moment 2018-01-10T18:00 --screenshot '" + png + "' >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(command.c_str());
  std::ifstream in(errFile);
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(raw)) << err;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << err;
  EXPECT_EQ(err.find("LeakSanitizer"), std::string::npos) << err;
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

TEST(Program, DrawsTheSkyOfTheDataFolder) {
  if (!test::FileReadable(ProgramPath())) GTEST_SKIP() << "zenivard not built";
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  test::TempDir out;
  const std::string png = out.Path() + "/window.png";
  const ProgramRun run =
      RunProgram("--data '" + test::SourceDir() + "/data' --moment 2018-01-10T18:00 --screenshot '" + png + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // Stars drawn: the black night sky of the chart has bright pixels in it.
  int bright = 0;
  for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
    for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x)
      if (qGray(image.pixel(x, y)) > 128) ++bright;
  EXPECT_GT(bright, 20);
}

// With the data folder: the mouse on a drawn object shows its box, a left click there chooses it.
TEST(MainWindowWithData, ObjectBoxAndChoice) {
  for (const char* name : {"onlybrs.dat", "EphemAll.jpl"})
    if (!test::FileReadable(test::DataFile(name))) GTEST_SKIP() << "data/" << name << " not built";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(test::SourceDir() + "/data");
  auto state = std::make_unique<ProgramState>();
  StartOptions options;
  options.moment = kMoment;
  ASSERT_TRUE(StartProgram(*state, options).started);
  std::filesystem::current_path(previous);
  TfmZen window(*state);
  window.showMessageBoxes = false;
  window.showHints = false;
  window.show();
  QApplication::processEvents();
  Session& s = state->session;
  const ChartObject* target = nullptr;
  for (int k = 0; k < s.chartObjects.objectCount && !target; ++k) {
    const ChartObject& o = s.chartObjects.objects[static_cast<std::size_t>(k)];
    if (o.drawn && StrictlyInside(s.chart.plotBox, o.x, o.y)) target = &o;
  }
  ASSERT_NE(target, nullptr) << "nothing drawn";
  const ChartObject object = *target;
  // Three pixels off a mark with nothing else drawn near it: its box, the arrow need not hit the mark's centre.
  bool loneFound = false;
  for (int k = 0; k < s.chartObjects.objectCount; ++k) {
    const ChartObject& lone = s.chartObjects.objects[static_cast<std::size_t>(k)];
    if (!lone.drawn || !StrictlyInside(s.chart.plotBox, lone.x + 3, lone.y - 3)) continue;
    bool alone = true;
    for (int j = 0; j < s.chartObjects.objectCount && alone; ++j) {
      const ChartObject& other = s.chartObjects.objects[static_cast<std::size_t>(j)];
      if (j != k && other.drawn && std::abs(other.x - lone.x) <= 10 && std::abs(other.y - lone.y) <= 10) alone = false;
    }
    if (!alone) continue;
    const QPointF near(lone.x + 3, lone.y - 3);
    QMouseEvent hover(QEvent::MouseMove, near, window.ClientArea().mapToGlobal(near), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window.ClientArea(), &hover);
    EXPECT_TRUE(window.ChartViewRecord().objectBox.boxVisible) << lone.name;
    EXPECT_EQ(s.chosenIndex, k + 1);
    loneFound = true;
    break;
  }
  EXPECT_TRUE(loneFound) << "no mark drawn apart from the others";
  const QPointF at(object.x, object.y);
  QMouseEvent move(QEvent::MouseMove, at, window.ClientArea().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&window.ClientArea(), &move);
  EXPECT_TRUE(window.ChartViewRecord().objectBox.boxVisible);
  EXPECT_TRUE(window.BoxInform->isVisible());
  EXPECT_GT(window.BoxInform->count(), 0);
  QMouseEvent press(QEvent::MouseButtonPress, at, window.ClientArea().mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, window.ClientArea().mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window.ClientArea(), &press);
  QApplication::sendEvent(&window.ClientArea(), &release);
  EXPECT_TRUE(s.objectChosen);
  EXPECT_EQ(s.chosenKind, object.kind);
  EXPECT_FALSE(window.BoxInform->isVisible());
}

}  // namespace
}  // namespace zen
