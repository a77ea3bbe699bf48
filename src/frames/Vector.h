// Three-vectors, 3x3 frame matrices, rotations, spherical coordinates and the tangent-plane projection.
//
// A frame matrix M turns components in frame A into components in frame B as v_B = M v_A; its inverse is its
// transpose. Rotations are passive (positional astronomy), angles in degrees.
#pragma once

#include <array>

// The chart quantities the projection reads (header only, no Qt).
#include "frames/ChartProjection.h"

namespace zen {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kTwoPi = 2 * kPi;
inline constexpr long double kDegToRad = 0.017453292519943295769L;
inline constexpr long double kRadToDeg = 57.295779513082320877L;

struct Vec3 {
  long double x = 0, y = 0, z = 0;
};

// Row-major: m[i][j] is row i, column j.
struct Mat3 {
  std::array<std::array<long double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  constexpr std::array<long double, 3>& operator[](int i) { return m[i]; }
  constexpr const std::array<long double, 3>& operator[](int i) const { return m[i]; }
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(long double s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
constexpr Vec3 operator*(const Vec3& a, long double s) { return s * a; }
constexpr Vec3 operator/(const Vec3& a, long double s) { return {a.x / s, a.y / s, a.z / s}; }

// sqrt(x^2 + y^2 + z^2)
long double VecNorm(const Vec3& v);
// x1 x2 + y1 y2 + z1 z2
constexpr long double VecDot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// a x b
constexpr Vec3 VecCross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Cosine of the angle between two non-zero vectors.
long double VecCosAngle(const Vec3& a, const Vec3& b);

// M v
Vec3 MatMulVec(const Mat3& m, const Vec3& v);
// M^T v
Vec3 MatTMulVec(const Mat3& m, const Vec3& v);
// A B
Mat3 MatMul(const Mat3& a, const Mat3& b);
// M^T
Mat3 MatTranspose(const Mat3& m);

// Elementary passive rotation about axis 1, 2 or 3 by angleDeg degrees; another axis number gives the identity.
Mat3 RotMatrix(int axis, long double angleDeg);
inline Mat3 R1(long double angleDeg) { return RotMatrix(1, angleDeg); }
inline Mat3 R2(long double angleDeg) { return RotMatrix(2, angleDeg); }
inline Mat3 R3(long double angleDeg) { return RotMatrix(3, angleDeg); }

// R1(90 - dec) R3(90 + ra): equatorial components into the frame whose z axis is the pole (dec, ra), degrees.
Mat3 PoleMatrix(long double poleDecDeg, long double poleRaDeg);
// R3(W) R1(90 - dec0) R3(90 + ra0): equatorial to a body-fixed frame, degrees.
Mat3 BodyFrameMatrix(long double rotationDeg, long double poleDecDeg, long double poleRaDeg);

// Angle of the point (x, y) in radians: atan(y/x), plus pi for x < 0, so in (-pi/2, 3pi/2); for x = 0, +pi/2 when
// y > 0 and -pi/2 otherwise.
long double QuadrantAngle(long double x, long double y);
// The same in degrees, normalised to [0, 360).
long double QuadrantAngleDeg(long double x, long double y);

struct Spherical {
  long double longitude = 0;  // [0, 2pi) or [0, 360)
  long double latitude = 0;   // [-pi/2, pi/2] or [-90, 90]
  long double length = 0;
};
// Longitude, latitude in radians and length of a vector off the polar axis.
Spherical CartToSph(const Vec3& v);
// The same in degrees.
Spherical CartToSphDeg(const Vec3& v);
// (r cos b cos l, r cos b sin l, r sin b), angles in degrees.
Vec3 SphToCart(long double r, long double latDeg, long double lonDeg);
// (r cos b cos l, -r cos b sin l, r sin b): longitude counted westward, as the horizon frame (north, west, zenith).
Vec3 SphToCartWest(long double r, long double latDeg, long double lonDeg);

struct PlanePoint {
  long double xi = 0;   // standard coordinate along increasing longitude
  long double eta = 0;  // standard coordinate along increasing latitude
};
// Standard (gnomonic) coordinates of the point (dec, ra) about the centre (dec0, ra0), degrees in; tangents out.
PlanePoint Gnomonic(long double dec0Deg, long double ra0Deg, long double decDeg, long double raDeg);

struct SkyPoint {
  long double ra = 0;   // degrees, [0, 360)
  long double dec = 0;  // degrees
};
// The point of the standard coordinates (eta, xi) about the centre (dec0, ra0), degrees.
SkyPoint GnomonicInverse(long double dec0Deg, long double ra0Deg, long double eta, long double xi);

// Abscissa of the vertex of the parabola through three points t1 < t2 < t3, limited to [t1, t3]. A vanishing
// determinant (below 1e-6) is replaced by 1e16, as the pass search expects.
long double ParabolaVertex(long double t1, long double t2, long double t3, long double y1, long double y2,
                           long double y3);

// Standard coordinates, in degrees, of the direction (elevation, azimuth) about the chart centre.
PlanePoint HorizonToPlane(const ChartProjection& chart, long double elevationDeg, long double azimuthDeg);

struct HorizonPoint {
  long double azimuth = 0;    // degrees
  long double elevation = 0;  // degrees
};
// Azimuth and elevation of a pixel of the chart: the pixel's offset from the chart centre scaled to the angular
// field, then GnomonicInverse about the chart centre.
HorizonPoint PlaneToHorizon(const ChartProjection& chart, long double pixelX, long double pixelY);

}  // namespace zen
