#include "frames/FrameState.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Precession.h"
#include "time/TimeScales.h"

namespace zen {

CelestialMatrices CelestialFrames(FrameState& frames, long double jd, long double epoch) {
  const NutationAngles n = Nutation(jd);
  const long double eps0Deg = n.eps0 * kRadToDeg;
  const long double epsDeg = (n.eps0 + n.deps) * kRadToDeg;
  frames.nutation = n;
  frames.meanEclipticMatrix = R1(eps0Deg);
  frames.nutationMatrix = MatMul(R1(-epsDeg), MatMul(R3(-n.dpsi * kRadToDeg), R1(eps0Deg)));
  frames.precessionMatrix = PrecessionIAU1976(jd, epoch);

  long double gast = GreenwichSiderealTime(jd) + n.dpsi * std::cos(n.eps0);
  if (gast < 0) gast += kTwoPi;
  if (gast >= kTwoPi) gast -= kTwoPi;
  frames.gast = gast;
  return {MatMul(frames.nutationMatrix, frames.precessionMatrix), R3(gast * kRadToDeg), gast};
}

void SetSiteHorizon(FrameState& frames, const TSite& site, long double gast) {
  frames.observerPosition = MatTMulVec(frames.earthRotationMatrix, Vec3{site.X, site.Y, site.Z} / 1000);
  const long double phi = site.Latitude * kDegToRad;
  const long double theta = gast + site.Longitude * kDegToRad;  // local apparent sidereal time
  // Both angles are within a few turns, where the x87 sine and cosine are exact to the last bits and need no
  // general argument reduction.
  long double sp, cp, st, ct;
  ExtendedSinCos(phi, sp, cp);
  ExtendedSinCos(theta, st, ct);
  frames.horizonMatrix.m = {{{-sp * ct, -sp * st, cp}, {st, -ct, 0}, {cp * ct, cp * st, sp}}};
}

void ObserverFrames(FrameState& frames, const TSite& site, long double jd, long double epoch, char viewState,
                    const LookObserver* look) {
  const CelestialMatrices c = CelestialFrames(frames, jd, epoch);
  frames.celestialToTrueMatrix = c.celestialToTrue;
  frames.earthRotationMatrix = c.earthRotation;

  if (viewState == 'S' || viewState == 'W') {
    SetSiteHorizon(frames, site, c.gast);
  } else if (viewState == 'L' && look != nullptr) {
    frames.observerPosition = look->position;
    frames.horizonMatrix.m = {{look->orbitalFrame[1], look->orbitalFrame[2], look->orbitalFrame[0]}};
  }
}

HorizonDirection HorizonToJ2000(const FrameState& frames, long double elevation, long double azimuth) {
  HorizonDirection d;
  d.horizon = SphToCartWest(1, elevation, azimuth);
  const Vec3 v = MatTMulVec(frames.celestialToTrueMatrix, MatTMulVec(frames.horizonMatrix, d.horizon));
  const Spherical s = CartToSphDeg(v);
  d.ra = s.longitude;
  d.dec = s.latitude;
  return d;
}

Vec3 EquatorToEcliptic(const FrameState& frames, const Vec3& v) { return MatMulVec(frames.meanEclipticMatrix, v); }

Vec3 J2000EquatorToEcliptic(const Vec3& v) {
  static const long double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

const Mat3 kGalacticMatrix = {{{{-0.0548755604L, -0.8734370902L, -0.4838350155L},
                                {0.4941094279L, -0.44482963L, 0.7469822445L},
                                {-0.867666149L, -0.1980763734L, 0.4559837762L}}}};

Vec3 EquatorToGalactic(const Vec3& v) { return MatMulVec(kGalacticMatrix, v); }

}  // namespace zen
