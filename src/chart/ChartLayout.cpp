#include "chart/ChartLayout.h"

#include <algorithm>

#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

SizedWindow MinimumWindowSize(const WindowBounds& window, int screenWidth, int screenHeight, int widthW8,
                              int widthW12) {
  const int minWidth = kMinimumWidthInW * widthW8;
  const int minHeight = (minWidth / 4) * 3;
  SizedWindow sized{window, kChartFontSize, false};
  if (sized.bounds.height < minHeight) {
    sized.bounds.height = minHeight;
    sized.bounds.top = screenHeight - minHeight - 30;
  }
  if (sized.bounds.width < minWidth) {
    sized.bounds.width = minWidth;
    sized.bounds.left = screenWidth - minWidth - 20;
  }
  if (sized.bounds.width >= kMinimumWidthInW * widthW12) {
    sized.fontSize = kLargeChartFontSize;
    sized.largeScale = true;
  }
  return sized;
}

WindowBounds ApplyMinimumSize(Canvas& canvas, ChartLayout& layout, const WindowBounds& window, int screenWidth,
                              int screenHeight) {
  canvas.SetFontSize(kChartFontSize);
  const int w8 = canvas.TextWidth("W");
  canvas.SetFontSize(kLargeChartFontSize);
  const int w12 = canvas.TextWidth("W");
  const SizedWindow sized = MinimumWindowSize(window, screenWidth, screenHeight, w8, w12);
  canvas.SetFontSize(sized.fontSize);
  layout.fontSize = sized.fontSize;
  layout.largeScale = sized.largeScale;
  return sized.bounds;
}

void LayoutChart(ChartLayout& layout, int t, int w, int h) {
  layout.headerBand = {2, w - 2, 2, t + 6};
  layout.footerBand = {2, w - 2, h - t - 6, h - 2};
  layout.chartArea = {4, w - 4, t + 10, layout.footerBand.top - 4};
}

void LayoutChart(ChartLayout& layout, const Canvas& canvas) {
  LayoutChart(layout, canvas.TextHeight("X"), canvas.Width(), canvas.Height());
}

void ScaleChart(ChartProjection& chart, const ChartLayout& layout, int widthW, int heightW) {
  ScaleChart(chart, ChartScale{layout.chartArea, widthW, heightW});
}

ChartScale ChartScaleOf(const ChartLayout& layout, const Canvas& canvas) {
  const TextSize w = canvas.TextExtent("W");
  return {layout.chartArea, w.width, w.height};
}

void ScaleChart(ChartProjection& chart, const ChartLayout& layout, const Canvas& canvas) {
  ScaleChart(chart, ChartScaleOf(layout, canvas));
}

void ClearAndFrame(Canvas& canvas, const ChartLayout& layout, TColor chartBrush) {
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetPenColour(clLime);
  canvas.SetBrushColour(clGreen);
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  FrameChart(canvas, layout, chartBrush);
}

std::string FieldSizeHint(const ChartProjection& chart) {
  auto size = [](long double degrees) {
    const SplitAngle a = SplitAngleDMS(degrees * kDegToRad);
    return std::to_string(a.whole) + std::string("°"_cp) + IntToZeroStr(a.minutes, 2) + "'";
  };
  return std::string("размер "_cp) + size(2 * chart.fieldHalfWidth) + " x " + size(2 * chart.fieldHalfHeight);
}

HorizonPoint PixelToHorizon(const ChartProjection& chart, std::int32_t x, std::int32_t y) {
  return PlaneToHorizon(chart, x, y);
}

void PlotDirection(Canvas& canvas, const ChartProjection& chart, TColor colour, long double elevation,
                   long double azimuth) {
  const PlanePoint p = HorizonToPlane(chart, elevation, azimuth);
  const ChartPixel pixel = PlaneToPixel(chart, p.xi, p.eta);
  if (InPlotBox(chart, pixel.x, pixel.y)) canvas.SetPixel(pixel.x, pixel.y, colour);
}

namespace {
void DrawRect(Canvas& canvas, const PixelRect& r) { canvas.Rectangle(r.left, r.top, r.right, r.bottom); }
}  // namespace

void FrameChart(Canvas& canvas, const ChartLayout& layout, TColor chartBrush) {
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColour(clNavy);
  canvas.SetPenColour(clLime);
  DrawRect(canvas, layout.headerBand);
  DrawRect(canvas, layout.footerBand);
  canvas.SetPenColour(clWhite);
  canvas.SetBrushColour(chartBrush);
  DrawRect(canvas, layout.chartArea);
}

ChartScale RelayoutChart(ChartLayout& layout, const Canvas& canvas) {
  LayoutChart(layout, canvas);
  return ChartScaleOf(layout, canvas);
}

void RelayoutAndFrame(Canvas& canvas, ChartLayout& layout, ChartProjection& chart, TColor chartBrush) {
  ScaleChart(chart, RelayoutChart(layout, canvas));
  ClearAndFrame(canvas, layout, chartBrush);
}


}  // namespace zen
