// The marks of the chart: star radii and colours, body colours and disc radii, arrows, satellite marks, and a
// disc kept inside the chart area.
#include "chart/ChartDrawing.h"

#include <gtest/gtest.h>

#include "chart/ChartLayout.h"

namespace zen {
namespace {

TEST(StarRadius, ThresholdsPerSourceAndScale) {
  const struct {
    float m;
    bool bright, large;
    int r;
  } cases[] = {
      {6.5f, true, false, 0},    // 6.5 and fainter: one pixel with the bright list
      {6.5f, true, true, 0},     // ... also with the large font (-1 + 1)
      {6.49f, true, false, 0},   // below 6.5: radius 0
      {6.49f, true, true, 1},
      {5.49f, true, false, 1},
      {0.49f, true, false, 6},
      {-0.51f, true, false, 7},
      {-1.5f, true, true, 8},
      {10.0f, false, false, 0},  // the deep catalogue from 10.0
      {10.0f, false, true, 0},
      {9.99f, false, false, 0},
      {8.99f, false, false, 1},
      {2.99f, false, false, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StarRadius(c.m, c.bright, c.large), c.r) << c.m << c.bright << c.large;
}

TEST(StarColour, ColourIndexBands) {
  const struct {
    float bv;
    TColor colour;
  } cases[] = {{1.44f, clMaroon}, {2.0f, clMaroon}, {1.43f, clRed},  {0.98f, clRed},  {0.97f, clYellow},
               {0.59f, clYellow}, {0.58f, clLime},  {0.3f, clLime},  {0.29f, clWhite}, {0.0f, clWhite},
               {-0.01f, clFuchsia}};
  for (const auto& c : cases) EXPECT_EQ(StarColour(c.bv), c.colour) << c.bv;
}

TEST(BodyColour, ByNumber) {
  const TColor expected[] = {clLime,   clSilver, clSilver, clGreen, clRed,    clAqua, clYellow,
                             clTeal,   clMaroon, clPurple, clSilver, clYellow, clLime};
  for (int n = 0; n <= 12; ++n) EXPECT_EQ(BodyColour(n), expected[n]) << n;
}

ChartProjection Scale(long double fieldHalfHeight, int halfHeightPx) {
  ChartProjection chart;
  chart.fieldHalfHeight = fieldHalfHeight;
  chart.halfHeightPx = halfHeightPx;
  return chart;
}

TEST(DiscRadius, AngularSizeAndFloors) {
  ChartObject moon;
  moon.number = 10;
  moon.distance = 384400;
  // 1737 / 384400 rad = 0.2589 degrees; on a 1-degree half-height of 300 pixels that is 77.7 pixels.
  EXPECT_EQ(DiscRadius(moon, Scale(1, 300), true, false), 78);
  // At 15 degrees it would be 5 pixels: the Moon keeps 10.
  EXPECT_EQ(DiscRadius(moon, Scale(15, 300), true, false), 10);
  ChartObject near = moon;
  near.number = 4;
  near.distance = 5;  // nearer than 10 km
  EXPECT_EQ(DiscRadius(near, Scale(15, 300), true, false), 10);
  ChartObject venus;
  venus.number = 2;
  venus.distance = 1.0e8L;
  venus.magnitude = -4.2f;
  // 6052 / 1e8 rad is a fraction of a pixel: Venus keeps its star radius (7 for V < -0.5).
  EXPECT_EQ(DiscRadius(venus, Scale(15, 300), true, false), 7);
}

TEST(DrawArrow, PixelsPointAtTheObject) {
  Canvas canvas(40, 40, clBlack);
  DrawArrow(canvas, 20, 20, clAqua, 2);
  int count = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) count += canvas.Pixel(x, y) == clAqua;
  EXPECT_EQ(count, 9);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(canvas.Pixel(18 - i, 22 + i), clAqua) << i;
  EXPECT_EQ(canvas.Pixel(17, 22), clAqua);
  EXPECT_EQ(canvas.Pixel(16, 22), clAqua);
  EXPECT_EQ(canvas.Pixel(18, 23), clAqua);
  EXPECT_EQ(canvas.Pixel(18, 24), clAqua);
  EXPECT_EQ(canvas.Pixel(20, 20), clBlack);
}

TEST(DrawStar, DotOrPixelAndColoursKept) {
  Canvas canvas(40, 40, clBlack);
  canvas.SetPenColour(clGreen);
  canvas.SetBrushColour(clNavy);
  DrawStar(canvas, 20, 20, 1.0f, 1.5f, true, false);  // radius 5, maroon
  EXPECT_EQ(canvas.Pixel(20, 20), clMaroon);
  EXPECT_EQ(canvas.Pixel(17, 20), clMaroon);
  EXPECT_EQ(canvas.Pixel(20, 27), clBlack);
  EXPECT_EQ(canvas.PenColour(), clGreen);
  EXPECT_EQ(canvas.BrushColour(), clNavy);
  DrawStar(canvas, 5, 5, 7.0f, 0.1f, true, false);  // one white pixel
  EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
  EXPECT_EQ(canvas.Pixel(6, 5), clBlack);
  EXPECT_EQ(canvas.Pixel(4, 5), clBlack);
}

TEST(DrawSatellite, AquaMarkWithArrow) {
  Canvas canvas(40, 40, clBlack);
  ChartObject s;
  s.kind = 'S';
  s.x = 20;
  s.y = 10;
  s.magnitude = 99;
  DrawSatellite(canvas, s, true, false);
  EXPECT_EQ(canvas.Pixel(20, 10), clAqua);
  EXPECT_EQ(canvas.Pixel(18, 12), clAqua);
  EXPECT_EQ(canvas.Pixel(21, 10), clBlack);
}

TEST(DrawBody, DiscStaysInsideTheChartArea) {
  Canvas canvas(200, 150, clGreen);
  ChartLayout layout;
  layout.chartArea = {10, 190, 20, 140};
  canvas.SetBrushColour(clBlack);
  canvas.FillRect(layout.chartArea);
  ChartProjection chart = Scale(1, 50);
  ChartObject sun;
  sun.number = 11;
  sun.kind = 'P';
  sun.distance = 1.496e8L;  // 0.2646 degrees: 13 pixels
  sun.x = 15;
  sun.y = 30;
  BodyDrawing drawing{&chart, &layout, nullptr, nullptr, 0, true, false};
  DrawBody(canvas, sun, drawing);
  EXPECT_EQ(canvas.Pixel(15, 30), clYellow);
  EXPECT_EQ(canvas.Pixel(11, 30), clYellow);
  // The chart area's frame and everything outside it are untouched.
  EXPECT_EQ(canvas.Pixel(10, 30), clBlack);
  EXPECT_EQ(canvas.Pixel(5, 30), clGreen);
  EXPECT_EQ(canvas.Pixel(15, 20), clBlack);
  EXPECT_EQ(canvas.Pixel(15, 18), clGreen);
  // A planet without a disc: a dot of its magnitude and a silver arrow 6 pixels off.
  ChartObject jupiter;
  jupiter.number = 5;
  jupiter.x = 100;
  jupiter.y = 80;
  jupiter.magnitude = -2.0f;
  jupiter.distance = 6e8L;
  DrawBody(canvas, jupiter, drawing);
  EXPECT_EQ(canvas.Pixel(100, 80), clAqua);
  EXPECT_EQ(canvas.Pixel(94, 86), clSilver);
}

}  // namespace
}  // namespace zen
