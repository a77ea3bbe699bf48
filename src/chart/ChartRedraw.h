// The sky chart's redraw sequences: the whole window anew, the chart for a new moment, and the chart's contents
// alone; the chart object list they rebuild; and the object information box of the object under the cursor.
//
// A window (or the command-line program) owns a Canvas of its client area's size and the session; it calls one of
// the sequences and shows the canvas's image:
//   FullRedraw         after a change of view, field, site, catalogue, element file or chosen object;
//   ChartRedraw        after a change of the moment;
//   resize             ApplyMinimumSize, then RelayoutAndFrameChart, ChartFieldOfView and DrawChartContents;
//   paint              RelayoutAndFrameChart, then DrawChartContents;
//   re-centring        DrawChartContents after the centre and the star field were set.
#pragma once

#include "chart/Canvas.h"
#include "chart/ChartFields.h"
#include "frames/FrameState.h"
#include "orbits/ElementSet.h"
#include "shell/Session.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"

namespace zen {

// The states the chart reads beside the session: the star catalogues, the planetary ephemeris and the element
// list.
struct ChartSources {
  CatalogueState& catalogue;
  EphemerisState& ephemeris;
  ElementListState& elements;
  unsigned satelliteThreads = 0;  // threads for the satellite entries (0: one per processor); same list for any
};

// LookObserverAt: the observer of the view from a satellite at a moment: its position and orbital frame.
LookObserver LookObserverAt(const TElementSet& satellite, long double moment);

// FieldSourcesOf: what the header fields show besides the session: the star source and the element list's
// summary and age at the session's moment.
FieldSources FieldSourcesOf(const Session& session, const ChartSources& sources);

// ChartFrames: the frame state of currentMoment for the session's view (the site, or in view 'L' the satellite
// looked from) and the Earth's velocity for aberration.
void ChartFrames(Session& session, ChartSources& sources);

// MountPixel: the chart pixel of the telescope's reported place (session.mountRa, mountDec, of date), with the
// refraction the chart's objects get; (-10, -10) off the chart. DrawMountCross: a small red cross there.
ChartPixel MountPixel(const Session& session);
void DrawMountCross(Canvas& canvas, const Session& session);

// FollowChosenObject: the chart centre on the chosen star, body or satellite (a body or a satellite below the
// horizon in view 'S' may move currentMoment forward to where it is up); in view 'S' without a chosen object
// the centre is only raised to fieldHalfHeight - 1.
void FollowChosenObject(Session& session, ChartSources& sources);

// ChartFieldOfView: the chart centre's J2000.0 place and unit vector, and the candidate stars of the field in the
// star buffer (ChartStarField).
void ChartFieldOfView(Session& session, ChartSources& sources);

// RelayoutAndFrameChart: the window cleared, laid out, scaled and framed, with the header and footer; the chart
// area's colour from the sky state at the site (view 'S') or the illumination of the satellite looked from
// (view 'L'), which also set footer field 21. ReframeChart: the same without a new layout.
void RelayoutAndFrameChart(Canvas& canvas, Session& session, ChartSources& sources);
void ReframeChart(Canvas& canvas, Session& session, ChartSources& sources);

// DrawChartContents: the chart object list rebuilt from empty and drawn: the stars of the field brighter than
// magnitudeLimit, the bodies, the satellites, in view 'L' the Earth; then the star count of field 1's hint and
// the cursor readout at the last mouse position.
void DrawChartContents(Canvas& canvas, Session& session, ChartSources& sources);

// FullRedraw: everything anew: the object box hidden, frames, field texts, layout and frame, the chosen object
// followed, the star field, the view-'L' geometry, the contents.
void FullRedraw(Canvas& canvas, Session& session, ChartSources& sources);

// ChartRedraw: as FullRedraw with the chosen object followed first and the window reframed, not laid out anew.
void ChartRedraw(Canvas& canvas, Session& session, ChartSources& sources);

// How far from a drawn mark's centre the cursor still shows its object box, in pixels in either direction.
inline constexpr int kHoverReach = 4;

// ChartInfoAt: the object box for the drawn chart object nearest (x, y) within kHoverReach pixels in both
// directions (equally near, the first in the list): its lines and place (box font: "Courier New" bold at the
// chart's font size), boxVisible and chosenIndex. When there is none the box is hidden. Returns boxVisible.
bool ChartInfoAt(Session& session, ChartSources& sources, int x, int y);

// HideInfo: the box hidden and emptied; in views 'S' and 'L' chosenIndex := 0.
void HideInfo(Session& session);

}  // namespace zen
