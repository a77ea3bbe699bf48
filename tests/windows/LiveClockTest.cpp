// Live mode of the main window offscreen: "R" turns it on, the header's time field changes between redraws two
// seconds apart (its text and its pixels), the moment follows the computer clock within a second, a low chosen
// satellite makes the redraws five a second, a step key or the popup item ends it and the line says so; and the
// countdown line's texts.
#include "windows/LiveClock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>
#include <memory>

#include "chart/ChartRedraw.h"
#include "chart/Colours.h"
#include "frames/Vector.h"
#include "shell/StartUp.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

constexpr long double kSecond = 1.0L / 86400;

std::unique_ptr<ProgramState> StartedState() {
  auto state = std::make_unique<ProgramState>();
  state->catalogue.brightListOpen = true;
  ResetSession(state->session, 0, CatalogueSources(state->catalogue), LocalClock{2018, 1, 10, 21, 0, 0});
  state->session.currentMoment = 2458129.25L;  // 2018-01-10 18:00 UTC
  RecomputeMoment(*state);
  return state;
}

void RunEvents(double seconds) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < seconds * 1000) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class LiveMode : public test::MainWindowTest {
 protected:
  void SetUp() override {
    state = StartedState();
    OpenWindow({.openPopupMenus = false});
    ShowWindow();
  }
  void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(window.get(), &press);
  }
  // The pixels of the header's time field (field 4) as the window shows them.
  QImage TimeField() {
    const PixelRect r = window->ChartViewRecord().fields[4].rect;
    return window->ClientArea().grab().toImage().copy(r.left, r.top, r.Width(), r.Height());
  }
  std::string Line() { return window->Live().LineText().toStdString(); }
};

TEST_F(LiveMode, HeaderTicksAndTheMomentFollowsTheClock) {
  Session& s = state->session;
  Key(Qt::Key_R, "r");
  ASSERT_TRUE(s.liveMode);
  EXPECT_TRUE(window->Live().Running());
  EXPECT_EQ(window->Live().Interval(), kLiveInterval);
  // The moment is the computer clock's, within a second (the tick's own time included).
  EXPECT_LT(std::fabs(static_cast<double>((s.currentMoment - ClockMoment()) / kSecond)), 1.0);
  EXPECT_EQ(Line().rfind("реальное время ", 0), 0u) << Line();
  const std::string text = window->ChartViewRecord().fields[4].text;
  const QImage before = TimeField();
  RunEvents(2.1);
  EXPECT_NE(window->ChartViewRecord().fields[4].text, text);
  EXPECT_NE(TimeField(), before);
  EXPECT_LT(std::fabs(static_cast<double>((s.currentMoment - ClockMoment()) / kSecond)), 1.0);
}

TEST_F(LiveMode, AStepKeyEndsItAndSaysSo) {
  Session& s = state->session;
  Key(Qt::Key_R, "R");
  ASSERT_TRUE(s.liveMode);
  const long double live = s.currentMoment;
  Key(Qt::Key_Plus, "+");
  EXPECT_FALSE(s.liveMode);
  EXPECT_FALSE(window->Live().Running());
  EXPECT_NEAR(static_cast<double>((s.currentMoment - live) / kSecond), static_cast<double>(s.timeStep / kSecond),
              1e-3);
  EXPECT_EQ(Line(), "реальное время выключено: момент изменён вручную");
  // The moment stays where the step put it.
  const long double stepped = s.currentMoment;
  RunEvents(1.2);
  EXPECT_EQ(s.currentMoment, stepped);
}

TEST_F(LiveMode, PopupItemTurnsItOnAndOff) {
  QAction* item = window->MenuAction("ppLive");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), "в реальном времени");
  item->trigger();
  EXPECT_TRUE(state->session.liveMode);
  item->trigger();
  EXPECT_FALSE(state->session.liveMode);
  EXPECT_EQ(Line(), "реальное время выключено");
}

TEST_F(LiveMode, LowChosenSatelliteRedrawsFiveTimesASecond) {
  Session& s = state->session;
  s.chosenSatellite.MeanMotion = 15.5L;
  s.chosenSatellite.Epoch = ClockMoment();
  s.chosenSatellite.Name = "LOW TEST";
  s.objectChosen = true;
  s.chosenKind = 'S';
  Key(Qt::Key_R, "r");
  EXPECT_EQ(window->Live().Interval(), kLiveLowSatelliteInterval);
  EXPECT_NE(Line().find("LOW TEST: "), std::string::npos) << Line();
}

// The mount's cross: drawn where the mount's reported place of date falls on the chart. A place built from the
// chart centre's horizon direction through the frames' own matrix (refraction off, so that the seen and the true
// elevation agree) lands on the centre pixel; the cross is red there, and gone once the mount is not shown.
TEST_F(LiveMode, MountCrossAtTheMountsPlace) {
  Session& s = state->session;
  s.refractionOn = false;
  window->FullRedraw();
  const Vec3 horizon = SphToCartWest(1, s.chart.centreElevation, s.chart.centreAzimuth);
  const Spherical ofDate = CartToSphDeg(MatMulVec(MatTranspose(s.frames.horizonMatrix), horizon));
  s.mountShown = true;
  s.mountRa = ofDate.longitude / 15;
  s.mountDec = ofDate.latitude;
  window->FullRedraw();
  const ChartPixel pixel = MountPixel(s);
  EXPECT_NEAR(pixel.x, s.chart.centreX, 1);
  EXPECT_NEAR(pixel.y, s.chart.centreY, 1);
  EXPECT_EQ(window->ChartCanvas().Pixel(pixel.x + 4, pixel.y), clRed);
  EXPECT_EQ(window->ChartCanvas().Pixel(pixel.x, pixel.y - 4), clRed);
  s.mountShown = false;
  window->FullRedraw();
  EXPECT_NE(window->ChartCanvas().Pixel(pixel.x + 4, pixel.y), clRed);
}

// The countdown line: before the rise, up and lit, up in the shadow, no pass.
TEST(LiveCountdown, Texts) {
  const long double t = CalendarToJD(10, 1, 2018) + (23 * 3600 + 50 * 60) * kSecond;
  TrackWindow pass;
  pass.found = true;
  pass.start = t + 191 * kSecond;
  pass.end = t + 525 * kSecond;
  MountTarget lit, shadow;
  shadow.illumination = 2;
  struct Case {
    long double at;
    const TrackWindow* window;
    const MountTarget* place;
    const char* text;
  };
  const TrackWindow none;
  const Case cases[] = {
      {t, &pass, &lit, "ISS: восход через 00:03:11 (23:53:11 UTC)"},
      {t + 200 * kSecond, &pass, &lit, "ISS: виден, заход через 00:05:25 (23:58:45 UTC)"},
      {t + 200 * kSecond, &pass, &shadow, "ISS: в тени, заход через 00:05:25 (23:58:45 UTC)"},
      {t, &none, &lit, "ISS: нет восхода в ближайшие сутки"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp1251ToUtf8(LiveCountdownText("ISS", c.at, *c.window, *c.place)), c.text);
}

}  // namespace
}  // namespace zen
