#include "orbits/TwoBody.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "orbits/OrbitTheory.h"

namespace zen {

/*
 * SolveKepler: eccentric anomaly of Kepler's equation E - e sin E = M by Newton's method.
 *
 * meanAnomaly   M, rad
 * eccentricity  e, 0 <= e < 1
 * Returns E, rad. The first step always runs.
 */
long double SolveKepler(long double meanAnomaly, long double eccentricity) {
  const long double M = meanAnomaly, e = eccentricity;
  long double sinM, cosM;
  ExtendedSinCos(M, sinM, cosM);
  long double E = M + e * sinM;
  for (int step = 0; step < 241; ++step) {
    long double sinE, cosE;
    ExtendedSinCos(E, sinE, cosE);
    const long double next = E - (E - e * sinE - M) / (1 - e * cosE);
    const long double change = std::fabs(E - next);
    E = next;
    if (change <= 1e-15L) break;
  }
  return E;
}

/*
 * MeanFromTrueAnomaly: mean anomaly of a true anomaly on an ellipse.
 *
 * trueAnomalyDeg  nu, degrees
 * eccentricity    e < 1
 * Returns M, degrees, 0 <= M < 360 (360 is added once to a negative value).
 */
long double MeanFromTrueAnomaly(long double trueAnomalyDeg, long double eccentricity) {
  const long double e = eccentricity;
  const long double nu = trueAnomalyDeg * kDegToRad;
  const long double cv = std::cos(nu), sv = std::sin(nu);
  const long double d = 1 / (1 + e * cv);
  const long double cE = d * (e + cv);
  const long double sE = d * sv * std::sqrt(1 - e * e);
  const long double E = nu + QuadrantAngle(cv * cE + sv * sE, cv * sE - sv * cE);
  long double M = (E - e * sE) * kRadToDeg;
  if (M < 0) M += 360;
  return M;
}

/*
 * OrbitalFrame: radial, transverse and normal unit vectors of a state vector.
 *
 * position, velocity  any common frame
 * Returns the matrix whose rows are the three unit vectors in that frame.
 */
Mat3 OrbitalFrame(const Vec3& position, const Vec3& velocity) {
  Vec3 N = VecCross(position, velocity);
  N = N / VecNorm(N);
  const Vec3 U = position / VecNorm(position);
  const long double h = std::sqrt(N.x * N.x + N.y * N.y);
  const long double sinNode = N.x / h, cosNode = -N.y / h;
  const long double sinU = U.z / h;
  const long double A = U.x + N.z * sinNode * sinU;
  const long double B = U.y - N.z * cosNode * sinU;
  const long double cosU = std::fabs(cosNode) <= 0.1L ? B / sinNode : A / cosNode;
  Mat3 m;
  m[0] = {U.x, U.y, U.z};
  m[1] = {-cosNode * sinU - N.z * B, N.z * A - sinNode * sinU, h * cosU};
  m[2] = {N.x, N.y, N.z};
  return m;
}

namespace {
long double WrapHalfTurn(long double deg) {
  while (deg < -180) deg += 360;
  while (deg > 180) deg -= 360;
  return deg;
}
}  // namespace

/*
 * KeplerianElements: osculating two-body elements of a state vector.
 *
 * position  km, velocity km/s (any equatorial frame)
 * Returns semi-axis (km), eccentricity, inclination (deg) and node, argument of perigee, mean anomaly (deg,
 * -180..180).
 */
KeplerianSet KeplerianElements(const Vec3& position, const Vec3& velocity) {
  const long double mu = kEarthMu;
  const long double r = VecNorm(position);
  const long double U = mu / r;
  const long double E2 = VecDot(velocity, velocity) - 2 * U;
  const Vec3 H = VecCross(position, velocity);
  const long double h = VecNorm(H);
  const Vec3 A = VecCross(velocity, H) - U * position;
  const long double aNorm = VecNorm(A);
  KeplerianSet k;
  k.semiAxis = -mu / E2;
  k.eccentricity = aNorm / mu;
  const long double e = k.eccentricity;
  const long double cosI = H.z / h;
  long double sinI = std::sqrt(std::fabs(1 - cosI * cosI));
  if (sinI < 1e-11L) {
    sinI = 1e-11L;
    k.inclination = 0;
  } else {
    k.inclination = QuadrantAngle(cosI, sinI) * kRadToDeg;
  }
  const long double sinNode = H.x / (h * sinI), cosNode = -H.y / (h * sinI);
  const long double node = QuadrantAngle(cosNode, sinNode);
  const long double sinW = A.z / (aNorm * sinI);
  const long double cosW = (A.x * cosNode + A.y * sinNode) / aNorm;
  const long double w = QuadrantAngle(cosW, sinW);
  const long double sinU = (position.z / r) / sinI;
  const long double cosU = (position.x * cosNode + position.y * sinNode) / r;
  const long double sinNu = sinU * cosW - cosU * sinW;
  const long double cosNu = cosU * cosW + sinU * sinW;
  const long double nu = QuadrantAngle(cosNu, sinNu);
  const long double d = 1 / (1 + e * cosNu);
  const long double sinE = std::sqrt(1 - e * e) * sinNu * d;
  const long double cosE = (cosNu + e) * d;
  const long double E = nu + std::atan((sinE * cosNu - cosE * sinNu) / (cosE * cosNu + sinE * sinNu));
  const long double M = E - e * sinE;
  k.node = WrapHalfTurn(node * kRadToDeg);
  k.argPerigee = WrapHalfTurn(w * kRadToDeg);
  k.meanAnomaly = WrapHalfTurn(M * kRadToDeg);
  return k;
}

}  // namespace zen
