// The globe redraw of view 'W': the frame of the window, the map, the Sun and the Moon with the terminator and the
// night side, and the globe's satellites; with the header and footer texts of the view.
#pragma once

#include "chart/Canvas.h"
#include "chart/ChartFields.h"
#include "chart/ChartLayout.h"
#include "chart/ChartView.h"
#include "chart/GlobeMap.h"
#include "shell/ChartModel.h"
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

// DrawGlobeView: the whole canvas framed (green, navy bands, blue chart area), DrawGlobe, DrawSunMoon for the
// points under the Sun and the Moon the globe's model step found (PrepareGlobe, shell/ChartModel.h), their slots
// after its satellite count, then an icon per globe satellite as it placed them. Without the ephemeris for the
// moment the Sun, the Moon, the terminator and the night side are left out.
GlobeRedrawResult DrawGlobeView(Canvas& canvas, const ChartLayout& layout, TMapW& map, const Session& session,
                                EphemerisState& ephemeris, const GlobeSky& sky);

// GlobeFields: the header and footer of view 'W' through the chart's fields. With rebuild the field texts of the
// view are built and placed first; then the readout goes into fields 16-18, 20 and 21, the header and footer are
// drawn, and field 1's visibility text (17 characters, over fields 1 and 2) in lime half a character in.
void GlobeFields(Canvas& canvas, ChartView& view, const Session& session, const FieldSources& sources,
                 const GlobeReadoutTexts& readout, bool rebuild);

}  // namespace zen
