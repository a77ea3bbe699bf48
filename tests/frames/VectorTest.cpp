// Vectors, rotations, spherical coordinates, the gnomonic projection and the parabola fit. Rotations are checked
// against ERFA's eraRx/eraRy/eraRz, which use the same passive convention.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/Vector.h"

namespace zen {
namespace {

void ExpectVec(const Vec3& v, long double x, long double y, long double z, double tolerance = 1e-15) {
  EXPECT_NEAR(static_cast<double>(v.x), static_cast<double>(x), tolerance);
  EXPECT_NEAR(static_cast<double>(v.y), static_cast<double>(y), tolerance);
  EXPECT_NEAR(static_cast<double>(v.z), static_cast<double>(z), tolerance);
}

TEST(Vector, ElementaryRotations) {
  ExpectVec(MatMulVec(RotMatrix(3, 90), {1, 0, 0}), 0, -1, 0);
  ExpectVec(MatMulVec(RotMatrix(1, 90), {0, 1, 0}), 0, 0, -1);
  ExpectVec(MatMulVec(RotMatrix(7, 33), {1, 2, 3}), 1, 2, 3);  // an unknown axis leaves the identity

  using ErfaRotation = void (*)(double, double[3][3]);
  const ErfaRotation erfa[3] = {eraRx, eraRy, eraRz};
  for (int axis = 1; axis <= 3; ++axis) {
    for (double angle : {-170.0, -33.3, 12.5, 90.0, 271.0}) {
      double r[3][3];
      eraIr(r);
      erfa[axis - 1](angle * M_PI / 180, r);
      const Mat3 m = RotMatrix(axis, angle);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(m[i][j]), r[i][j], 1e-15);
    }
  }
}

TEST(Vector, MatrixProductsAndTranspose) {
  const Mat3 a = MatMul(R1(23.4L), R3(-71.2L));
  const Vec3 v{0.3L, -1.2L, 2.5L};
  const Vec3 there = MatMulVec(a, v);
  // The inverse of a frame matrix is its transpose.
  const Vec3 back = MatTMulVec(a, there);
  ExpectVec(back, v.x, v.y, v.z, 1e-17);
  ExpectVec(MatMulVec(MatTranspose(a), there), v.x, v.y, v.z, 1e-17);
  EXPECT_NEAR(static_cast<double>(VecNorm(there)), static_cast<double>(VecNorm(v)), 1e-17);
  EXPECT_NEAR(static_cast<double>(VecCosAngle({1, 0, 0}, {1, 1, 0})), std::sqrt(0.5), 1e-16);
  ExpectVec(VecCross({1, 0, 0}, {0, 1, 0}), 0, 0, 1);

  // PoleMatrix puts the pole on the z axis; BodyFrameMatrix then turns about it.
  const Vec3 pole = SphToCart(1, 27.1L, 192.9L);
  ExpectVec(MatMulVec(PoleMatrix(27.1L, 192.9L), pole), 0, 0, 1, 1e-17);
  ExpectVec(MatMulVec(BodyFrameMatrix(40, 27.1L, 192.9L), pole), 0, 0, 1, 1e-17);
}

TEST(Vector, QuadrantAngles) {
  EXPECT_NEAR(static_cast<double>(QuadrantAngle(0, 0)), -M_PI / 2, 1e-18);
  EXPECT_NEAR(static_cast<double>(QuadrantAngle(0, 2)), M_PI / 2, 1e-18);
  EXPECT_NEAR(static_cast<double>(QuadrantAngle(-1, -1)), 5 * M_PI / 4, 1e-15);
  EXPECT_EQ(QuadrantAngleDeg(0, 0), 270);
  EXPECT_EQ(QuadrantAngleDeg(0, 1), 90);
  EXPECT_NEAR(static_cast<double>(QuadrantAngleDeg(-1, 0)), 180, 1e-15);
  EXPECT_NEAR(static_cast<double>(QuadrantAngleDeg(1, -1)), 315, 1e-13);
}

TEST(Vector, SphericalCoordinates) {
  const Spherical s = CartToSphDeg({0, -1, 0});
  EXPECT_NEAR(static_cast<double>(s.longitude), 270, 1e-13);
  EXPECT_NEAR(static_cast<double>(s.latitude), 0, 1e-13);
  EXPECT_NEAR(static_cast<double>(s.length), 1, 1e-18);
  // Round trips through both directions, checked against ERFA's eraC2s for the angles.
  for (double lon : {0.5, 89.0, 181.0, 359.5})
    for (double lat : {-89.0, -30.0, 0.0, 45.0, 89.9}) {
      const Vec3 v = SphToCart(7, lat, lon);
      const Spherical back = CartToSphDeg(v);
      EXPECT_NEAR(static_cast<double>(back.longitude), lon, 1e-12);
      EXPECT_NEAR(static_cast<double>(back.latitude), lat, 1e-12);
      EXPECT_NEAR(static_cast<double>(back.length), 7, 1e-15);
      double p[3] = {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)}, theta, phi;
      eraC2s(p, &theta, &phi);
      EXPECT_NEAR(static_cast<double>(CartToSph(v).longitude), eraAnp(theta), 1e-14);
      EXPECT_NEAR(static_cast<double>(CartToSph(v).latitude), phi, 1e-14);
      const Vec3 w = SphToCartWest(7, lat, lon);
      EXPECT_NEAR(static_cast<double>(w.y), -static_cast<double>(v.y), 1e-15);
    }
}

