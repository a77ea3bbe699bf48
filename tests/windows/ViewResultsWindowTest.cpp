// TfmSatEph in the modes of the view from a satellite and of the chart fields, driven offscreen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frames/ChartObject.h"
#include "chart/Colours.h"
#include "windows/ViewResultsWindow.h"
#include "sites/Sites.h"

namespace zen {
namespace {

TElementSet Low(const char* name, long double inclination, long double meanMotion) {
  TElementSet s;
  s.Name = name;
  s.Epoch = 2458139.4L;
  s.Inclination = inclination;
  s.Node = 33;
  s.Eccentricity = 0.0004L;
  s.ArgPerigee = 28;
  s.MeanAnomaly = 40;
  s.MeanMotion = meanMotion;
  return s;
}

EphemerisState NoEphemeris() {
  EphemerisState e;
  e.dataFolders = {"/nonexistent-folder"};
  return e;
}

TEST(ViewResultsWindow, EventsWithTheirDiagram) {
  EphemerisRequest request;
  request.satellite = Low("LOW", 51.6L, 15.54L);
  request.otherSatellite = Low("GEO", 0.05L, 1.0027L);
  request.site.Name = "GEO";
  request.period = 1 / request.satellite.MeanMotion;
  request.start = 2458139.5L;
  request.finish = request.start + 0.3L;
  request.step = 10.0L / 86400;
  request.limit = 200;
  request.visibility = true;
  EphemerisState ephemeris = NoEphemeris();
  TfmSatEph window;
  ShowEventResults(window, request, {'S', 0}, ephemeris);
  EXPECT_EQ(window.Mode(), 'O');
  EXPECT_EQ(window.MemoLines(), ComputeEventResults(request, {'S', 0}, ephemeris).results.lines);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(" Прогноз событий"));
  window.show();
  window.ToggleClicked();
  ASSERT_TRUE(window.DiagramShown());
  const QImage picture = window.pbDiagram->pixmap().toImage();
  ASSERT_FALSE(picture.isNull());
  // Red set marks and yellow rise marks stand on the aqua plot area.
  bool red = false, yellow = false;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
      red = red || p == 0xFF0000;
      yellow = yellow || p == 0xFFFF00;
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(yellow);
  window.hide();
}

TEST(ViewResultsWindow, LimbHasNeitherDiagramNorOther) {
  LimbListingInput input;
  input.lookSatellite = Low("LOOK", 51.6L, 15.54L);
  input.site = DefaultSite();
  input.moment = 2458139.5L;
  input.step = 60.0L / 86400;
  input.limit = 6;
  EphemerisState ephemeris = NoEphemeris();
  TfmSatEph window;
  ShowLimbResults(window, input, ephemeris);
  EXPECT_EQ(window.Mode(), 'L');
  EXPECT_TRUE(window.ButDiagram->isHidden());
  EXPECT_TRUE(window.ButOther->isHidden());
  window.ToggleClicked();
  EXPECT_FALSE(window.DiagramShown());
  EXPECT_EQ(window.lbLeft->text(), QString::fromUtf8(" взгляд со спутника - LOOK "));
}

TEST(ViewResultsWindow, FieldShowsTheCapturedChart) {
  ChartObjectList objects;
  FieldObjectsInput field;
  field.objects = &objects;
  field.rect = {10, 30, 10, 30};
  field.chart.plotBox = {0, 100, 0, 100};
  EphemerisHeaderInputs header;
  header.mode = 'R';
  header.currentSite = DefaultSite();
  header.currentMoment = 2458139.5L;
  auto picture = std::make_shared<Canvas>(40, 30, clNavy);
  TfmSatEph window;
  ShowFieldResults(window, header, ViewBlockInput{}, field, picture);
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8(" Объекты в поле зрения"));
  // Caption line, date, two site lines, size line, three counts, closing line.
  EXPECT_EQ(window.MemoLines().size(), 9u);
  window.show();
  window.ToggleClicked();
  const QImage shown = window.pbDiagram->pixmap().toImage();
  // The captured field fills the middle of the picture box.
  EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF, 0x000080u);
  window.hide();
}

}  // namespace
}  // namespace zen
