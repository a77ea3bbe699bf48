// The sky chart's drawing: the whole window anew, the chart for a new moment, the chart after a new window size;
// and the object information box of the object under the cursor.
//
// A window (or the command-line program) owns a Canvas of its client area's size, a ChartView and the session. A
// redraw is three steps: the view laid out (LayOutChart; not for a new moment), the model step of
// shell/ChartModel.h (PrepareRedraw or PrepareResizeRedraw), then DrawChart, which reads the session and changes
// only the view and the canvas:
//   whole    after a change of view, field, site, catalogue, element file or chosen object;
//   moment   after a change of the moment;
//   resize   ApplyMinimumSize, then the layout and the contents (the field texts kept unless stale).
#pragma once

#include <cstdint>

#include "chart/Canvas.h"
#include "chart/ChartFields.h"
#include "chart/ChartView.h"
#include "frames/ChartProjection.h"
#include "shell/ChartModel.h"
#include "shell/Session.h"

namespace zen {

// FieldSourcesOf: what the header fields show besides the session: the star source and the element list's
// summary and age at the session's moment.
FieldSources FieldSourcesOf(const Session& session, const ChartSources& sources);

// MountPixel: the chart pixel of the telescope's reported place (session.mountRa, mountDec, of date), with the
// refraction the chart's objects get; (-10, -10) off the chart. DrawMountCross: a small red cross there.
ChartPixel MountPixel(const Session& session);
void DrawMountCross(Canvas& canvas, const Session& session);

// The redraws DrawChart does.
enum class ChartRedrawKind {
  Whole,   // field texts, a new layout's frame, header and footer, contents, the unpropagated choice's box
  Moment,  // the same in the layout kept
  Resize,  // a new layout's frame, header and footer, contents; the field texts rebuilt only when stale
};

// LayOutChart: the chart font set and the bands laid out anew for the canvas; returns the scale the model step
// gives the chart's projection.
ChartScale LayOutChart(Canvas& canvas, ChartView& view);

// DrawChart: the chart of the session as the model step left it. The field texts (BuildFieldTexts); the chart
// area's colour from the sky state at the site (view 'S') or the illumination of the satellite looked from (view
// 'L'), which also set footer field 21; the frame (cleared first after a new layout, with field 19's size hint);
// the header and footer; the chart object list drawn in its order: stars, bodies, satellites, then in view 'L'
// the Earth, in view 'S' the telescope's cross; field 1's star count hint and the cursor readout at the last
// mouse position. A whole or moment redraw then shows the chosen satellite's box when it cannot be propagated.
void DrawChart(Canvas& canvas, ChartView& view, const Session& session, ChartSources& sources, ChartRedrawKind kind);

// How far from a drawn mark's centre the cursor still shows its object box, in pixels in either direction.
inline constexpr int kHoverReach = 4;

// ChartInfoAt: the object box for the drawn chart object nearest (x, y) within kHoverReach pixels in both
// directions (equally near, the first in the list): its lines and place (box font: "Courier New" bold at the
// chart's font size) and boxVisible. When there is none the box is hidden. Returns the object's number in the
// chart object list (the session's chosenIndex, which the caller sets), 0 when the box is hidden.
std::int32_t ChartInfoAt(ChartView& view, const Session& session, ChartSources& sources, int x, int y);

// HideInfo: the box hidden and emptied (the caller forgets the hovered object: ForgetHoveredObject).
void HideInfo(ChartView& view);

}  // namespace zen
