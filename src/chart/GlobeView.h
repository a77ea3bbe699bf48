// The globe redraw of view 'W': the frame of the window, the map, the Sun and the Moon with the terminator and the
// night side, and the globe's satellites; with the header and footer texts of the view.
#pragma once

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/GlobeMap.h"
#include "shell/Session.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// What one globe redraw found.
struct GlobeRedrawResult {
  bool sunMoonDrawn = false;  // the ephemeris gave the Sun and the Moon for the moment
};

// GlobeDayText: the day text of a point of the Earth at the session's moment (SunStateText; the frames given are
// overwritten).
DayTextAt GlobeDayText(EphemerisState& ephemeris, FrameState& frames, long double moment, bool refractionOn);

// GlobeRedraw: the whole canvas framed (green, navy bands, blue chart area), DrawGlobe, DrawSunMoon for the points
// under the Sun and the Moon of the moment, then PlaceGlobeSatellites and an icon per satellite. The session's
// globeSatelliteCount is copied into its table first (and back: none stay before 1957). Without the ephemeris
// for the moment the Sun, the Moon, the terminator and the night side are left out and the satellites are all lit.
// The frame state is left as the site's frames of the moment.
GlobeRedrawResult GlobeRedraw(Canvas& canvas, ChartLayout& layout, TMapW& map, Session& session,
                              EphemerisState& ephemeris);

// The header and footer texts of view 'W', drawn in the bands of the layout: the satellite count, date and time,
// the command letters, the readout fields 16-18, the site name (20), the day text (21) and "геоцентр " (22);
// the visibility text in field 1.
void DrawGlobeFields(Canvas& canvas, const ChartLayout& layout, const Session& session,
                     const GlobeReadoutTexts& readout);

}  // namespace zen
