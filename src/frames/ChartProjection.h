// The chart's projection quantities: where the chart looks, its scale and its pixel box.
//
// This is the one home of the quantities the tangent-plane projection of the chart reads (HorizonToPlane and
// PlaneToHorizon in frames/Vector.h) and the chart's scale writes (ScaleChart below, from the area the chart
// layout gives). Plain data and small inline routines, no Qt, so that core code may read it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frames/ChartObject.h"
#include "frames/PixelRect.h"

namespace zen {

struct ChartProjection {
  // Direction of the chart centre in the chart frame (the site's horizon, or the satellite's frame in the view
  // from a satellite), degrees.
  long double centreAzimuth = 180;
  long double centreElevation = 0;
  // Angular half-sizes of the plot box on the tangent plane, degrees. fieldHalfHeight is chosen by the user;
  // fieldHalfWidth follows from the box's shape.
  long double fieldHalfHeight = 15;
  long double fieldHalfWidth = 15;
  // Pixel of the chart centre and pixel distances from it to the plot box's edges (at least 1).
  std::int32_t centreX = 0, centreY = 0;
  std::int32_t halfWidthPx = 1, halfHeightPx = 1;
  // (centreX - halfWidthPx, centreX + halfWidthPx, centreY - halfHeightPx, centreY + halfHeightPx).
  PixelRect plotBox;
  // Orientation of the axes: with signX -1 azimuth grows to the right, with signY +1 elevation grows upwards.
  std::int8_t signX = -1, signY = 1;
};

// Pixel of a chart point; (-10, -10) for a point off the chart.
struct ChartPixel {
  std::int32_t x = kOutsideBoxPixel, y = kOutsideBoxPixel;
  friend constexpr bool operator==(const ChartPixel&, const ChartPixel&) = default;
};

// InPlotBox: the pixel lies strictly inside the plot box.
inline bool InPlotBox(const ChartProjection& chart, std::int32_t x, std::int32_t y) {
  return StrictlyInside(chart.plotBox, x, y);
}

// PlaneToPixel: the pixel of a tangent-plane point.
//   xi, eta  standard coordinates about the chart centre in degrees (HorizonToPlane)
// Returns (-10, -10) unless |xi| < fieldHalfWidth and |eta| < fieldHalfHeight (a point on the angular edge is
// off the chart); otherwise the offsets scaled to pixels, rounded to the nearest integer with halves to even.
inline ChartPixel PlaneToPixel(const ChartProjection& chart, long double xi, long double eta) {
  if (!(std::fabs(xi) < chart.fieldHalfWidth && std::fabs(eta) < chart.fieldHalfHeight)) return {};
  // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
  const long double dx = std::nearbyint(xi / chart.fieldHalfWidth * chart.halfWidthPx);
  const long double dy = std::nearbyint(eta / chart.fieldHalfHeight * chart.halfHeightPx);
  return {static_cast<std::int32_t>(chart.centreX - chart.signX * dx),
          static_cast<std::int32_t>(chart.centreY - chart.signY * dy)};
}

// Where a window draws the chart: the chart area of its layout and the size of the text "W" in the chart font,
// the margin kept inside the area.
struct ChartScale {
  PixelRect chartArea;
  int widthW = 0, heightW = 0;
};

// ScaleChart: centre pixel, pixel half-sizes, plot box, axis signs and the angular half-width.
//   chart  receives them; its fieldHalfHeight (degrees) is the field chosen
// The centre is the chart area's middle (integer halves); the half-sizes reach to one "W" from the area's left
// and top edges, and are at least 1 pixel; fieldHalfWidth = fieldHalfHeight / halfHeightPx * halfWidthPx.
inline void ScaleChart(ChartProjection& chart, const ChartScale& scale) {
  const PixelRect& area = scale.chartArea;
  chart.centreX = area.left + (area.right - area.left) / 2;
  chart.centreY = area.top + (area.bottom - area.top) / 2;
  // A window too small for its margins still gets a box of one pixel each way, never a zero divisor.
  chart.halfWidthPx = std::max(chart.centreX - (area.left + scale.widthW), 1);
  chart.halfHeightPx = std::max(chart.centreY - (area.top + scale.heightW), 1);
  chart.plotBox = {chart.centreX - chart.halfWidthPx, chart.centreX + chart.halfWidthPx,
                   chart.centreY - chart.halfHeightPx, chart.centreY + chart.halfHeightPx};
  chart.signX = -1;
  chart.signY = 1;
  chart.fieldHalfWidth = chart.fieldHalfHeight / chart.halfHeightPx * chart.halfWidthPx;
}

}  // namespace zen
