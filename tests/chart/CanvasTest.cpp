// Canvas primitives read back pixel by pixel on Qt's offscreen platform.
#include "chart/Canvas.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QImageReader>

#include "text/Cp1251.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// The sixteen named colours against their standard red, green, blue values (the window system's and HTML's
// sixteen basic colours).
TEST(Colours, NamedColoursHaveStandardValues) {
  struct Case {
    TColor colour;
    int r, g, b;
  };
  const Case cases[] = {{clBlack, 0, 0, 0},         {clMaroon, 128, 0, 0},   {clGreen, 0, 128, 0},
                        {clOlive, 128, 128, 0},     {clNavy, 0, 0, 128},     {clPurple, 128, 0, 128},
                        {clTeal, 0, 128, 128},      {clGray, 128, 128, 128}, {clSilver, 192, 192, 192},
                        {clRed, 255, 0, 0},         {clLime, 0, 255, 0},     {clYellow, 255, 255, 0},
                        {clBlue, 0, 0, 255},        {clFuchsia, 255, 0, 255}, {clAqua, 0, 255, 255},
                        {clWhite, 255, 255, 255}};
  Canvas canvas(1, 1);
  for (const Case& c : cases) {
    canvas.SetPixel(0, 0, c.colour);
    EXPECT_EQ(canvas.Image().pixel(0, 0), qRgb(c.r, c.g, c.b)) << c.r << " " << c.g << " " << c.b;
    EXPECT_EQ(canvas.Pixel(0, 0), c.colour);
  }
}

TEST(Canvas, PixelOutsideTheImage) {
  Canvas canvas(4, 3, clNavy);
  canvas.SetPixel(4, 0, clRed);  // outside: ignored, no crash
  canvas.SetPixel(-1, 2, clRed);
  EXPECT_EQ(canvas.Pixel(4, 0), kInvalidColour);
  EXPECT_EQ(canvas.Pixel(0, -1), kInvalidColour);
  EXPECT_EQ(canvas.Pixel(3, 2), clNavy);
}

TEST(Canvas, LineLeavesOutItsEndPixel) {
  Canvas canvas(20, 20, clWhite);
  canvas.SetPenColour(clRed);
  canvas.Line(2, 5, 10, 5);
  for (int x = 2; x < 10; ++x) EXPECT_EQ(canvas.Pixel(x, 5), clRed) << x;
  EXPECT_EQ(canvas.Pixel(10, 5), clWhite);
  EXPECT_EQ(canvas.Pixel(1, 5), clWhite);
  // A diagonal passes through the pixels of the diagonal; LineTo carries on from the end point.
  canvas.SetPenColour(clBlue);
  canvas.MoveTo(0, 10);
  canvas.LineTo(5, 15);
  canvas.LineTo(10, 15);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(canvas.Pixel(i, 10 + i), clBlue) << i;
  for (int x = 5; x < 10; ++x) EXPECT_EQ(canvas.Pixel(x, 15), clBlue) << x;
  EXPECT_EQ(canvas.Pixel(10, 15), clWhite);
}

TEST(Canvas, RectangleOutlineAndFillingExcludeRightAndBottom) {
  Canvas canvas(20, 20, clBlack);
  canvas.SetPenColour(clLime);
  canvas.SetBrushColour(clNavy);
  canvas.Rectangle(2, 3, 12, 9);
  EXPECT_EQ(canvas.Pixel(2, 3), clLime);
  EXPECT_EQ(canvas.Pixel(11, 8), clLime);
  EXPECT_EQ(canvas.Pixel(6, 3), clLime);
  EXPECT_EQ(canvas.Pixel(6, 6), clNavy);
  EXPECT_EQ(canvas.Pixel(12, 6), clBlack);
  EXPECT_EQ(canvas.Pixel(6, 9), clBlack);
  // A clear brush leaves the inside alone.
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetPenColour(clWhite);
  canvas.Rectangle(0, 0, 20, 20);
  EXPECT_EQ(canvas.Pixel(0, 10), clWhite);
  EXPECT_EQ(canvas.Pixel(6, 6), clNavy);
}

