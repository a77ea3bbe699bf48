#include "chart/DrawFieldSelection.h"

#include <algorithm>

#include "chart/Colours.h"

namespace zen {

void DrawFieldBand(Canvas& canvas, const PixelRect& rect) {
  canvas.SetPenMode(PenMode::Not);
  canvas.MoveTo(rect.left, rect.top);
  canvas.LineTo(rect.right, rect.top);
  canvas.LineTo(rect.right, rect.bottom);
  canvas.LineTo(rect.left, rect.bottom);
  canvas.LineTo(rect.left, rect.top);
  canvas.SetPenMode(PenMode::Copy);
}

Canvas CaptureChartPicture(const Canvas& chart, int anchorX, int anchorY, int width, int height) {
  Canvas picture(std::max(width, 1), std::max(height, 1), clBlack);
  const int left = anchorX - width / 2, top = anchorY - height / 2;
  picture.CopyRect({0, width, 0, height}, chart, {left, left + width, top, top + height});
  return picture;
}

}  // namespace zen
