// The chart field chosen with a Ctrl-drag: the rectangle about the anchor, cut at the plotting box, the size test,
// the inverting band that a second drawing erases, and the picture around the field.
#include <gtest/gtest.h>

#include "chart/Colours.h"
#include "chart/DrawFieldSelection.h"
#include "reports/FieldSelection.h"

namespace zen {
namespace {

const PixelRect kPlotBox{20, 420, 30, 330};

TEST(FieldSelection, RectangleIsSymmetricAboutTheAnchorAndCutAtTheBox) {
  // The corner may lie on any side of the anchor.
  EXPECT_EQ(FieldRectangle({200, 150, 230, 110}, kPlotBox), (PixelRect{170, 230, 110, 190}));
  EXPECT_EQ(FieldRectangle({200, 150, 170, 190}, kPlotBox), (PixelRect{170, 230, 110, 190}));
  // Dragged across the left and bottom edges: cut there (left raised, bottom lowered); right and top stay.
  EXPECT_EQ(FieldRectangle({40, 300, 100, 250}, kPlotBox), (PixelRect{20, 100, 250, 330}));
}

TEST(FieldSelection, FifteenPixelsAreTooFewSixteenEnough) {
  EXPECT_FALSE(FieldLargeEnough({200, 150, 215, 190}));
  EXPECT_FALSE(FieldLargeEnough({200, 150, 240, 135}));
  EXPECT_TRUE(FieldLargeEnough({200, 150, 184, 166}));
  const FieldSelection d = DefaultFieldSelection(220, 180);
  EXPECT_EQ(FieldRectangle(d, kPlotBox), (PixelRect{195, 245, 155, 205}));  // 50 x 50 about the centre
  EXPECT_TRUE(FieldLargeEnough(d));
  EXPECT_EQ(FieldMode('L'), 'Q');
  EXPECT_EQ(FieldMode('S'), 'R');
}

TEST(FieldSelection, MouseDownStartsOnlyInsideTheBox) {
  FieldSelection s;
  bool band = true;
  FieldMouseDown(s, band, 20, 100, kPlotBox);  // on the edge: outside
  EXPECT_FALSE(band);
  FieldMouseDown(s, band, 21, 100, kPlotBox);
  EXPECT_TRUE(band);
  EXPECT_EQ(s.anchorX, 21);
  EXPECT_EQ(s.cornerY, 100);
}

TEST(FieldSelection, BandDrawnTwiceLeavesTheChartAsItWas) {
  Canvas chart(440, 360, clNavy);
  chart.SetPixel(200, 110, clYellow);
  const PixelRect rect{170, 230, 110, 190};
  DrawFieldBand(chart, rect);
  EXPECT_NE(chart.Pixel(170, 110), clNavy);   // the corners and edges are inverted
  EXPECT_NE(chart.Pixel(230, 190), clNavy);
  EXPECT_NE(chart.Pixel(200, 110), clYellow);
  EXPECT_EQ(chart.Pixel(200, 150), clNavy);   // inside untouched
  EXPECT_EQ(chart.GetPenMode(), PenMode::Copy);
  DrawFieldBand(chart, rect);
  for (int x = 160; x <= 240; ++x) {
    EXPECT_EQ(chart.Pixel(x, 110), x == 200 ? clYellow : clNavy) << x;
    EXPECT_EQ(chart.Pixel(x, 190), clNavy) << x;
  }
  for (int y = 100; y <= 200; ++y) EXPECT_EQ(chart.Pixel(170, y), clNavy) << y;
}

TEST(FieldSelection, PictureCentredOnTheAnchor) {
  Canvas chart(440, 360, clNavy);
  chart.SetPixel(100, 80, clYellow);
  const Canvas picture = CaptureChartPicture(chart, 100, 80, 300, 200);
  ASSERT_EQ(picture.Image().width(), 300);
  EXPECT_EQ(picture.Pixel(150, 100), clYellow);
  EXPECT_EQ(picture.Pixel(0, 0), clBlack);  // beyond the chart
  EXPECT_EQ(picture.Pixel(299, 199), clNavy);
}

}  // namespace
}  // namespace zen
