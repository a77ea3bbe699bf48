// The field chosen on the sky chart with a Ctrl-drag: a rectangle symmetric about the point where the drag began,
// cut at the chart's plotting box, and the tests that decide whether it starts a listing of its objects.
#pragma once

#include <cstdint>

#include "frames/PixelRect.h"

namespace zen {

// Smallest half-size of a field, pixels, in each direction.
inline constexpr std::int32_t kFieldMinimumHalfSize = 16;
// Half-size of the default field (50 x 50 pixels about the chart centre).
inline constexpr std::int32_t kDefaultFieldHalfSize = 25;

struct FieldSelection {
  std::int32_t anchorX = 0, anchorY = 0;  // where the drag began, main-window pixels
  std::int32_t cornerX = 0, cornerY = 0;  // where the mouse is
};

// FieldRectangle: the rectangle of a selection: left = a_x - |c_x - a_x|, right = a_x + |c_x - a_x|, the same for
// top and bottom, then limited to the plotting box (left raised to its left, right lowered to its right, ...).
PixelRect FieldRectangle(const FieldSelection& selection, const PixelRect& plotBox);

// FieldRectangleWithin: a rectangle limited to the plotting box as FieldRectangle limits it.
PixelRect FieldRectangleWithin(PixelRect rect, const PixelRect& plotBox);

// FieldLargeEnough: at least 16 pixels from the anchor in both directions.
bool FieldLargeEnough(const FieldSelection& selection);

// FieldMouseDown: a selection starts only strictly inside the plotting box; bandActive says whether it did.
void FieldMouseDown(FieldSelection& selection, bool& bandActive, std::int32_t x, std::int32_t y,
                    const PixelRect& plotBox);

// DefaultFieldSelection: the anchor at the chart centre and the corner 25 pixels up and left of it.
FieldSelection DefaultFieldSelection(std::int32_t centreX, std::int32_t centreY);

// The ephemeris mode of a field listing: 'Q' seen from the satellite (view 'L'), 'R' from the site.
constexpr char FieldMode(char viewState) { return viewState == 'L' ? 'Q' : 'R'; }

}  // namespace zen
