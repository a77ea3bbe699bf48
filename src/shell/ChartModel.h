// The model step of a redraw: everything a redraw of the sky chart (views 'S' and 'L') or of the globe (view 'W')
// computes into the session before anything is drawn: the frames of the moment, the chosen object followed (which
// may move the moment and the centre), the chart's scale, the sky state, the star field, the view-'L' geometry
// and the chart object list the object box, the choosers and the field listings read later.
//
// A window (or the command-line program) calls the step and then the drawing of chart/ChartRedraw.h or
// chart/GlobeView.h, which read the session as it is left here and never change it.
#pragma once

#include "frames/ChartProjection.h"
#include "frames/FrameState.h"
#include "orbits/ElementSet.h"
#include "shell/Session.h"
#include "solarsystem/BodyPlace.h"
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

// ChartFrames: the frame state of currentMoment for the session's view (the site, or in view 'L' the satellite
// looked from) and the Earth's velocity for aberration.
void ChartFrames(Session& session, ChartSources& sources);

// FollowChosenObject: the chart centre on the chosen star, body or satellite (a body or a satellite below the
// horizon in view 'S' may move currentMoment forward to where it is up); in view 'S' without a chosen object
// the centre is only raised to fieldHalfHeight - 1.
void FollowChosenObject(Session& session, ChartSources& sources);

// ChartFieldOfView: the chart centre's J2000.0 place and unit vector, and the candidate stars of the field in the
// star buffer (ChartStarField).
void ChartFieldOfView(Session& session, ChartSources& sources);

// ChartSkyState: in view 'S' the sky state at the site (sunState, sunElevation, sunElevationKnown), in view 'L'
// the illumination of the satellite looked from (lookIllumination); then, but in view 'L', the frames of the
// moment again (ChartFrames). They give the chart area's colour and footer field 21.
void ChartSkyState(Session& session, ChartSources& sources);

// BuildChartObjects: the chart object list rebuilt from empty after the frames of the moment, the chosen object
// followed and the view-'L' geometry: the stars of the field brighter than magnitudeLimit on the chart, the
// bodies, the satellites (in the order they are drawn).
void BuildChartObjects(Session& session, ChartSources& sources);

// PrepareRedraw: the model step of a whole redraw: frames, the chosen object followed, the sky state, with scale
// the chart's projection scaled to a new layout and the object followed again, the star field, the view-'L'
// geometry and the chart object list. Without scale (a new moment) the projection keeps its scale.
void PrepareRedraw(Session& session, ChartSources& sources, const ChartScale* scale);

// PrepareResizeRedraw: the model step of a new window size: the sky state, the projection scaled, the star field
// and the chart object list.
void PrepareResizeRedraw(Session& session, ChartSources& sources, const ChartScale& scale);

// ForgetHoveredObject: the object under the cursor is no longer the one the chart object list names: in views
// 'S' and 'L' chosenIndex := 0 (the window calls it when it hides its object box).
void ForgetHoveredObject(Session& session);

// What the globe's model step found for the drawing: the points under the Sun and the Moon, and the number of
// globe satellites the drawing numbers their slots after (the count before the satellites were placed).
struct GlobeSky {
  SubBodyResult sun, moon;
  int satelliteSlots = 0;
};

// PrepareGlobe: the model step of the globe (view 'W'): the projection scaled to the layout, the points under the
// Sun and the Moon, the globe's satellites placed (PlaceGlobeSatellites; all lit without a Sun; none stay before
// 1957) with globeSatelliteCount copied in and back, chosenSatellite left holding the last one, and the site's
// frames of the moment.
GlobeSky PrepareGlobe(Session& session, EphemerisState& ephemeris, const ChartScale& scale);

}  // namespace zen
