#include "chart/DrawBodyDisk.h"

#include <cmath>

#include "solarsystem/BodyTable.h"

namespace zen {

Mat3 DiskViewFrame(long double azimuth, long double elevation) {
  const long double a = azimuth * kDegToRad, e = elevation * kDegToRad;
  const long double sa = std::sin(a), ca = std::cos(a), se = std::sin(e), ce = std::cos(e);
  Mat3 m;
  m.m = {{{-sa, -ca, 0}, {-ca * se, sa * se, ce}, {-ca * ce, sa * ce, -se}}};
  return m;
}

TColor LitPartColour(int body, std::uint8_t eclipse) {
  if (eclipse == 1) return clRed;
  if (eclipse == 2) return clMaroon;
  if (body == 1) return RgbColour(128, 128, 0);
  if (body == 2) return clAqua;
  return clWhite;
}

namespace {

// A unit vector of the body's surface (J2000.0) in the disc's view frame.
Vec3 ToView(const FrameState& frames, const Mat3& view, const Vec3& j2000) {
  return MatMulVec(view, MatMulVec(frames.horizonMatrix, MatMulVec(frames.celestialToTrueMatrix, j2000)));
}

CanvasPoint DiskPixel(const BodyDisk& disk, const Vec3& v) {
  return {disk.centreX + static_cast<int>(std::nearbyint(disk.radius * v.x)),
          disk.centreY - static_cast<int>(std::nearbyint(disk.radius * v.y))};
}

}  // namespace

std::vector<CanvasPoint> LitPartPolygon(EphemerisState& ephemeris, const FrameState& frames, const BodyDisk& disk,
                                        long double moment) {
  std::vector<CanvasPoint> polygon;
  Vec3 body = EphemerisBody(ephemeris, disk.body, moment).position;
  if (!ephemeris.ephemerisRecordOk) return polygon;
  if (disk.body == kBodyMoon) body = body + EarthBarycentric(ephemeris, moment).position;
  const Vec3 sun = EphemerisBody(ephemeris, kBodySun, moment).position;
  if (!ephemeris.ephemerisRecordOk) return polygon;
  const Spherical s = CartToSphDeg(sun - body);
  // Takes the z axis to the Sun's direction: the terminator is the image of the xy circle.
  const Mat3 q = MatMul(R3(90 - s.longitude), R1(90 - s.latitude));
  const Mat3 view = DiskViewFrame(disk.azimuth, disk.elevation);
  auto point = [&](long double t) {
    const long double r = t * kDegToRad;
    return ToView(frames, view, MatMulVec(q, Vec3{std::cos(r), std::sin(r), 0}));
  };
  auto depth = [&](long double t) { return point(t).z; };

  long double t1 = 0, t2 = 9;
  int start = -1;
  for (int t = 0; t < 360; t += 30)
    if (depth(t) >= 0) {
      start = t;
      break;
    }
  if (start >= 0) {
    // Half a turn of the circle at most lies in front: the walks stop within 360 steps even when every depth is
    // zero (the Sun straight behind or in front of the body).
    long double t = start;
    for (int k = 0; k < 360 && depth(t) > 0; ++k) t -= 1;
    t1 = t - depth(t) / (depth(t + 1) - depth(t));
    t = start;
    for (int k = 0; k < 360 && depth(t) > 0; ++k) t += 1;
    t2 = t - depth(t) / (depth(t) - depth(t - 1));
    if (!std::isfinite(t1) || !std::isfinite(t2)) {
      t1 = 0;
      t2 = 9;
    }
  }
  auto add = [&](const CanvasPoint& p) {
    if (static_cast<int>(polygon.size()) < kDiskPolygonCapacity) polygon.push_back(p);
  };
  for (int k = 0; k <= 180; ++k) {
    const Vec3 v = point(t1 + (t2 - t1) * k / 180);
    if (v.z > 0) add(DiskPixel(disk, v));
  }
  if (polygon.empty()) return polygon;
  const CanvasPoint last = polygon.back();
  const long double phi = QuadrantAngle(last.x - disk.centreX, last.y - disk.centreY) * kRadToDeg;
  for (int k = 0; k <= 180; ++k) {
    const long double a = (phi - k) * kDegToRad;
    add({disk.centreX + static_cast<int>(std::nearbyint(disk.radius * std::cos(a))),
         disk.centreY + static_cast<int>(std::nearbyint(disk.radius * std::sin(a)))});
  }
  return polygon;
}

namespace {

void DrawSunGrid(Canvas& canvas, const FrameState& frames, const BodyDisk& disk, long double moment) {
  const long double w = 84.182L + 14.1844L * (moment - 2451545.0L);
  const Mat3 m = BodyFrameMatrix(w, kSunPoleDec, kSunPoleRa);
  const Mat3 view = DiskViewFrame(disk.azimuth, disk.elevation);
  auto plot = [&](long double latitude, long double longitude) {
    const Vec3 v = ToView(frames, view, MatTMulVec(m, SphToCart(1, latitude, longitude)));
    if (v.z > 0) {
      const CanvasPoint p = DiskPixel(disk, v);
      canvas.SetPixel(p.x, p.y, latitude >= 0 ? clNavy : clRed);
    }
  };
  for (int b = -90; b <= 90; ++b) plot(b, 0);
  for (int b = -60; b <= 60; b += 30)
    for (int l = 0; l <= 360; ++l) plot(b, l);
}

}  // namespace

void DrawBodyDisk(Canvas& canvas, EphemerisState& ephemeris, const FrameState& frames, const BodyDisk& disk,
                  long double moment) {
  if (disk.body == 1 || disk.body == 2 || disk.body == kBodyMoon) {
    const std::vector<CanvasPoint> polygon = LitPartPolygon(ephemeris, frames, disk, moment);
    if (polygon.empty()) return;
    const TColor colour = LitPartColour(disk.body, disk.eclipse);
    const TColor pen = canvas.PenColour(), brush = canvas.BrushColour();
    canvas.SetPenColour(colour);
    canvas.SetBrushColour(colour);
    canvas.Polygon(polygon);
    canvas.SetPenColour(pen);
    canvas.SetBrushColour(brush);
  } else if (disk.body == kBodySun) {
    DrawSunGrid(canvas, frames, disk, moment);
  }
}

}  // namespace zen
