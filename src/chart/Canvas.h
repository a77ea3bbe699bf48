// The drawing surface of the chart, the globe and the diagrams: an image with the vocabulary of a window canvas.
//
// A Canvas holds a QImage and a current pen, brush and font, and draws with the window system's conventions:
// the right and bottom edges of a rectangle or ellipse are excluded, a line leaves out its end pixel, an arc
// runs counter-clockwise from a start point to an end point. Texts are Windows-1251 strings; colours are TColor
// (Colours.h). Font names are those the program uses ("Courier New", "Small Fonts"), resolved to fonts that exist
// here, and font sizes are points at 96 pixels per inch. File names are passed in the system's own encoding.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/Colours.h"
#include "frames/PixelRect.h"

namespace zen {

// Copy draws in the pen and brush colours; Not inverts every pixel the shape covers (so that drawing the same
// shape twice restores the picture), whatever the colours.
enum class PenMode { Copy, Not };
// Solid fills shapes and the background of texts with the brush colour; Clear leaves them unfilled.
enum class BrushStyle { Solid, Clear };

// Font style bits.
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct CanvasFont {
  std::string name = "Courier New";
  int size = 8;        // points
  unsigned style = 0;  // FontStyle bits
  TColor colour = clBlack;
};

struct TextSize {
  int width = 0, height = 0;
};

struct CanvasPoint {
  int x = 0, y = 0;
};

// The value of Pixel outside the image.
inline constexpr TColor kInvalidColour = 0xFFFFFFFF;

// The installed font family that stands for a font name of the program.
std::string ResolveFontFamily(const std::string& name);

class Canvas {
 public:
  // A width x height image filled with the colour (negative sizes give an empty image).
  Canvas(int width, int height, TColor fill = clWhite);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  void SetPenColour(TColor colour) { penColour_ = colour; }
  TColor PenColour() const { return penColour_; }
  void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
  int PenWidth() const { return penWidth_; }
  void SetPenMode(PenMode mode) { penMode_ = mode; }
  PenMode GetPenMode() const { return penMode_; }
  void SetBrushColour(TColor colour) { brushColour_ = colour; }
  TColor BrushColour() const { return brushColour_; }
  void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
  BrushStyle GetBrushStyle() const { return brushStyle_; }

  void SetFont(const CanvasFont& font);
  const CanvasFont& Font() const { return font_; }
  void SetFontName(const std::string& name);
  void SetFontSize(int size);
  void SetFontStyle(unsigned style);
  void SetFontColour(TColor colour) { font_.colour = colour; }

  // Width and height in pixels of a text in the current font.
  TextSize TextExtent(std::string_view text) const;
  int TextWidth(std::string_view text) const { return TextExtent(text).width; }
  int TextHeight(std::string_view text) const { return TextExtent(text).height; }
  // Writes a text with its top left corner at (x, y) in the font colour, on the brush colour when the brush is
  // solid. The pen mode does not apply to texts.
  void TextOut(int x, int y, std::string_view text);

  // Outline in the pen, inside filled with the brush; (x2, y2) excluded.
  void Rectangle(int x1, int y1, int x2, int y2);
  // The brush colour over the rectangle, no outline (solid whatever the brush style).
  void FillRect(const PixelRect& rect);
  // The ellipse inscribed in the rectangle: outline in the pen, inside filled with the brush.
  void Ellipse(int x1, int y1, int x2, int y2);
  // Part of the outline of the ellipse inscribed in (x1, y1, x2, y2), counter-clockwise from where the ray from
  // the centre through (x3, y3) meets it to where the ray through (x4, y4) does; the whole ellipse when the two
  // rays coincide.
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Closed polygon, alternate filling; fewer than two points draw nothing.
  void Polygon(const std::vector<CanvasPoint>& points);
  // The pen position; LineTo draws from it to (x, y), leaving out (x, y), and moves it there.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
  }
  // One pixel in a colour (the pen mode does not apply); outside the image nothing happens.
  void SetPixel(int x, int y, TColor colour);
  // The colour of a pixel, kInvalidColour outside the image.
  TColor Pixel(int x, int y) const;

  // Copies a rectangle of a canvas (this one included) into a rectangle of this one, stretched when the sizes
  // differ. Parts of the source outside its image are not copied.
  void CopyRect(const PixelRect& dest, const Canvas& source, const PixelRect& sourceRect);

  // Writes the image (path as the file system spells it) by ReplaceFileContents: a failure leaves the old file.
  // Returns an empty text on success, else the reason. format is "PNG" or "BMP".
  std::string SaveToFile(const std::string& path, const char* format) const;
  // The same, false when the file cannot be written.
  bool SaveToBmp(const std::string& path) const;
  bool SaveToPng(const std::string& path) const;

  // The image, for a window to show and for tests to read.
  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  struct Target;
  template <class Paint>
  void Draw(Paint&& paint);
  QFont MakeQFont() const;

  QImage image_;
  TColor penColour_ = clBlack;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  TColor brushColour_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  CanvasFont font_;
  QFont qfont_;
  int penX_ = 0, penY_ = 0;
};

// Writes a picture as Canvas::SaveToFile does: for the windows' own images (a grabbed widget, a pixmap).
std::string SaveImageFile(const QImage& image, const std::string& path, const char* format);

}  // namespace zen
