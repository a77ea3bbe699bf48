#include "chart/DrawEarthFromSatellite.h"

#include <cmath>

#include "chart/ChartLayout.h"
#include "frames/Topocentric.h"

namespace zen {

Vec3 ChartCentreVector(const ChartProjection& chart) {
  return SphToCartWest(1, chart.centreElevation, chart.centreAzimuth);
}

namespace {

// A vector of the true-of-date frame, seen from the satellite, as one pixel of the chart.
void PlotFromSatellite(Canvas& canvas, const ChartProjection& chart, const FrameState& frames, TColor colour,
                       const Vec3& v) {
  const AzElPoint p = HorizonToAzEl(MatMulVec(frames.horizonMatrix, v), false);
  PlotDirection(canvas, chart, colour, p.elevation, p.azimuth);
}

// A grid point of the Earth's surface, drawn when on the near side.
void PlotGridPoint(Canvas& canvas, const ChartProjection& chart, const LookGeometry& look,
                   const FrameState& frames, TColor colour, long double latitude, long double longitude) {
  const Vec3 earthFixed = SphToCart(kLookEarthRadius, latitude, longitude);
  const Vec3 fromSatellite = MatTMulVec(frames.earthRotationMatrix, earthFixed) + look.nadirVector;
  if (VecNorm(fromSatellite) < look.limbDistance) PlotFromSatellite(canvas, chart, frames, colour, fromSatellite);
}

}  // namespace

void DrawEarthFromSatellite(Canvas& canvas, const ChartProjection& chart, const LookGeometry& look,
                            const FrameState& frames, bool brightListInUse) {
  if (!(look.satelliteDistance > kLookEarthRadius)) return;
  if (VecCosAngle(look.nadirInChart, ChartCentreVector(chart)) <
      std::cos((look.limbAngle + chart.fieldHalfHeight) * kDegToRad))
    return;

  // Counted steps rather than summed ones, so that the last point (360 or 90 degrees) is not lost to rounding.
  const int ringSteps = brightListInUse ? 3600 : 36000;
  const long double ringStep = 360.0L / ringSteps;
  for (int k = 0; k <= ringSteps; ++k) {
    const Vec3 p = SphToCart(look.limbDistance, 90 - look.limbAngle, k * ringStep);
    PlotFromSatellite(canvas, chart, frames, clLime, MatMulVec(look.nadirFrame, p));
  }
  // -80 ... 80 every 10 degrees, then the pole.
  for (int latitude = -80; latitude <= 90; latitude += 10) {
    const TColor colour = latitude >= 0 ? clWhite : clRed;
    for (int k = 0; k <= 3600; ++k) PlotGridPoint(canvas, chart, look, frames, colour, latitude, k * 0.1L);
  }
  for (int longitude = 0; longitude < 360; longitude += 30) {
    for (int k = 0; k <= 1800; ++k) {
      const long double latitude = -90 + k * 0.1L;
      const TColor colour = longitude == 0     ? clLime
                            : longitude == 180 ? clGreen
                            : latitude >= 0    ? clAqua
                                               : clFuchsia;
      PlotGridPoint(canvas, chart, look, frames, colour, latitude, longitude);
    }
  }
}

}  // namespace zen
