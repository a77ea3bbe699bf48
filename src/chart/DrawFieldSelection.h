// The rubber band of the field selection on the chart and the picture of the chart around the chosen field.
#pragma once

#include "chart/Canvas.h"
#include "frames/PixelRect.h"

namespace zen {

// DrawFieldBand: the rectangle's outline left-top, right-top, right-bottom, left-bottom and back, in the
// inverting pen mode, so that drawing it a second time erases it. The pen mode is set back to copying.
void DrawFieldBand(Canvas& canvas, const PixelRect& rect);

// CaptureChartPicture: a picture of width x height pixels holding the canvas's rectangle of that size centred on
// the anchor (what lies beyond the canvas is black).
Canvas CaptureChartPicture(const Canvas& chart, int anchorX, int anchorY, int width, int height);

}  // namespace zen
