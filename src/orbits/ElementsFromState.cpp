#include "orbits/ElementsFromState.h"

#include <algorithm>
#include <cmath>

namespace zen {

/*
 * TheoryFromIntegrals: orbit parameters of the intermediate orbit from its three integrals.
 *
 * theory  in: Mu, FocalDistance, Sigma, Alpha1, Alpha2, Alpha3;
 *         out: SemiAxis, Ecc, SinIncl, CosIncl, Root1, Root2, KeplerEcc, MeanMotionRad and the series
 *         coefficients (FillTheoryOrbit).
 */
void TheoryFromIntegrals(TOrbitTheory& t) {
  const long double mu = t.Mu, c = t.FocalDistance, sigma = t.Sigma;
  const long double a0 = -mu / t.Alpha1;
  const long double P = -t.Alpha2 / mu;
  long double eta2 = P / a0;
  const long double h3 = t.Alpha3 * t.Alpha3 / mu;
  const long double y0 = -t.Alpha3 * t.Alpha3 / t.Alpha2;
  long double y1 = y0, y2 = y0, a = a0;
  long double L = 0, g = 0;
  for (int pass = 0; pass < 5; ++pass) {
    L = c / (a * eta2);
    g = sigma * L;
    const long double B1 = 2 * L * L * (2 - eta2);
    const long double B2 = L * L * eta2;
    const long double B3 = B2 * B2;
    const long double D1 = 1 - y1;
    const long double r1 = std::sqrt(std::fabs(D1));
    const long double N1 = B1 * D1 + 1 + B3 * D1 * D1;
    const long double K1 = ((1 - 2 * g * r1) - B2 * D1) / N1;
    const long double H1 = (1 + B1 + B3) * K1;
    const long double T1 = (H1 - K1) * y1 + 1;
    a = (1 - B2 * y1 * K1) * a0;
    eta2 = P / (a * T1);
    y1 = y0 * T1 / H1;
    const long double D2 = 1 - y2;
    const long double r2 = -std::sqrt(std::fabs(D2));
    const long double N2 = B1 * D2 + 1 + B3 * D2 * D2;
    const long double K2 = (1 - 2 * g * r2) - B2 * D2;
    y2 = h3 * N2 / (a * eta2 * (1 + B1 + B3) * K2);
  }
  const long double e = std::sqrt(std::fabs(1 - eta2));
  const long double x1 = std::sqrt(std::fabs(1 - y1));
  const long double x2 = -std::sqrt(std::fabs(1 - y2));
  const long double s = g * y1 * ((1 - 3 * g * x1) - L * L * (3 - 4 * (1 - y1) + (1 - eta2))) + x1;
  long double kappa0 = std::sqrt(std::fabs(1 - s * s));
  if (t.Alpha3 < 0) kappa0 = -kappa0;
  FillTheoryOrbit(t, {.semiAxis = a, .ecc = e, .sinIncl = s, .cosIncl = kappa0, .root1 = x1, .root2 = x2,
                      .meanMotionRad = std::sqrt(-t.Alpha1 * t.Alpha1 * t.Alpha1) / mu});
}

namespace {
// Cosine-like quantities computed from rounded data may stray just outside [-1, 1].
long double ClampUnit(long double x) { return std::clamp(x, -1.0L, 1.0L); }

long double AdjustOnce(long double deg) {
  if (deg < 0) deg += 360;
  if (deg > 360) deg -= 360;
  return deg;
}
}  // namespace

/*
 * ElementsFromState: element set of the intermediate orbit from a state vector.
 *
 * position  X, Y, Z, km, true equator of date
 * velocity  VX, VY, VZ, km/s, same frame
 * t         moment of the vector, JD UTC
 * set       out: Epoch, ArgPerigee, Node, Inclination, Eccentricity, MeanAnomaly, MeanMotion
 * Returns whether a bound orbit was found; the set is unchanged when not. The integrals of the problem of two fixed
 * centres are computed from the vector, the orbit parameters from them, and the angle formulas of the position
 * are inverted at zero time since the epoch.
 */
bool ElementsFromState(const Vec3& position, const Vec3& velocity, long double t, TElementSet& set) {
  TOrbitTheory th;
  const long double c = th.FocalDistance, sigma = th.Sigma, mu = th.Mu;
  const long double X = position.x, Y = position.y, Zp = position.z - c * sigma;
  const long double VX = velocity.x, VY = velocity.y, VZ = velocity.z;
  const long double r2 = X * X + Y * Y + Zp * Zp;
  const long double v2 = VX * VX + VY * VY + VZ * VZ;
  const long double p = X * VX + Y * VY + Zp * VZ;
  const long double rc = r2 - c * c;
  const long double rho2 = (rc + std::sqrt(rc * rc + 4 * c * c * Zp * Zp)) / 2;
  const long double rho = std::sqrt(rho2);
  const long double zeta = Zp / rho;
  const long double F = c * c * zeta * zeta;
  const long double U = 2 * mu / (rho2 + F);
  const long double u1 = rho * VZ - zeta * p;
  const long double u2 = rho * p + c * c * zeta * VZ;
  th.Alpha1 = v2 - (rho - c * sigma * zeta) * U;
  th.Alpha3 = X * VY - VX * Y;
  th.Alpha2 = (p * p - r2 * v2 + c * c * VZ * VZ) - (rho * F + c * sigma * zeta * rho2) * U;
  if (!(th.Alpha1 < 0) || !(th.Alpha2 < 0) || !(rho > 0) || X * X + Y * Y <= 0) return false;
  TheoryFromIntegrals(th);

  const long double a = th.SemiAxis, e = th.Ecc, s = th.SinIncl, k = th.KeplerEcc;
  long double cE = e > 1e-15L ? ClampUnit((1 - rho / a) / e) : 1;
  long double sE = std::sqrt(1 - cE * cE);
  if (u2 < 0) sE = -sE;
  const long double E = QuadrantAngle(cE, sE);
  const long double cv = ClampUnit((cE - th.K01) / (1 - th.K01 * cE));
  long double sv = std::sqrt(1 - cv * cv);
  if (u2 < 0) sv = -sv;
  const long double v = QuadrantAngle(cv, sv);
  const long double w = ClampUnit((zeta - th.K02) / (s - zeta * th.K03));
  const long double cPsi = -w;
  long double sPsi = std::sqrt(1 - w * w);
  if (u1 < 0) sPsi = -sPsi;
  const long double psi = QuadrantAngle(cPsi, sPsi);
  const long double s2v = 2 * sv * cv, c2v = cv * cv - sv * sv, s4v = 2 * s2v * c2v, s3v = s2v * cv + c2v * sv;
  const long double s2psi = 2 * sPsi * cPsi, c2psi = cPsi * cPsi - sPsi * sPsi, s4psi = 2 * s2psi * c2psi;
  const long double s3psi = sPsi * c2psi + cPsi * s2psi;
  const long double M = (E - k * sE - th.K26 * v + th.K19 * sv + th.K20 * s2v + th.K22 * sPsi - th.K23 * s2psi -
                         th.K24 * s3psi + th.K25 * s4psi) /
                        (1 - th.K26);
  const long double Dv = v - M;
  const long double omega = psi - v - th.K30 * Dv - th.K34 * s2v - th.K35 * s4v + th.K32 * s2psi -
                            th.K33 * s4psi - kPi / 2;
  const long double X1 = th.K07 - th.CosIncl * cPsi;
  const long double lambda = QuadrantAngle(X, Y) - QuadrantAngle(sPsi, X1);
  const long double node = lambda - th.K31 * Dv - th.K09 * sv - th.K10 * s2v - th.K11 * s3v - th.K12 * s4v -
                           th.K16 * sPsi + th.K17 * s2psi;

  const long double meanAnomaly = AdjustOnce(M * kRadToDeg);
  const long double argPerigee = AdjustOnce(omega * kRadToDeg);
  const long double nodeDeg = AdjustOnce(node * kRadToDeg);
  const long double inclination = QuadrantAngle(th.CosIncl, s) * kRadToDeg;
  const long double meanMotion = th.K27 * 86400 / kTwoPi;
  for (long double value : {meanAnomaly, argPerigee, nodeDeg, inclination, e, meanMotion})
    if (!std::isfinite(value)) return false;
  if (!(meanMotion > 0) || !(e < 1)) return false;
  set.Epoch = t;
  set.ArgPerigee = argPerigee;
  set.Node = nodeDeg;
  set.Inclination = inclination;
  set.Eccentricity = e;
  set.MeanAnomaly = meanAnomaly;
  set.MeanMotion = meanMotion;
  return true;
}

}  // namespace zen
