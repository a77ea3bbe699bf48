// The vertical axes of the diagrams: the elevation and hour axes of the pass diagram, the latitude axis of the
// event diagram and the elevation axes of the sites diagram, drawn by one routine from their marks.
#pragma once

#include <string>
#include <vector>

#include "chart/Canvas.h"

namespace zen {

// One mark of a vertical axis: its row, the length of its tick and its label (none when empty), written from
// labelX, 6 pixels above the row.
struct AxisMark {
  int y = 0;
  int tick = 5;
  std::string label = {};
  int labelX = 0;
};

// Which way a tick is drawn; the pixel it is drawn to is left out, as every line's last pixel is.
enum class AxisTicks {
  FromAxis,  // from the axis out to the left: the axis column and tick - 1 pixels left of it
  ToAxis,    // from tick pixels left of the axis in to it: the axis column itself left out
};

// DrawVerticalAxis: in black, the axis line at column x from row from to row to, then each mark's tick, left of
// the axis, and its label with a clear brush (the font as it is set).
void DrawVerticalAxis(Canvas& canvas, int x, int from, int to, const std::vector<AxisMark>& marks,
                      AxisTicks ticks = AxisTicks::FromAxis);

}  // namespace zen
