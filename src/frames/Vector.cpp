#include "frames/Vector.h"

#include <cmath>

namespace zen {

long double VecNorm(const Vec3& v) { return std::sqrt(VecDot(v, v)); }

long double VecCosAngle(const Vec3& a, const Vec3& b) { return VecDot(a, b) / (VecNorm(a) * VecNorm(b)); }

Vec3 MatMulVec(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 MatTMulVec(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat3 MatMul(const Mat3& a, const Mat3& b) {
  Mat3 c;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return c;
}

Mat3 MatTranspose(const Mat3& m) {
  Mat3 t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
  return t;
}

Mat3 RotMatrix(int axis, long double angleDeg) {
  const long double c = std::cos(angleDeg * kDegToRad);
  const long double s = std::sin(angleDeg * kDegToRad);
  Mat3 r;
  switch (axis) {
    case 1:
      r.m = {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
      break;
    case 2:
      r.m = {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
      break;
    case 3:
      r.m = {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
      break;
    default:
      break;
  }
  return r;
}

Mat3 PoleMatrix(long double poleDecDeg, long double poleRaDeg) {
  return MatMul(R1(90 - poleDecDeg), R3(90 + poleRaDeg));
}

Mat3 BodyFrameMatrix(long double rotationDeg, long double poleDecDeg, long double poleRaDeg) {
  return MatMul(R3(rotationDeg), PoleMatrix(poleDecDeg, poleRaDeg));
}

long double QuadrantAngle(long double x, long double y) {
  if (x != 0) {
    const long double a = std::atan(y / x);
    return x < 0 ? a + kPi : a;
  }
  return y > 0 ? kPi / 2 : -kPi / 2;
}

long double QuadrantAngleDeg(long double x, long double y) {
  long double a = x != 0 ? QuadrantAngle(x, y) * kRadToDeg : (y > 0 ? 90 : 270);
  if (a < 0) a += 360;
  return a;
}

Spherical CartToSph(const Vec3& v) {
  const long double rho = std::sqrt(v.x * v.x + v.y * v.y);
  const long double r = std::sqrt(rho * rho + v.z * v.z);
  Spherical s;
  s.longitude = QuadrantAngle(v.x / rho, v.y / rho);
  if (s.longitude < 0) s.longitude += kTwoPi;
  s.latitude = QuadrantAngle(rho / r, v.z / r);
  s.length = r;
  return s;
}

Spherical CartToSphDeg(const Vec3& v) {
  Spherical s = CartToSph(v);
  s.longitude *= kRadToDeg;
  s.latitude *= kRadToDeg;
  return s;
}

Vec3 SphToCart(long double r, long double latDeg, long double lonDeg) {
  const long double b = latDeg * kDegToRad, l = lonDeg * kDegToRad;
  // Each sine and cosine once: the library's extended ones cost a general argument reduction apiece.
  const long double cosB = std::cos(b);
  return {r * cosB * std::cos(l), r * cosB * std::sin(l), r * std::sin(b)};
}

Vec3 SphToCartWest(long double r, long double latDeg, long double lonDeg) {
  Vec3 v = SphToCart(r, latDeg, lonDeg);
  v.y = -v.y;
  return v;
}

PlanePoint Gnomonic(long double dec0Deg, long double ra0Deg, long double decDeg, long double raDeg) {
  const long double d0 = dec0Deg * kDegToRad, d = decDeg * kDegToRad;
  const long double da = (raDeg - ra0Deg) * kDegToRad;
  const long double cosD = std::cos(d), sinD = std::sin(d), cosD0 = std::cos(d0), sinD0 = std::sin(d0);
  const long double cosDa = std::cos(da);
  const long double cosDistance = cosD * cosD0 * cosDa + sinD * sinD0;
  return {cosD * std::sin(da) / cosDistance, (sinD * cosD0 - cosD * sinD0 * cosDa) / cosDistance};
}

SkyPoint GnomonicInverse(long double dec0Deg, long double ra0Deg, long double eta, long double xi) {
  const long double d0 = dec0Deg * kDegToRad, a0 = ra0Deg * kDegToRad;
  const long double x = std::cos(d0) * std::cos(a0) - eta * std::sin(d0) * std::cos(a0) - xi * std::sin(a0);
  const long double y = std::cos(d0) * std::sin(a0) - eta * std::sin(d0) * std::sin(a0) + xi * std::cos(a0);
  const long double z = std::sin(d0) + eta * std::cos(d0);
  long double ra = QuadrantAngle(x, y);
  if (ra < 0) ra += kTwoPi;
  return {ra * kRadToDeg, QuadrantAngle(std::sqrt(x * x + y * y), z) * kRadToDeg};
}

namespace {
long double Det3(const Mat3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}
}  // namespace

long double ParabolaVertex(long double t1, long double t2, long double t3, long double y1, long double y2,
                           long double y3) {
  // y = A (t - t2)^2 + B (t - t2) + C, solved by Cramer's rule.
  const long double u[3] = {t1 - t2, 0, t3 - t2};
  const long double y[3] = {y1, y2, y3};
  Mat3 system, forA, forB;
  for (int i = 0; i < 3; ++i) {
    system[i] = {u[i] * u[i], u[i], 1};
    forA[i] = {y[i], u[i], 1};
    forB[i] = {u[i] * u[i], y[i], 1};
  }
  long double det = Det3(system);
  if (std::fabs(det) < 1e-6L) det = 1e16L;
  const long double a = Det3(forA) / det;
  const long double b = Det3(forB) / det;
  long double t = t2 - b / (2 * a);
  if (std::isnan(t)) t = t2;  // three points on one line: no vertex
  if (t < t1) t = t1;
  if (t > t3) t = t3;
  return t;
}

PlanePoint HorizonToPlane(const ChartProjection& chart, long double elevationDeg, long double azimuthDeg) {
  const PlanePoint p = Gnomonic(chart.centreElevation, chart.centreAzimuth, elevationDeg, azimuthDeg);
  return {p.xi * kRadToDeg, p.eta * kRadToDeg};
}

HorizonPoint PlaneToHorizon(const ChartProjection& chart, long double pixelX, long double pixelY) {
  const long double xi =
      chart.signX * kDegToRad * chart.fieldHalfWidth * (chart.centreX - pixelX) / chart.halfWidthPx;
  const long double eta =
      chart.signY * kDegToRad * chart.fieldHalfHeight * (chart.centreY - pixelY) / chart.halfHeightPx;
  const SkyPoint p = GnomonicInverse(chart.centreElevation, chart.centreAzimuth, eta, xi);
  return {p.ra, p.dec};
}

}  // namespace zen
