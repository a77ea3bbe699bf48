// Drawing of the sites-and-designations diagram: one band per site, stacked top to bottom, time across (five days
// about the computation's three), elevation up, the darkness of each local day shaded and one dot per visible
// minute of each satellite.
#pragma once

#include "chart/Canvas.h"
#include "reports/SitesDiagram.h"

namespace zen {

// Pixel column of a moment in a band: x0 + round(dayWidth (t - axisStart)).
struct SitesBandAxes {
  int y0 = 0, bandHeight = 0;
  int plotLeft = 0;
  long double dayWidth = 0;
  int x0 = 0, xEnd = 0;
  int yBottom = 0, yTop = 0;
  long double rowHeight = 0;  // pixels per 10 degrees of elevation
  int X(long double t, long double axisStart) const;
  int Y(long double elevation) const;
};
// The axes of band i (0-based) of a paint box of the given size holding n bands.
SitesBandAxes SitesBandGeometry(int paintWidth, int paintHeight, int bands, int index, long double days);

// DrawSitesDiagram: the paint box lime under a yellow pen, then every band: the site's name (red) and the
// satellites' names (black, each after a square of its colour: the legend), the aqua plot box, the time axis with a tick per day and the elevation axis with a
// tick per 10 degrees, the dates of the first and last computed days (navy), the twilight-or-night (blue) and
// night (black) shading, and a dot per point (radius 2 above 30 degrees, else 1; in its satellite's colour, a
// darker shade of it in the Earth's shadow).
void DrawSitesDiagram(Canvas& canvas, const SitesDiagramState& state);

// The colour of satellite slot k's points (k from 0): lit, and in the Earth's shadow or penumbra (a darker
// shade of the same colour). The band's list of names is the legend: a square of the colour before each name.
TColor SitesBandColour(int k, bool lit);

}  // namespace zen
