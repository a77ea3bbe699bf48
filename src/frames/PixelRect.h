// A rectangle of pixels.
#pragma once

#include <cstdint>

namespace zen {

// Four window pixels in the order left, right, top, bottom. For the chart's bands and boxes "inside" means
// strictly inside; for the Canvas the right and bottom edges are excluded, as the window system draws.
struct PixelRect {
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// left < x < right and top < y < bottom.
constexpr bool StrictlyInside(const PixelRect& r, std::int32_t x, std::int32_t y) {
  return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

}  // namespace zen
