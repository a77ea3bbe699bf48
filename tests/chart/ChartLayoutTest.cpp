// The chart's bands, minimum size, scale and the pixel <-> direction mapping.
#include "chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "text/Cp1251.h"

namespace zen {
namespace {

TEST(MinimumWindowSize, EnlargesMovesAndPicksTheFont) {
  // "W" 7 pixels wide at size 8 and 10 at size 12: minimum 546 x 408 (546 div 4 = 136, times 3), large font
  // from 780 pixels.
  struct Case {
    const char* what;
    WindowBounds window, expected;
    bool largeScale;
  };
  const Case cases[] = {
      {"the start-up size is too small both ways", {100, 100, 213, 140}, {1354, 642, 546, 408}, false},
      {"too low only: moved up from the bottom", {10, 20, 700, 300}, {10, 642, 700, 408}, false},
      {"too narrow only: moved left from the right", {10, 20, 300, 500}, {1354, 20, 546, 500}, false},
      {"just narrower than 78 large widths", {0, 0, 779, 600}, {0, 0, 779, 600}, false},
      {"78 large widths exactly", {0, 0, 780, 600}, {0, 0, 780, 600}, true},
  };
  for (const Case& c : cases) {
    const SizedWindow s = MinimumWindowSize(c.window, 1920, 1080, 7, 10);
    EXPECT_EQ(s.bounds, c.expected) << c.what;
    EXPECT_EQ(s.largeScale, c.largeScale) << c.what;
    EXPECT_EQ(s.fontSize, c.largeScale ? 12 : 8) << c.what;
  }
}

TEST(MinimumWindowSize, MeasuredInTheCanvasFont) {
  Canvas canvas(10, 10);
  canvas.SetFont(ChartFont());
  const int w8 = canvas.TextWidth("W");
  canvas.SetFontSize(12);
  const int w12 = canvas.TextWidth("W");
  ASSERT_GT(w12, w8);
  ChartLayout layout;
  const WindowBounds small = ApplyMinimumSize(canvas, layout, {0, 0, 213, 140}, 1920, 1080);
  EXPECT_EQ(small.width, 78 * w8);
  EXPECT_EQ(small.height, (78 * w8 / 4) * 3);
  EXPECT_FALSE(layout.largeScale);
  EXPECT_EQ(canvas.Font().size, 8);
  const WindowBounds wide = ApplyMinimumSize(canvas, layout, {0, 0, 78 * w12, 900}, 1920, 1080);
  EXPECT_EQ(wide.width, 78 * w12);
  EXPECT_TRUE(layout.largeScale);
  EXPECT_EQ(canvas.Font().size, 12);
}

TEST(LayoutChart, Bands) {
  ChartLayout layout;
  LayoutChart(layout, 13, 800, 600);
  EXPECT_EQ(layout.headerBand, (PixelRect{2, 798, 2, 19}));
  EXPECT_EQ(layout.footerBand, (PixelRect{2, 798, 581, 598}));
  EXPECT_EQ(layout.chartArea, (PixelRect{4, 796, 23, 577}));
}

ChartProjection Scaled(int width, int height, long double fieldHalfHeight = 15) {
  ChartLayout layout;
  LayoutChart(layout, 13, width, height);
  ChartProjection chart;
  chart.fieldHalfHeight = fieldHalfHeight;
  ScaleChart(chart, layout, 9, 13);
  return chart;
}

TEST(ScaleChart, CentreHalfSizesAndPlotBox) {
  const ChartProjection chart = Scaled(800, 600);
  // Chart area (4, 796, 23, 577): centre 4 + 792 div 2, 23 + 554 div 2; margins of one "W" (9 x 13).
  EXPECT_EQ(chart.centreX, 400);
  EXPECT_EQ(chart.centreY, 300);
  EXPECT_EQ(chart.halfWidthPx, 387);
  EXPECT_EQ(chart.halfHeightPx, 264);
  EXPECT_EQ(chart.plotBox, (PixelRect{13, 787, 36, 564}));
  EXPECT_EQ(chart.signX, -1);
  EXPECT_EQ(chart.signY, 1);
  EXPECT_EQ(chart.fieldHalfWidth, 15.0L / 264 * 387);
}

TEST(ScaleChart, FieldSizeHint) {
  // Full width 2 x 15 / 264 x 387 = 43.977 degrees = 43 deg 58.6 min, minutes cut; full height 30 degrees.
  EXPECT_EQ(Cp1251ToUtf8(FieldSizeHint(Scaled(800, 600))), "размер 43°58' x 30°00'");
  ChartProjection deep;
  deep.fieldHalfHeight = 1.5;
  deep.fieldHalfWidth = 2.0;
  EXPECT_EQ(Cp1251ToUtf8(FieldSizeHint(deep)), "размер 4°00' x 3°00'");
}

TEST(ScaleChart, FourToThreeAreaIsFourThirdsWide) {
  // A chart area of 800 x 600 (client 808 x 600 + bands): the margins of one "W" make it only about 4:3.
  ChartLayout layout;
  layout.chartArea = {4, 804, 23, 623};
  ChartProjection chart;
  chart.fieldHalfHeight = 15;
  ScaleChart(chart, layout, 9, 13);
  EXPECT_NEAR(static_cast<double>(chart.fieldHalfWidth / chart.fieldHalfHeight), 4.0 / 3.0, 0.03);
}

TEST(ScaleChart, TinyAreaKeepsAPixel) {
  ChartLayout layout;
  layout.chartArea = {4, 10, 23, 30};
  ChartProjection chart;
  ScaleChart(chart, layout, 9, 13);
  EXPECT_EQ(chart.halfWidthPx, 1);
  EXPECT_EQ(chart.halfHeightPx, 1);
  EXPECT_TRUE(std::isfinite(static_cast<double>(chart.fieldHalfWidth)));
}

// A box of 100 pixels for 10 degrees each way about pixel (200, 150).
ChartProjection TenDegreeChart() {
  ChartProjection chart;
  chart.centreAzimuth = 180;
  chart.centreElevation = 30;
  chart.centreX = 200;
  chart.centreY = 150;
  chart.halfWidthPx = 100;
  chart.halfHeightPx = 100;
  chart.fieldHalfWidth = 10;
  chart.fieldHalfHeight = 10;
  chart.plotBox = {100, 300, 50, 250};
  return chart;
}

TEST(PlaneToPixel, EdgesOrientationAndRounding) {
  const ChartProjection chart = TenDegreeChart();
  struct Case {
    long double xi, eta;
    ChartPixel pixel;
  };
  const Case cases[] = {
      {0, 0, {200, 150}},
      {5, 0, {250, 150}},         // azimuth grows to the right
      {0, 5, {200, 100}},         // elevation grows upwards
      {10, 0, {-10, -10}},        // exactly on the angular edge: off the chart
      {0, -10, {-10, -10}},
      {9.999L, -9.999L, {300, 250}},
      {0.25L, 0, {202, 150}},     // 2.5 pixels: the even neighbour
      {0.35L, 0, {204, 150}},     // 3.5 pixels
      {-0.25L, 0.15L, {198, 148}},  // -2.5 and 1.5 pixels
  };
  for (const Case& c : cases) {
    const ChartPixel p = PlaneToPixel(chart, c.xi, c.eta);
    EXPECT_EQ(p, c.pixel) << c.xi << " " << c.eta << " -> " << p.x << " " << p.y;
  }
}

TEST(InPlotBox, BorderIsOutside) {
  const ChartProjection chart = TenDegreeChart();
  EXPECT_TRUE(InPlotBox(chart, 200, 150));
  EXPECT_TRUE(InPlotBox(chart, 101, 51));
  EXPECT_TRUE(InPlotBox(chart, 299, 249));
  for (auto [x, y] : {std::pair{100, 150}, {300, 150}, {200, 50}, {200, 250}, {-10, -10}})
    EXPECT_FALSE(InPlotBox(chart, x, y)) << x << " " << y;
}

TEST(PixelToHorizon, CentreEdgeAndRoundTrip) {
  const ChartProjection chart = TenDegreeChart();
  const HorizonPoint centre = PixelToHorizon(chart, 200, 150);
  EXPECT_NEAR(static_cast<double>(centre.azimuth), 180, 1e-12);
  EXPECT_NEAR(static_cast<double>(centre.elevation), 30, 1e-12);
  // The top edge of the box lies arctan(10 pi/180) from the centre along the centre's vertical circle.
  const HorizonPoint top = PixelToHorizon(chart, 200, 50);
  EXPECT_NEAR(static_cast<double>(top.elevation), 30 + std::atan(10 * std::numbers::pi / 180) * 180 / std::numbers::pi, 1e-10);
  EXPECT_NEAR(static_cast<double>(top.azimuth), 180, 1e-10);
  // Right of the centre the azimuth is larger.
  EXPECT_GT(PixelToHorizon(chart, 260, 150).azimuth, 180);
  // Pixel -> direction -> tangent plane -> pixel.
  for (auto [x, y] : {std::pair{101, 51}, {299, 249}, {137, 222}, {250, 60}}) {
    const HorizonPoint h = PixelToHorizon(chart, x, y);
    const PlanePoint p = HorizonToPlane(chart, h.elevation, h.azimuth);
    EXPECT_EQ(PlaneToPixel(chart, p.xi, p.eta), (ChartPixel{x, y})) << x << " " << y;
  }
}

TEST(PixelToHorizon, AzimuthWrapsIntoTheCircle) {
  ChartProjection chart = TenDegreeChart();
  chart.centreAzimuth = 0;
  chart.centreElevation = 10;
  const HorizonPoint left = PixelToHorizon(chart, 150, 150);
  EXPECT_GE(left.azimuth, 350);
  EXPECT_LT(left.azimuth, 360);
}

TEST(PlotDirection, OnePixelInsideTheBoxOnly) {
  const ChartProjection chart = TenDegreeChart();
  Canvas canvas(400, 300, clBlack);
  PlotDirection(canvas, chart, clLime, 30, 180);
  EXPECT_EQ(canvas.Pixel(200, 150), clLime);
  PlotDirection(canvas, chart, clLime, 30, 200);  // 20 degrees off: beyond the field
  int lit = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) lit += canvas.Pixel(x, y) == clLime;
  EXPECT_EQ(lit, 1);
}

TEST(RelayoutAndFrame, BandsAndChartAreaColours) {
  Canvas canvas(600, 450, clWhite);
  canvas.SetFont(ChartFont());
  ChartLayout layout;
  ChartProjection chart;
  RelayoutAndFrame(canvas, layout, chart, clNavy);
  const int t = canvas.TextHeight("X");
  EXPECT_EQ(layout.headerBand, (PixelRect{2, 598, 2, t + 6}));
  EXPECT_EQ(canvas.Pixel(0, 0), clLime);       // the window's border
  EXPECT_EQ(canvas.Pixel(1, 1), clGreen);      // the window's ground
  EXPECT_EQ(canvas.Pixel(2, 2), clLime);       // header border
  EXPECT_EQ(canvas.Pixel(300, 5), clNavy);     // header inside
  EXPECT_EQ(canvas.Pixel(4, layout.chartArea.top), clWhite);  // chart area border
  EXPECT_EQ(canvas.Pixel(chart.centreX, chart.centreY), clNavy);
  EXPECT_EQ(canvas.Pixel(300, 447), clLime);   // footer border: the bottom edge 448 itself is left out
  EXPECT_EQ(canvas.Pixel(300, 448), clGreen);
  FrameChart(canvas, layout, kGlobeChartBrush);
  EXPECT_EQ(canvas.Pixel(chart.centreX, chart.centreY), clBlue);
  EXPECT_GT(chart.fieldHalfWidth, chart.fieldHalfHeight);
}

TEST(FrameChart, BrushFollowsSkyAndIllumination) {
  EXPECT_EQ(SkyStateBrush('D'), clBlue);
  EXPECT_EQ(SkyStateBrush('T'), clNavy);
  EXPECT_EQ(SkyStateBrush('N'), clBlack);
  EXPECT_EQ(IlluminationBrush(0), clBlue);
  EXPECT_EQ(IlluminationBrush(1), clNavy);
  EXPECT_EQ(IlluminationBrush(2), clBlack);
}

TEST(LookGeometry, LimbOfASatellite400KmUp) {
  // Expected: arcsin(6378.14 / 6778.14) = 70.218 degrees by plain double arithmetic (to 1e-12, double's
  // precision); the published rounding "about 70.2" and "about -19.8" to its last digit.
  const long double r = 6378.14L + 400;
  const double expected = std::asin(6378.14 / 6778.14) * 180 / std::numbers::pi;
  EXPECT_NEAR(static_cast<double>(LimbAngle(r)), expected, 1e-12);
  EXPECT_NEAR(static_cast<double>(LimbAngle(r)), 70.2, 0.05);
  EXPECT_NEAR(static_cast<double>(LimbCentreElevation(r)), -19.8, 0.05);
  EXPECT_NEAR(static_cast<double>(LimbDistance(r)), std::sqrt(6778.14 * 6778.14 - 6378.14 * 6378.14), 1e-9);
  // A position inside the sphere (a decayed orbit) sees no limb rather than a NaN.
  EXPECT_EQ(LimbDistance(6000), 0);
  EXPECT_EQ(LimbAngle(6000), 90);
}

}  // namespace
}  // namespace zen
