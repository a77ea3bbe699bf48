// The chart's projection quantities: where the chart looks, its scale and its pixel box.
//
// This is the one home of the quantities the tangent-plane projection of the chart reads (HorizonToPlane and
// PlaneToHorizon in frames/Vector.h) and the chart layout writes (ScaleChart in chart/ChartLayout.h). Plain data
// and two small inline routines, no Qt, so that core code may read it.
#pragma once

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

}  // namespace zen
