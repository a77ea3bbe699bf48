#include "reports/FieldSelection.h"

#include <algorithm>
#include <cstdlib>

namespace zen {

PixelRect FieldRectangle(const FieldSelection& s, const PixelRect& plotBox) {
  const std::int32_t dx = std::abs(s.cornerX - s.anchorX), dy = std::abs(s.cornerY - s.anchorY);
  return FieldRectangleWithin({s.anchorX - dx, s.anchorX + dx, s.anchorY - dy, s.anchorY + dy}, plotBox);
}

PixelRect FieldRectangleWithin(PixelRect r, const PixelRect& plotBox) {
  r.left = std::max(r.left, plotBox.left);
  r.right = std::min(r.right, plotBox.right);
  r.top = std::max(r.top, plotBox.top);
  r.bottom = std::min(r.bottom, plotBox.bottom);
  return r;
}

bool FieldLargeEnough(const FieldSelection& s) {
  return std::abs(s.cornerX - s.anchorX) >= kFieldMinimumHalfSize &&
         std::abs(s.cornerY - s.anchorY) >= kFieldMinimumHalfSize;
}

void FieldMouseDown(FieldSelection& s, bool& bandActive, std::int32_t x, std::int32_t y, const PixelRect& plotBox) {
  bandActive = false;
  if (!StrictlyInside(plotBox, x, y)) return;
  s.anchorX = s.cornerX = x;
  s.anchorY = s.cornerY = y;
  bandActive = true;
}

FieldSelection DefaultFieldSelection(std::int32_t centreX, std::int32_t centreY) {
  return {centreX, centreY, centreX - kDefaultFieldHalfSize, centreY - kDefaultFieldHalfSize};
}

}  // namespace zen
