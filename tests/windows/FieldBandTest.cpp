// The Ctrl-drag field selection on the main window: the inverting band follows the mouse and leaves no trace, a
// drag of 15 pixels lists nothing, a larger one lists the field's objects in the results window; "Y" lists the
// 50 x 50 field at the chart centre.
#include "windows/MainWindow.h"
#include "chart/Colours.h"
#include <QLabel>
#include "windows/ViewResultsWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "text/Cp1251.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

std::unique_ptr<ProgramState> StartedState() {
  auto state = std::make_unique<ProgramState>();
  state->catalogue.brightListOpen = true;
  ResetSession(state->session, 0, CatalogueSources(state->catalogue), LocalClock{2018, 1, 10, 21, 0, 0});
  state->session.currentMoment = 2458129.25L;
  RecomputeMoment(*state);
  return state;
}

class FieldBand : public test::MainWindowTest {
 protected:
  void SetUp() override {
    state = StartedState();
    OpenWindow({.showResultsWindows = false});
    ShowWindow();
  }
};

TEST_F(FieldBand, DragDrawsAndErasesAndListsOnlyLargeFields) {
  const Session& s = state->session;
  const int x = s.chart.centreX, y = s.chart.centreY;
  const QImage before = window->ChartCanvas().Image().copy();
  window->MouseDown(x, y, Qt::LeftButton, Qt::ControlModifier);
  ASSERT_TRUE(window->ChartViewRecord().bandActive);
  window->MouseMove(x + 30, y + 20, Qt::ControlModifier);
  EXPECT_NE(window->ChartCanvas().Image(), before);  // the band is drawn
  window->MouseMove(x + 15, y + 40, Qt::ControlModifier);
  // A drag of 15 pixels across: no listing, no trace.
  window->MouseUp(x + 15, y + 40, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_FALSE(window->ChartViewRecord().bandActive);
  EXPECT_EQ(window->ChartCanvas().Image(), before);
  EXPECT_TRUE(window->ResultsWindow().MemoLines().empty() ||
              window->ResultsWindow().MemoLines() == std::vector<std::string>{""});

  window->MouseDown(x, y, Qt::LeftButton, Qt::ControlModifier);
  window->MouseMove(x + 40, y + 30, Qt::ControlModifier);
  window->MouseUp(x + 40, y + 30, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(window->ChartCanvas().Image(), before);
  EXPECT_EQ(s.ephemerisMode, 'R');
  const std::vector<std::string> lines = window->ResultsWindow().MemoLines();
  ASSERT_GE(lines.size(), 9u);
  EXPECT_NE(Cp1251ToUtf8(lines[4]).find("размер выбранного поля"), std::string::npos);
  EXPECT_EQ(window->ResultsWindow().windowTitle(), QString::fromUtf8(" Объекты в поле зрения"));
}

TEST_F(FieldBand, PressOutsideThePlotBoxStartsNothing) {
  window->MouseDown(1, 1, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_FALSE(window->ChartViewRecord().bandActive);
}

TEST_F(FieldBand, CommandYListsTheCentreField) {
  const QImage before = window->ChartCanvas().Image().copy();
  DispatchCommand(*state, *window, 'Y');
  EXPECT_EQ(state->session.ephemerisMode, 'R');
  EXPECT_EQ(window->ChartCanvas().Image(), before);
  const std::vector<std::string> lines = window->ResultsWindow().MemoLines();
  ASSERT_GE(lines.size(), 9u);
  // 50 pixels of the field: the size line is not empty.
  EXPECT_NE(Cp1251ToUtf8(lines[4]).find("размер выбранного поля"), std::string::npos);
}

TEST(DrawFieldPicture, EnlargesTheFieldByAWholeFactorOrShrinksIt) {
  QImage field(20, 10, QImage::Format_RGB32);
  field.fill(Qt::black);
  field.setPixel(3, 4, qRgb(255, 255, 255));
  Canvas canvas(200, 150, clGreen);
  DrawFieldPicture(canvas, field);
  // Factor 10 (the height would allow 15): 200 x 100 centred, 25 rows of black above and below.
  int white = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x)
      if (canvas.Pixel(x, y) == clWhite) ++white;
  EXPECT_EQ(white, 100);
  EXPECT_EQ(canvas.Pixel(35, 25 + 45), clWhite);
  EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
  // A field larger than the box fits inside it.
  QImage large(400, 100, QImage::Format_RGB32);
  large.fill(Qt::white);
  Canvas small(200, 150, clGreen);
  DrawFieldPicture(small, large);
  EXPECT_EQ(small.Pixel(100, 75), clWhite);
  EXPECT_EQ(small.Pixel(100, 20), clBlack);
}

}  // namespace
}  // namespace zen
