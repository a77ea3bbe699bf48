#include "chart/DiagramAxes.h"

namespace zen {

void DrawVerticalAxis(Canvas& c, int x, int from, int to, const std::vector<AxisMark>& marks, AxisTicks ticks) {
  c.SetPenColour(clBlack);
  c.Line(x, from, x, to);
  c.SetBrushStyle(BrushStyle::Clear);
  for (const AxisMark& mark : marks) {
    if (ticks == AxisTicks::FromAxis)
      c.Line(x, mark.y, x - mark.tick, mark.y);
    else
      c.Line(x - mark.tick, mark.y, x, mark.y);
    if (!mark.label.empty()) c.TextOut(mark.labelX, mark.y - 6, mark.label);
  }
}

}  // namespace zen
