// The chart's drawing state that lives between redraws: the window's bands, the 22 header and footer fields, the
// object information box, and the view record (ChartView) a window or the command-line program keeps them in with
// the mouse and its band.
//
// Plain data, no Qt; the routines that fill it are in the drawing library (ChartLayout.h, ChartFields.h,
// ChartRedraw.h). The session (the model) never holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frames/PixelRect.h"
#include "frames/Vector.h"

namespace zen {

// Font sizes of the chart: the normal one and the large one of wide windows.
inline constexpr int kChartFontSize = 8;
inline constexpr int kLargeChartFontSize = 12;

struct ChartLayout {
  PixelRect headerBand;
  PixelRect footerBand;
  PixelRect chartArea;
  bool largeScale = false;  // the window is wide enough for the large font
  int fontSize = kChartFontSize;
};

// The header and footer fields, numbered 1 ... 22.
inline constexpr int kFieldCount = 22;

struct ChartField {
  char letter = ' ';     // command sent when the field is clicked; blank for none
  std::string text;      // Windows-1251, at most 255 characters
  std::string hint;      // Windows-1251, at most 255 characters; shown as the tool tip
  PixelRect rect;        // left, right, top, bottom
  bool hintShown = false;
  int widthChars = 0;    // the text's length when the texts were last rebuilt: the field's width in characters
};

struct ChartFields {
  std::array<ChartField, kFieldCount + 1> entries{};  // entries[0] unused
  ChartField& operator[](int n) { return entries[static_cast<std::size_t>(n)]; }
  const ChartField& operator[](int n) const { return entries[static_cast<std::size_t>(n)]; }
  char view = 'S';  // the view the texts were built for
  bool elementsStale = false;  // the element list is past its age: field 8 is drawn white on red
};

// The object information box beside the cursor.
struct ObjectBox {
  bool boxVisible = false;
  std::vector<std::string> lines;  // Windows-1251
  PixelRect rect;                  // where the window shows it (left, right, top, bottom)
};

// The view of the session a window (or the command-line program) draws: what the drawing routines fill besides the
// canvas, and the window's mouse, band and paint flags. The drawing routines read the session and write only this.
struct ChartView {
  ChartLayout layout;
  ChartFields fields;
  ObjectBox objectBox;
  std::int32_t lastMouseX = -100, lastMouseY = -100;  // the mouse's last position in the window
  bool skipFirstPaint = true;  // the first paint comes before the first drawing
  bool closing = false;        // the window is closing: nothing more is drawn
  bool bandActive = false;     // a Ctrl-drag rectangle is being drawn
  bool ctrlPressArmed = true;  // the next Ctrl+left press may start a rectangle
};

}  // namespace zen
