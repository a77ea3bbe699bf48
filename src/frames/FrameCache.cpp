#include "frames/FrameCache.h"

#include <cmath>

#include "frames/Precession.h"
#include "orbits/ExtendedTrig.h"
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

FrameCache::FrameCache(const FrameCache& other) : spacing_(other.spacing_), nodes_(other.nodes_) {}

FrameCache& FrameCache::operator=(const FrameCache& other) {
  if (this != &other) {
    spacing_ = other.spacing_;
    nodes_ = other.nodes_;
    for (const Node*& p : last_) p = nullptr;
  }
  return *this;
}

const FrameCache::Node& FrameCache::NodeAt(long long index) {
  const auto found = nodes_.find(index);
  if (found != nodes_.end()) return found->second;
  FrameState direct;
  const long double jd = kJ2000 + static_cast<long double>(index) * spacing_;
  zen::CelestialFrames(direct, jd, kJ2000);
  Node node;
  StoreMatrix(node.v, direct.precessionMatrix);
  StoreMatrix(node.v + 9, direct.nutationMatrix);
  node.v[18] = direct.nutation.dpsi;
  node.v[19] = direct.nutation.deps;
  node.v[20] = direct.nutation.eps0;
  node.v[21] = direct.nutation.dpsi * std::cos(direct.nutation.eps0);
  return nodes_.emplace(index, node).first->second;
}

CelestialMatrices FrameCache::CelestialFrames(FrameState& frames, long double jd) {
  if (!std::isfinite(jd)) return zen::CelestialFrames(frames, jd, kJ2000);
  // Nodes counted from J2000.0, so that every cache puts them at the same moments.
  const long double x = (jd - kJ2000) / spacing_;
  const long double base = std::floor(x);
  const long long k = static_cast<long long>(base);
  const long double u = x - base;  // in [0, 1): between nodes k and k + 1
  // Lagrange weights of the nodes k - 1, k, k + 1, k + 2 at u.
  const long double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                            -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
  if (last_[0] == nullptr || k != lastInterval_) {
    if (nodes_.size() + 4 > kMostNodes) nodes_.clear();
    for (int i = 0; i < 4; ++i) last_[i] = &NodeAt(k - 1 + i);
    lastInterval_ = k;
  }
  const long double* n[4] = {last_[0]->v, last_[1]->v, last_[2]->v, last_[3]->v};
  long double v[kValues];
  for (int i = 0; i < kValues; ++i) v[i] = w[0] * n[0][i] + w[1] * n[1][i] + w[2] * n[2][i] + w[3] * n[3][i];
  frames.precessionMatrix = LoadMatrix(v);
  frames.nutationMatrix = LoadMatrix(v + 9);
  long double se, ce;
  ExtendedSinCos(v[20], se, ce);
  frames.meanEclipticMatrix.m = {{{1, 0, 0}, {0, ce, se}, {0, -se, ce}}};
  frames.nutation = {v[18], v[19], v[20]};
  long double gast = GreenwichSiderealTime(jd) + v[21];
  if (gast < 0) gast += kTwoPi;
  if (gast >= kTwoPi) gast -= kTwoPi;
  frames.gast = gast;
  // R3(GAST) from the x87 sine and cosine: GAST is already in [0, 2 pi), where the library's extended sine would
  // spend most of its time on a general argument reduction.
  long double sg, cg;
  ExtendedSinCos(gast, sg, cg);
  Mat3 rotation;
  rotation.m = {{{cg, sg, 0}, {-sg, cg, 0}, {0, 0, 1}}};
  return {MatMul(frames.nutationMatrix, frames.precessionMatrix), rotation, gast};
}

void ObserverFrames(FrameState& frames, FrameCache& cache, const TSite& site, long double jd) {
  const CelestialMatrices c = cache.CelestialFrames(frames, jd);
  frames.celestialToTrueMatrix = c.celestialToTrue;
  frames.earthRotationMatrix = c.earthRotation;
  SetSiteHorizon(frames, site, c.gast);
}

}  // namespace zen
