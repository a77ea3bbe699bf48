// The Earth seen from a satellite (the view 'L') drawn over the chart: the limb ring and the geographic grid of
// the geometry the session keeps (frames/LookGeometry.h).
#pragma once

#include "chart/Canvas.h"
#include "frames/ChartProjection.h"
#include "frames/FrameState.h"
#include "frames/LookGeometry.h"
#include "frames/Vector.h"

namespace zen {

// The unit vector of the chart centre in the chart frame (north, west, zenith axes).
Vec3 ChartCentreVector(const ChartProjection& chart);

// DrawEarthFromSatellite: the Earth's limb ring (lime) and its geographic grid over the chart.
//   look             ComputeLookGeometry of the moment
//   frames           the frame state of the moment (horizonMatrix to the chart frame; earthRotationMatrix for the
//                    grid, whose points are Earth-fixed)
//   brightListInUse  ring step 0.1 degree with the bright list, 0.01 with the deep catalogue
// Drawn only when the Earth's disc can reach the field: cos(nadirInChart, centre) >= cos(limbAngle +
// fieldHalfHeight). Parallels every 10 degrees from -80 to 80 and the pole, white in the north and red in the
// south, points every 0.1 degree of longitude; meridians every 30 degrees, points every 0.1 degree of latitude,
// longitude 0 lime, 180 green, the others aqua in the north and fuchsia in the south. Grid points farther from
// the satellite than the limb (the far side) are left out. Every point is one pixel (PlotDirection), without
// refraction. Nothing is drawn for a satellite not above the Earth's surface.
void DrawEarthFromSatellite(Canvas& canvas, const ChartProjection& chart, const LookGeometry& look,
                            const FrameState& frames, bool brightListInUse);

}  // namespace zen