TEST(Canvas, FilledEllipse) {
  Canvas canvas(40, 40, clWhite);
  canvas.SetPenColour(clRed);
  canvas.SetBrushColour(clBlue);
  canvas.Ellipse(10, 10, 31, 31);  // a circle of radius 10 about (20, 20)
  EXPECT_EQ(canvas.Pixel(20, 20), clBlue);
  EXPECT_EQ(canvas.Pixel(14, 20), clBlue);
  EXPECT_EQ(canvas.Pixel(10, 20), clRed);  // leftmost point of the outline
  EXPECT_EQ(canvas.Pixel(20, 10), clRed);  // top
  EXPECT_EQ(canvas.Pixel(11, 11), clWhite);  // corner of the box, outside the circle
  EXPECT_EQ(canvas.Pixel(9, 20), clWhite);
  EXPECT_EQ(canvas.Pixel(20, 31), clWhite);
  // The star dot of the chart: radius 1 about (5, 5), box (4, 4, 6, 6).
  canvas.SetPenColour(clYellow);
  canvas.SetBrushColour(clYellow);
  canvas.Ellipse(4, 4, 6, 6);
  EXPECT_EQ(canvas.Pixel(4, 4), clYellow);
}

// A circle of radius 20 about (20, 20) in the box (0, 0, 41, 41).
struct ArcCase {
  const char* what;
  int x3, y3, x4, y4;
  bool east, north, west, south, northEast;
};

TEST(Canvas, ArcRunsCounterClockwiseFromStartToEnd) {
  const ArcCase cases[] = {
      {"east to north", 40, 20, 20, 0, true, true, false, false, true},
      {"north to east, the long way", 20, 0, 40, 20, true, true, true, true, false},
      {"west to east through the south", 0, 20, 40, 20, true, false, true, true, false},
      {"start equal to end: whole circle", 40, 20, 40, 20, true, true, true, true, true},
      {"points off the circle fix only directions", 30, 20, 20, 5, true, true, false, false, true},
  };
  for (const ArcCase& c : cases) {
    Canvas canvas(41, 41, clBlack);
    canvas.SetPenColour(clWhite);
    canvas.Arc(0, 0, 41, 41, c.x3, c.y3, c.x4, c.y4);
    EXPECT_EQ(canvas.Pixel(40, 20) == clWhite, c.east) << c.what;
    EXPECT_EQ(canvas.Pixel(20, 0) == clWhite, c.north) << c.what;
    EXPECT_EQ(canvas.Pixel(0, 20) == clWhite, c.west) << c.what;
    EXPECT_EQ(canvas.Pixel(20, 40) == clWhite, c.south) << c.what;
    // 45 degrees: (20 + 20 cos 45, 20 - 20 sin 45) = (34.1, 5.9).
    EXPECT_EQ(canvas.Pixel(34, 6) == clWhite, c.northEast) << c.what;
    EXPECT_EQ(canvas.Pixel(20, 20), clBlack) << c.what;  // an arc fills nothing
  }
}

TEST(Canvas, InvertingPenTwiceRestoresThePicture) {
  Canvas canvas(60, 50, clGreen);
  canvas.SetBrushColour(clNavy);
  canvas.Rectangle(5, 5, 40, 30);
  canvas.SetPixel(20, 20, clYellow);
  const QImage before = canvas.Image().copy();

  canvas.SetPenMode(PenMode::Not);
  canvas.SetPenColour(clRed);  // the colour plays no part when inverting
  auto shapes = [&] {
    canvas.Rectangle(10, 10, 50, 45);
    canvas.Ellipse(0, 0, 30, 30);
    canvas.Line(0, 49, 59, 0);
    canvas.Polygon({{5, 40}, {30, 20}, {55, 45}});
    canvas.Arc(10, 5, 55, 48, 55, 20, 10, 20);
  };
  shapes();
  EXPECT_NE(canvas.Image(), before);
  // A pixel covered by the rectangle's filling only is inverted: navy becomes the inverse of navy.
  EXPECT_EQ(canvas.Pixel(38, 12), RgbColour(255, 255, 127));
  shapes();
  EXPECT_EQ(canvas.Image(), before);
}

