// The chart's drawing state that lives between redraws: the window's bands, the view-'L' geometry, the 22 header
// and footer fields and the object information box.
//
// Plain data, no Qt, so that the Session (core) can hold it; the routines that fill it are in the drawing library
// (ChartLayout.h, LookGeometry.h, ChartFields.h, ChartRedraw.h).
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

struct LookGeometry {
  Vec3 nadirVector;                  // the Earth's centre from the satellite, km, true equator and equinox of date
  long double satelliteDistance = 0;  // km, length of nadirVector
  Mat3 nadirFrame;                   // turns the pole (0, 0, 1) into the direction of nadirVector
  Vec3 nadirInChart;                 // nadirVector in the chart frame
  long double limbDistance = 0;      // km from the satellite to its horizon on the Earth
  long double limbAngle = 90;        // degrees, the Earth's angular radius seen from the satellite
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

}  // namespace zen
