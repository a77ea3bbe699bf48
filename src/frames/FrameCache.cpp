#include "frames/FrameCache.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Precession.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

void StoreMatrix(long double* out, const Mat3& m) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[3 * i + j] = m[i][j];
}

Mat3 LoadMatrix(const long double* in) {
  Mat3 m;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m[i][j] = in[3 * i + j];
  return m;
}

}  // namespace

FrameCache::FrameCache(long double spacing) : spacing_(spacing > 0 && std::isfinite(spacing) ? spacing : kFrameCacheSpacing) {}

const FrameCache::Node& FrameCache::NodeAt(long long index) {
  const auto found = nodes_.find(index);
  if (found != nodes_.end()) return found->second;
  FrameState direct;
  const long double jd = kJ2000 + static_cast<long double>(index) * spacing_;
  zen::CelestialFrames(direct, jd, kJ2000);
  Node node;
  StoreMatrix(node.v, direct.precessionMatrix);
  StoreMatrix(node.v + 9, direct.nutationMatrix);
  StoreMatrix(node.v + 18, MatMul(direct.nutationMatrix, direct.precessionMatrix));
  node.v[27] = direct.nutation.dpsi;
  node.v[28] = direct.nutation.deps;
  node.v[29] = direct.nutation.eps0;
  node.v[30] = direct.nutation.dpsi * std::cos(direct.nutation.eps0);
  node.v[31] = std::cos(direct.nutation.eps0);
  node.v[32] = std::sin(direct.nutation.eps0);
  return nodes_.emplace(index, node).first->second;
}

void FrameCache::StartInterval(long long k) {
  if (nodes_.size() + 4 > kMostNodes) nodes_.clear();
  // The four nodes are copied out: making one may rehash the table.
  const Node before = NodeAt(k - 1), at = NodeAt(k), after = NodeAt(k + 1), last = NodeAt(k + 2);
  for (int i = 0; i < kValues; ++i) {
    // The cubic through (-1, y0), (0, 0), (1, y2), (2, y3) is a u + b u^2 + c u^3.
    const long double y0 = before.v[i] - at.v[i], y2 = after.v[i] - at.v[i], y3 = last.v[i] - at.v[i];
    const long double b = (y2 + y0) / 2;
    const long double c = (y3 - 4 * b - (y2 - y0)) / 6;
    const long double a = (y2 - y0) / 2 - c;
    base_[i] = at.v[i];
    c1_[i] = static_cast<double>(a);
    c2_[i] = static_cast<double>(b);
    c3_[i] = static_cast<double>(c);
  }
  interval_ = k;
  intervalValid_ = true;
}

CelestialMatrices FrameCache::CelestialFrames(FrameState& frames, long double jd) {
  if (!std::isfinite(jd)) {
    lastSine_ = lastCosine_ = jd;  // not a number, as everything built from it
    return zen::CelestialFrames(frames, jd, kJ2000);
  }
  // Nodes counted from J2000.0, so that every cache puts them at the same moments.
  const long double x = (jd - kJ2000) / spacing_;
  const long double whole = std::floor(x);
  const long long k = static_cast<long long>(whole);
  const double u = static_cast<double>(x - whole);  // in [0, 1): between nodes k and k + 1
  if (!intervalValid_ || k != interval_) StartInterval(k);
  long double v[kValues];
  for (int i = 0; i < kValues; ++i) v[i] = base_[i] + u * (c1_[i] + u * (c2_[i] + u * c3_[i]));
  frames.precessionMatrix = LoadMatrix(v);
  frames.nutationMatrix = LoadMatrix(v + 9);
  frames.meanEclipticMatrix.m = {{{1, 0, 0}, {0, v[31], v[32]}, {0, -v[32], v[31]}}};
  frames.nutation = {v[27], v[28], v[29]};
  long double gast = GreenwichSiderealTime(jd) + v[30];
  if (gast < 0) gast += kTwoPi;
  if (gast >= kTwoPi) gast -= kTwoPi;
  frames.gast = gast;
  // R3(GAST) from the x87 sine and cosine: GAST is already in [0, 2 pi), where the library's extended sine would
  // spend most of its time on a general argument reduction.
  long double sg, cg;
  ExtendedSinCos(gast, sg, cg);
  lastSine_ = sg;
  lastCosine_ = cg;
  Mat3 rotation;
  rotation.m = {{{cg, sg, 0}, {-sg, cg, 0}, {0, 0, 1}}};
  return {LoadMatrix(v + 18), rotation, gast};
}

void ObserverFrames(FrameState& frames, FrameCache& cache, const TSite& site, long double jd) {
  const CelestialMatrices c = cache.CelestialFrames(frames, jd);
  frames.celestialToTrueMatrix = c.celestialToTrue;
  frames.earthRotationMatrix = c.earthRotation;
  FrameCache::SiteAngles& a = cache.site_;
  if (!a.valid || a.latitude != site.Latitude || a.longitude != site.Longitude) {
    a.valid = true;
    a.latitude = site.Latitude;
    a.longitude = site.Longitude;
    ExtendedSinCos(site.Latitude * kDegToRad, a.sinLat, a.cosLat);
    ExtendedSinCos(site.Longitude * kDegToRad, a.sinLon, a.cosLon);
  }
  // The local apparent sidereal time GAST + longitude by the angle addition rule: no sine of its own.
  const long double sg = cache.lastSine_, cg = cache.lastCosine_;
  const long double st = sg * a.cosLon + cg * a.sinLon, ct = cg * a.cosLon - sg * a.sinLon;
  const long double sp = a.sinLat, cp = a.cosLat;
  frames.observerPosition = MatTMulVec(frames.earthRotationMatrix, Vec3{site.X, site.Y, site.Z} / 1000);
  frames.horizonMatrix.m = {{{-sp * ct, -sp * st, cp}, {st, -ct, 0}, {cp * ct, cp * st, sp}}};
}

}  // namespace zen