TEST(Vector, GnomonicProjection) {
  const PlanePoint centre = Gnomonic(41.2L, 123.4L, 41.2L, 123.4L);
  EXPECT_NEAR(static_cast<double>(centre.xi), 0, 1e-18);
  EXPECT_NEAR(static_cast<double>(centre.eta), 0, 1e-18);
  const SkyPoint back = GnomonicInverse(41.2L, 123.4L, 0, 0);
  EXPECT_NEAR(static_cast<double>(back.ra), 123.4, 1e-12);
  EXPECT_NEAR(static_cast<double>(back.dec), 41.2, 1e-12);
  // A point 1 degree north of an equatorial centre lies at eta = tan 1 degree.
  const PlanePoint north = Gnomonic(0, 10, 1, 10);
  EXPECT_NEAR(static_cast<double>(north.eta), std::tan(M_PI / 180), 1e-16);
  // Round trips across RA 0 and near the pole.
  for (auto [dec0, ra0, dec, ra] : {std::array<long double, 4>{10, 359.5L, 11, 0.7L}, {88, 10, 85, 200},
                                    {-60, 180, -58.5L, 183}}) {
    const PlanePoint p = Gnomonic(dec0, ra0, dec, ra);
    const SkyPoint q = GnomonicInverse(dec0, ra0, p.eta, p.xi);
    EXPECT_NEAR(static_cast<double>(q.dec), static_cast<double>(dec), 1e-11);
    EXPECT_NEAR(static_cast<double>(std::remainder(q.ra - ra, 360.0L)), 0, 1e-11);
  }
}

TEST(Vector, ChartProjectionRoundTrip) {
  ChartProjection chart;
  chart.centreElevation = 35;
  chart.centreAzimuth = 200;
  chart.centreX = 400;
  chart.centreY = 300;
  chart.halfWidthPx = 400;
  chart.halfHeightPx = 300;
  chart.fieldHalfWidth = 40;
  chart.fieldHalfHeight = 30;
  chart.signX = 1;
  chart.signY = 1;
  const HorizonPoint centre = PlaneToHorizon(chart, 400, 300);
  EXPECT_NEAR(static_cast<double>(centre.azimuth), 200, 1e-12);
  EXPECT_NEAR(static_cast<double>(centre.elevation), 35, 1e-12);
  // A pixel and back: the plane offset in degrees maps back to the pixel through the chart's scale.
  const HorizonPoint h = PlaneToHorizon(chart, 250, 120);
  const PlanePoint p = HorizonToPlane(chart, h.elevation, h.azimuth);
  EXPECT_NEAR(static_cast<double>(p.xi * kDegToRad), std::tan(0) + static_cast<double>(kDegToRad * 40 * 150 / 400),
              1e-12);
  EXPECT_NEAR(static_cast<double>(p.eta * kDegToRad), static_cast<double>(kDegToRad * 30 * 180 / 300), 1e-12);
}

TEST(Vector, ParabolaVertex) {
  EXPECT_NEAR(static_cast<double>(ParabolaVertex(0, 1, 2, 0, 1, 0)), 1, 1e-15);
  EXPECT_EQ(ParabolaVertex(0, 1, 2, 1, 2, 4), 0);  // vertex below t1: limited to t1
  EXPECT_EQ(ParabolaVertex(0, 1, 2, 4, 2, 1), 2);  // vertex beyond t3
  // y = -(t - 3.3)^2 sampled unevenly.
  auto y = [](long double t) { return -(t - 3.3L) * (t - 3.3L); };
  EXPECT_NEAR(static_cast<double>(ParabolaVertex(2, 3, 5, y(2), y(3), y(5))), 3.3, 1e-14);
  // Three points on a line have no vertex; the result still lies in [t1, t3].
  const long double t = ParabolaVertex(0, 1, 2, 0, 1, 2);
  EXPECT_GE(t, 0);
  EXPECT_LE(t, 2);
}

}  // namespace
}  // namespace zen
