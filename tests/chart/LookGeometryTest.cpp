// The Earth seen from a satellite: nadir frame, limb and the ring and grid drawn over the chart.
#include "chart/DrawEarthFromSatellite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "chart/ChartLayout.h"
#include "frames/Topocentric.h"

namespace zen {
namespace {

TEST(LookGeometry, NadirFrameTurnsThePoleTowardsTheNadir) {
  for (const Vec3& position : {Vec3{6778.14L, 0, 0}, Vec3{-3000, 4000, 5000}, Vec3{100, -200, -42000},
                               Vec3{0.5L, 0.5L, 7000}}) {
    const LookGeometry look = ComputeLookGeometry(position, Mat3{});
    const Vec3 pole = MatMulVec(look.nadirFrame, {0, 0, 1});
    const Vec3 nadir = -position / VecNorm(position);
    EXPECT_NEAR(static_cast<double>(pole.x), static_cast<double>(nadir.x), 1e-15);
    EXPECT_NEAR(static_cast<double>(pole.y), static_cast<double>(nadir.y), 1e-15);
    EXPECT_NEAR(static_cast<double>(pole.z), static_cast<double>(nadir.z), 1e-15);
    EXPECT_NEAR(static_cast<double>(look.satelliteDistance), static_cast<double>(VecNorm(position)), 1e-9);
  }
}

TEST(LookGeometry, NadirInTheChartFrame) {
  const Mat3 turn = R3(90);  // some chart frame
  const LookGeometry look = ComputeLookGeometry({12756.28L, 0, 0}, turn);
  const Vec3 expected = MatMulVec(turn, {-12756.28L, 0, 0});
  EXPECT_NEAR(static_cast<double>(look.nadirInChart.y), static_cast<double>(expected.y), 1e-9);
  // Twice the Earth's radius from its centre: the Earth's disc has an angular radius of arcsin(1/2) = 30 degrees.
  EXPECT_NEAR(static_cast<double>(look.limbAngle), 30, 1e-12);
  EXPECT_NEAR(static_cast<double>(look.limbDistance), 6378.14 * std::sqrt(3.0), 1e-9);
}

// The chart frame equal to the true-of-date frame and the Earth unrotated (Greenwich at x), the satellite above
// longitude 0 on the equator at twice the Earth's radius. The nadir (-x) is at azimuth 180, elevation 0 of the
// north-west-zenith axes; the chart looks there, 40 degrees of tangent plane over 200 pixels each way.
class EarthFromSatellite : public ::testing::Test {
 protected:
  EarthFromSatellite() {
    chart.centreAzimuth = 180;
    chart.centreElevation = 0;
    chart.fieldHalfHeight = 40;
    chart.fieldHalfWidth = 40;
    chart.centreX = 250;
    chart.centreY = 250;
    chart.halfWidthPx = 200;
    chart.halfHeightPx = 200;
    chart.plotBox = {50, 450, 50, 450};
    look = ComputeLookGeometry(satellite, frames.horizonMatrix);
  }
  // The pixel of an Earth-fixed surface point, as seen from the satellite.
  ChartPixel PixelOf(long double latitude, long double longitude) const {
    const Vec3 v = SphToCart(6378.14L, latitude, longitude) - satellite;
    const AzElPoint p = HorizonToAzEl(v, false);
    const PlanePoint q = HorizonToPlane(chart, p.elevation, p.azimuth);
    return PlaneToPixel(chart, q.xi, q.eta);
  }
  TColor At(const ChartPixel& p) const { return canvas.Pixel(p.x, p.y); }

  const Vec3 satellite{2 * 6378.14L, 0, 0};
  ChartProjection chart;
  FrameState frames;
  LookGeometry look;
  Canvas canvas{500, 500, clBlack};
};

TEST_F(EarthFromSatellite, LimbRingAtTheEarthsAngularRadius) {
  DrawEarthFromSatellite(canvas, chart, look, frames, true);
  // The limb is 30 degrees from the nadir all round: on the tangent plane about the nadir a circle of
  // tan 30 x 180/pi = 33.08 plane degrees, 165.4 pixels. Grid lines end on it in a few places and cover it there.
  const double radius = std::tan(std::numbers::pi / 6) * 180 / std::numbers::pi / 40 * 200;
  int onRing = 0, beyond = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const double a = degree * std::numbers::pi / 180;
    bool lime = false;
    for (double r : {radius - 1, radius, radius + 1})
      lime = lime || canvas.Pixel(static_cast<int>(std::lround(250 + r * std::cos(a))),
                                  static_cast<int>(std::lround(250 - r * std::sin(a)))) == clLime;
    onRing += lime;
    beyond += canvas.Pixel(static_cast<int>(std::lround(250 + (radius + 3) * std::cos(a))),
                           static_cast<int>(std::lround(250 - (radius + 3) * std::sin(a)))) != clBlack;
  }
  EXPECT_GE(onRing, 270);  // parallels run into the limb nearly along it and cover a quarter of it at most
  EXPECT_EQ(beyond, 0);  // nothing beyond the limb
}

TEST_F(EarthFromSatellite, GridColoursOnTheNearSide) {
  DrawEarthFromSatellite(canvas, chart, look, frames, true);
  EXPECT_EQ(canvas.Pixel(250, 250), clLime);  // the sub-satellite point, on meridian 0
  EXPECT_EQ(At(PixelOf(20, 0)), clLime);
  EXPECT_EQ(At(PixelOf(10, 15)), clWhite);   // northern parallel
  EXPECT_EQ(At(PixelOf(-10, 15)), clRed);    // southern parallel
  EXPECT_EQ(At(PixelOf(15, 30)), clAqua);    // meridian 30, north
  EXPECT_EQ(At(PixelOf(-15, 30)), clFuchsia);  // meridian 30, south
  EXPECT_EQ(At(PixelOf(5, 15)), clBlack);    // between the lines
  int green = 0;  // meridian 180 is on the far side
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) green += canvas.Pixel(x, y) == clGreen;
  EXPECT_EQ(green, 0);
}

TEST_F(EarthFromSatellite, NothingWhenTheEarthCannotReachTheField) {
  chart.centreAzimuth = 0;  // looking away from the Earth
  chart.fieldHalfHeight = 10;
  const QImage before = canvas.Image().copy();
  DrawEarthFromSatellite(canvas, chart, look, frames, false);
  EXPECT_EQ(canvas.Image(), before);
  // A position inside the Earth (bad elements) draws nothing either.
  chart.centreAzimuth = 180;
  DrawEarthFromSatellite(canvas, chart, ComputeLookGeometry({6000, 0, 0}, frames.horizonMatrix), frames, true);
  EXPECT_EQ(canvas.Image(), before);
}

}  // namespace
}  // namespace zen