TEST(Canvas, FontsResolveToInstalledFamilies) {
  Canvas canvas(10, 10);  // makes sure the application object (and so the font database) exists
  const QStringList families = QFontDatabase::families();
  for (const char* name : {"Courier New", "Small Fonts"}) {
    const std::string family = ResolveFontFamily(name);
    EXPECT_TRUE(families.contains(QString::fromStdString(family))) << name << " -> " << family;
  }
  EXPECT_EQ(ResolveFontFamily("Courier New"), "Liberation Mono");
}

TEST(Canvas, TextExtentAndTextOut) {
  Canvas canvas(200, 40, clBlack);
  canvas.SetFont({"Courier New", 8, fsBold, clYellow});
  const TextSize w8 = canvas.TextExtent("W");
  EXPECT_GT(w8.width, 0);
  EXPECT_GT(w8.height, 0);
  // A fixed-pitch font: every character as wide as "W", Cyrillic included.
  EXPECT_EQ(canvas.TextWidth(std::string("звезда"_cp)), 6 * w8.width);
  canvas.SetFontSize(12);
  EXPECT_GT(canvas.TextWidth("W"), w8.width);
  EXPECT_GT(canvas.TextHeight("X"), w8.height);

  canvas.SetFontSize(8);
  canvas.SetBrushColour(clNavy);
  canvas.TextOut(10, 5, std::string("поле"_cp));
  int yellow = 0, navy = 0;
  for (int y = 5; y < 5 + w8.height; ++y)
    for (int x = 10; x < 10 + 4 * w8.width; ++x) {
      yellow += canvas.Pixel(x, y) == clYellow;
      navy += canvas.Pixel(x, y) == clNavy;
    }
  EXPECT_GT(yellow, 10);  // the glyphs
  EXPECT_GT(navy, yellow);  // on the brush
  EXPECT_EQ(canvas.Pixel(10 + 4 * w8.width + 1, 6), clBlack);  // nothing beyond the text's extent
  EXPECT_EQ(canvas.Pixel(9, 6), clBlack);
}

TEST(Canvas, CopyRectBetweenCanvases) {
  Canvas source(10, 10, clRed);
  source.SetPixel(2, 3, clAqua);
  Canvas dest(20, 20, clBlack);
  dest.CopyRect({5, 9, 5, 9}, source, {2, 6, 3, 7});
  EXPECT_EQ(dest.Pixel(5, 5), clAqua);
  EXPECT_EQ(dest.Pixel(8, 8), clRed);
  EXPECT_EQ(dest.Pixel(9, 9), clBlack);
  // The part of a source rectangle beyond the source image is not copied.
  dest.CopyRect({0, 6, 12, 18}, source, {7, 13, 0, 6});
  EXPECT_EQ(dest.Pixel(2, 12), clRed);
  EXPECT_EQ(dest.Pixel(3, 12), clBlack);
  // Stretching doubles a pixel into a 2 x 2 block.
  dest.CopyRect({10, 14, 0, 4}, source, {2, 4, 3, 5});
  EXPECT_EQ(dest.Pixel(10, 0), clAqua);
  EXPECT_EQ(dest.Pixel(11, 1), clAqua);
  EXPECT_EQ(dest.Pixel(12, 2), clRed);
}

TEST(Canvas, SavesBmpAndPngThatReadBack) {
  test::TempDir dir;
  Canvas canvas(31, 17, clTeal);
  canvas.SetPixel(30, 16, clFuchsia);
  const std::string bmp = dir.Path() + "/chart.bmp", png = dir.Path() + "/chart.png";
  ASSERT_TRUE(canvas.SaveToBmp(bmp));
  ASSERT_TRUE(canvas.SaveToPng(png));
  for (const auto& [path, format] : {std::pair{bmp, "bmp"}, std::pair{png, "png"}}) {
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), QByteArray(format)) << path;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << path;
    EXPECT_EQ(image.width(), 31);
    EXPECT_EQ(image.height(), 17);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 128, 128));
    EXPECT_EQ(image.pixel(30, 16), qRgb(255, 0, 255));
  }
  EXPECT_FALSE(canvas.SaveToBmp(dir.Path() + "/no such folder/chart.bmp"));
}

}  // namespace
}  // namespace zen
