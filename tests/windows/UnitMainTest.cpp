// The main window offscreen: it opens and draws, keys and menu items reach the dispatcher, tiny sizes and mouse
// events outside the chart are harmless, the picture it saves is its client area and 4 pixels round it.
#include "shell/UnitMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>

#include "chart/Colours.h"
#include "support/TestPaths.h"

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

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    state = StartedState();
    window = std::make_unique<TfmZen>(*state);
    window->showMessageBoxes = false;
    window->openPopupMenus = false;
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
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

  std::unique_ptr<ProgramState> state;
  std::unique_ptr<TfmZen> window;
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
  s.bandActive = true;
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
  EXPECT_FALSE(state->session.objectBox.boxVisible);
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

// A click on a header field sends its letter; the mouse over a field shows its hint.
TEST_F(MainWindow, HeaderAndFooterFields) {
  Session& s = state->session;
  int plus = 0;
  for (int n = 1; n <= kFieldCount; ++n)
    if (s.fields[n].letter == '+') plus = n;
  ASSERT_NE(plus, 0) << "no field sends +";
  const PixelRect r = s.fields[plus].rect;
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
  EXPECT_TRUE(state->session.closing);
  const int width = window->ChartCanvas().Width();
  window->ClientArea().resize(width + 50, 300);
  QApplication::processEvents();
  EXPECT_EQ(window->ChartCanvas().Width(), width);
}

}  // namespace
}  // namespace zen
