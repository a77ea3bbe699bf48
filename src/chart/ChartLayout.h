// The main window's layout (header band, footer band, chart area), its minimum size and font scale, the chart's
// scale and the mapping between chart pixels and directions.
//
// The pure arithmetic takes the font metrics as numbers; the Canvas overloads measure them in the canvas font
// (the window's "Courier New" bold), so that the layout follows the fonts actually drawn.
#pragma once

#include <cstdint>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartView.h"
#include "frames/ChartProjection.h"
#include "frames/LookGeometry.h"
#include "frames/PixelRect.h"
#include "frames/Vector.h"

namespace zen {

// The window is at least this many widths of "W" wide.
inline constexpr int kMinimumWidthInW = 78;

// The font of the main window and its chart.
inline CanvasFont ChartFont(int size = kChartFontSize) { return {"Courier New", size, fsBold, clWhite}; }

// A window's place and outer size on the screen.
struct WindowBounds {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  friend constexpr bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

struct SizedWindow {
  WindowBounds bounds;
  int fontSize = kChartFontSize;
  bool largeScale = false;
};

// MinimumWindowSize: the window enlarged to the minimum size and the font scale for it.
//   window                     the window's place and size
//   screenWidth, screenHeight  pixels
//   widthW8, widthW12          width of the text "W" in the chart font at sizes 8 and 12
// The minimum width is 78 widths of "W" at size 8 and the minimum height three quarters of it (width div 4,
// times 3). A window too low is made that high and moved to 30 pixels above the screen's bottom; a window too
// narrow is made that wide and moved to 20 pixels from the screen's right edge. The large font is used when the
// (enlarged) window is at least 78 widths of "W" at size 12 wide.
SizedWindow MinimumWindowSize(const WindowBounds& window, int screenWidth, int screenHeight, int widthW8,
                              int widthW12);

// ApplyMinimumSize: MinimumWindowSize with the metrics of the canvas font; sets the canvas font size and the
// layout's font scale. Returns the window's new place and size.
WindowBounds ApplyMinimumSize(Canvas& canvas, ChartLayout& layout, const WindowBounds& window, int screenWidth,
                              int screenHeight);

// LayoutChart: the three rectangles for a client area of clientWidth x clientHeight pixels, t being the height of
// the text "X": header (2, W - 2, 2, t + 6), footer (2, W - 2, H - t - 6, H - 2), chart area (4, W - 4,
// t + 10, footer top - 4).
void LayoutChart(ChartLayout& layout, int textHeightX, int clientWidth, int clientHeight);
// The same for the whole canvas in its current font.
void LayoutChart(ChartLayout& layout, const Canvas& canvas);

// ScaleChart (frames/ChartProjection.h) for the layout's chart area.
//   widthW, heightW  width and height of the text "W", the margin kept inside the chart area
void ScaleChart(ChartProjection& chart, const ChartLayout& layout, int widthW, int heightW);
// The same with the metrics of the canvas font.
void ScaleChart(ChartProjection& chart, const ChartLayout& layout, const Canvas& canvas);
// ChartScaleOf: the layout's chart area with the metrics of "W" in the canvas font, for ScaleChart.
ChartScale ChartScaleOf(const ChartLayout& layout, const Canvas& canvas);

// FieldSizeHint: the hint of the footer's field-size field after scaling, "размер " D°M' " x " D°M' for the
// full width 2 fieldHalfWidth and the full height 2 fieldHalfHeight (whole degrees, then minutes in two digits;
// seconds dropped). Windows-1251.
std::string FieldSizeHint(const ChartProjection& chart);

// PixelToHorizon: azimuth in [0, 360) and elevation, degrees, of a chart pixel (PlaneToHorizon).
HorizonPoint PixelToHorizon(const ChartProjection& chart, std::int32_t x, std::int32_t y);

// PlotDirection: one pixel of the colour where the direction (degrees) falls, when that is inside the plot box.
void PlotDirection(Canvas& canvas, const ChartProjection& chart, TColor colour, long double elevation,
                   long double azimuth);

// The chart area's brush. In the sky view it follows the sky state at the site ('D' day, 'T' twilight, 'N'
// night); in the view from a satellite the satellite's illumination (0 lit, 1 penumbra, 2 shadow); the globe's
// is blue.
constexpr TColor SkyStateBrush(char sunState) {
  return sunState == 'D' ? clBlue : sunState == 'T' ? clNavy : clBlack;
}
constexpr TColor IlluminationBrush(std::uint8_t illumination) {
  return illumination == 0 ? clBlue : illumination == 1 ? clNavy : clBlack;
}
inline constexpr TColor kGlobeChartBrush = clBlue;

// FrameChart: header and footer bands in navy with a lime border, the chart area in chartBrush with a white
// border.
void FrameChart(Canvas& canvas, const ChartLayout& layout, TColor chartBrush);

// ClearAndFrame: the whole canvas filled green with a lime border, then FrameChart.
void ClearAndFrame(Canvas& canvas, const ChartLayout& layout, TColor chartBrush);

// RelayoutChart: LayoutChart in the canvas font; returns the scale the chart's projection takes from it (the
// session's ScaleChart, a model step, follows before the chart is drawn).
ChartScale RelayoutChart(ChartLayout& layout, const Canvas& canvas);

// RelayoutAndFrame: RelayoutChart, ScaleChart, ClearAndFrame, for a projection of the caller's own. The header
// and footer texts are drawn over this by their owner.
void RelayoutAndFrame(Canvas& canvas, ChartLayout& layout, ChartProjection& chart, TColor chartBrush);


}  // namespace zen
