#include "orbits/SatellitePosition.h"

#include <cmath>

#include "orbits/ExtendedTrig.h"
#include "orbits/TwoBody.h"

namespace zen {
namespace {

// Anomalies of the radial motion from the eccentric anomaly E.
struct Anomalies {
  long double sE, cE, sv, cv, v;
};

// v - E is the angle of (sin(v - E), cos(v - E)); taken with both components it stays right beyond a quarter turn,
// which v - E exceeds on orbits of eccentricity above about 0.94.
inline Anomalies FromEccentric(long double E, long double K01, long double b) {
  Anomalies a;
  ExtendedSinCos(E, a.sE, a.cE);
  const long double d = 1 / (1 - K01 * a.cE);
  a.sv = b * d * a.sE;
  a.cv = (a.cE - K01) * d;
  a.v = E + ExtendedAtan2(a.sv * a.cE - a.cv * a.sE, a.cv * a.cE + a.sv * a.sE);
  return a;
}

// Below this step an angle's sine and cosine are carried forward by the rotation through the step (Taylor series
// to the 7th power: the first term left out is below 1e-25) instead of being computed afresh.
constexpr long double kSmallStep = 1e-3L;

inline void SmallRotation(long double delta, long double& sd, long double& cd) {
  const long double d2 = delta * delta;
  sd = delta * (1 - d2 / 6 * (1 - d2 / 20 * (1 - d2 / 42)));
  cd = 1 - d2 / 2 * (1 - d2 / 12 * (1 - d2 / 30 * (1 - d2 / 56)));
}

// Sine and cosine of angle, which is delta past the angle whose sine and cosine s, c hold.
inline void AdvanceAngle(long double angle, long double delta, long double& s, long double& c) {
  if (std::fabs(delta) >= kSmallStep) {
    ExtendedSinCos(angle, s, c);
    return;
  }
  long double sd, cd;
  SmallRotation(delta, sd, cd);
  const long double sNew = s * cd + c * sd;
  c = c * cd - s * sd;
  s = sNew;
}

// Anomalies at the eccentric anomaly E, which is delta past the E of the anomalies given.
inline Anomalies StepEccentric(const Anomalies& from, long double E, long double delta, long double K01,
                               long double b) {
  if (std::fabs(delta) >= kSmallStep) return FromEccentric(E, K01, b);
  Anomalies a = from;
  AdvanceAngle(E, delta, a.sE, a.cE);
  const long double d = 1 / (1 - K01 * a.cE);
  a.sv = b * d * a.sE;
  a.cv = (a.cE - K01) * d;
  // The true anomaly moves by the angle between the old and the new (cos v, sin v).
  const long double cross = a.sv * from.cv - a.cv * from.sv;
  const long double dot = a.cv * from.cv + a.sv * from.sv;
  const long double t = cross / dot;
  if (std::fabs(t) < kSmallStep) {
    const long double t2 = t * t;
    a.v = from.v + t * (1 - t2 * (1.0L / 3 - t2 * (1.0L / 5 - t2 * (1.0L / 7 - t2 / 9))));
  } else {
    a.v = from.v + ExtendedAtan2(cross, dot);
  }
  return a;
}

// What the velocity needs of the position computation.
struct Coordinates {
  Vec3 position;
  long double r, zeta, sv, cv, sPsi, cPsi, b;
};

inline long double ReduceTurns(long double angle) { return angle - kTwoPi * std::floor(angle / kTwoPi); }

Coordinates Coordinates_(const TElementSet& set, const TOrbitTheory& th, long double t) {
  const long double dd = t - set.Epoch;
  const long double dt = 86400 * dd;
  // Whole turns are taken out of the mean angles: the series see only their sines and cosines and the difference
  // v - M, so this changes nothing but keeps the iteration's tolerance reachable far from the epoch.
  const long double M = ReduceTurns(set.MeanAnomaly * (kPi / 180) + th.K27 * dt + kPi * set.MeanMotionRate * dd * dd);
  const long double W = ReduceTurns(set.ArgPerigee * (kPi / 180) + th.K28 * dt + kPi / 2);
  const long double Nn = ReduceTurns(set.Node * (kPi / 180) + th.K29 * dt - kPi / 2);
  const long double K01 = th.K01;
  const long double b = std::sqrt(1 - K01 * K01);
  const long double k = th.KeplerEcc;

  long double E = SolveKepler(M, k);
  Anomalies an = FromEccentric(E, K01, b);
  long double psi = th.K30 * (an.v - M) + an.v + W;
  long double sPsi, cPsi;
  ExtendedSinCos(psi, sPsi, cPsi);

  long double Dv = 0, s2v = 0, c2v = 0, s4v = 0, s2psi = 0;
  long double change = 1;
  for (int pass = 0; pass < 15 && change > 1e-15L; ++pass) {
    Dv = an.v - M;
    s2v = 2 * an.sv * an.cv;
    c2v = an.cv * an.cv - an.sv * an.sv;
    s4v = 2 * s2v * c2v;
    s2psi = 2 * sPsi * cPsi;
    const long double c2psi = cPsi * cPsi - sPsi * sPsi;
    const long double s4psi = 2 * s2psi * c2psi;
    const long double s3psi = sPsi * c2psi + cPsi * s2psi;
    const long double fixedPoint = M + k * an.sE + th.K26 * Dv - th.K19 * an.sv - th.K20 * s2v - th.K22 * sPsi +
                                   th.K23 * s2psi + th.K24 * s3psi - th.K25 * s4psi;
    // A Newton step on E = fixedPoint(E) rather than the plain substitution E := fixedPoint(E): both have the same
    // solution, but the substitution contracts only by the derivative of fixedPoint per pass (k cos E, up to 0.7 on
    // eccentric orbits near perigee, where it stopped at the pass limit metres short of the solution), the Newton
    // step by its square. v and psi follow E through dv/dE = b / (1 - K01 cos E) and dpsi/dv = 1 + K30.
    const long double c3psi = cPsi * c2psi - sPsi * s2psi;
    const long double c4psi = c2psi * c2psi - s2psi * s2psi;
    const long double dvdE = b / (1 - K01 * an.cE);
    const long double slope =
        k * an.cE + (th.K26 - th.K19 * an.cv - 2 * th.K20 * c2v +
                     (1 + th.K30) * (-th.K22 * cPsi + 2 * th.K23 * c2psi + 3 * th.K24 * c3psi - 4 * th.K25 * c4psi)) *
                        dvdE;
    const long double next = E + (fixedPoint - E) / (1 - slope);
    an = StepEccentric(an, next, next - E, K01, b);
    const long double nextPsi = th.K30 * Dv + an.v + W + th.K34 * s2v + th.K35 * s4v - th.K32 * s2psi + th.K33 * s4psi;
    AdvanceAngle(nextPsi, nextPsi - psi, sPsi, cPsi);
    psi = nextPsi;
    change = std::fabs(E - next);
    E = next;
  }

  const long double a = th.SemiAxis, e = th.Ecc, s = th.SinIncl, c = th.FocalDistance;
  Coordinates out;
  out.r = a * (1 - e * an.cE);
  out.zeta = (th.K02 - s * cPsi) / (1 - th.K03 * cPsi);
  const long double rhoPerp = std::sqrt((out.r * out.r + c * c) * (1 - out.zeta * out.zeta));
  const long double X1 = th.K07 - th.CosIncl * cPsi;
  const long double h = 1 / std::sqrt(X1 * X1 + sPsi * sPsi);
  const long double P = X1 * h, Q = sPsi * h;
  const long double s3v = an.sv * c2v + an.cv * s2v;
  const long double lambda = Nn + kPi / 2 + th.K31 * Dv + th.K16 * sPsi - th.K17 * s2psi + th.K09 * an.sv +
                             th.K10 * s2v + th.K11 * s3v + th.K12 * s4v;
  long double sl, cl;
  ExtendedSinCos(lambda, sl, cl);
  out.position = {rhoPerp * (Q * cl - P * sl), rhoPerp * (Q * sl + P * cl), out.r * out.zeta + c * th.Sigma};
  out.sv = an.sv;
  out.cv = an.cv;
  out.sPsi = sPsi;
  out.cPsi = cPsi;
  out.b = b;
  return out;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

/*
 * SatellitePosition: geocentric position of a satellite.
 *
 * set     element set (angles true of date, epoch UTC)
 * theory  its theory state (InitOrbitTheory)
 * t       moment, JD UTC
 * Returns x, y, z in km, true equator and equinox of t; the zero vector when the arithmetic is undefined for the
 * set.
 */
Vec3 SatellitePosition(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  const Vec3 p = Coordinates_(set, theory, t).position;
  return Finite(p) ? p : Vec3{};
}

Vec3 SatellitePosition(const TElementSet& set, long double t) {
  return SatellitePosition(set, InitOrbitTheory(set), t);
}

/*
 * SatelliteState: geocentric position and velocity of a satellite.
 *
 * set, theory, t  as SatellitePosition
 * Returns position (km) and velocity (km/s), true equator and equinox of t; zero vectors when the arithmetic is
 * undefined for the set. The velocity is the derivative of the same series (radial, latitude and longitude rates
 * of the spheroidal coordinates).
 */
SatelliteStateVector SatelliteState(const TElementSet& set, const TOrbitTheory& th, long double t) {
  const Coordinates co = Coordinates_(set, th, t);
  const long double c = th.FocalDistance;
  const long double r = co.r, zeta = co.zeta;
  const long double G = 1 / (r * r + c * c * zeta * zeta);
  const long double d2 = 1 / (1 - th.K03 * co.cPsi);
  const long double f = co.b / (1 + th.K01 * co.cv);
  const long double rDot = th.SemiAxis * th.Ecc * th.K05 * G * f * f * co.sv *
                           std::sqrt(1 - 8 * th.K14 * co.sv * co.sv);
  const long double zetaDot = (th.SinIncl - th.K02 * th.K03) * th.K04 * G * d2 * d2 * co.sPsi *
                              std::sqrt(1 - 8 * th.K13 * co.cPsi * co.cPsi);
  const long double r2c2 = r * r + c * c;
  const long double oneMinusZeta2 = 1 - zeta * zeta;
  const long double lambdaDot = th.Alpha3 / (r2c2 * oneMinusZeta2);
  const long double q = r * rDot / r2c2 - zeta * zetaDot / oneMinusZeta2;
  const Vec3& p = co.position;
  // The rates above belong to the secular motion K27 of the mean anomaly; the quadratic term of the mean-motion
  // rate adds 2 pi rate dd / 86400 rad/s to it, which moves the satellite faster along its orbit by that fraction
  // (the node and perigee rates it leaves out are a thousandth of the motion).
  const long double dd = t - set.Epoch;
  const long double along = 1 + (kTwoPi * set.MeanMotionRate * dd / 86400) / th.K27;
  SatelliteStateVector out;
  out.position = p;
  out.velocity = along * Vec3{p.x * q - p.y * lambdaDot, p.y * q + p.x * lambdaDot, r * zetaDot + rDot * zeta};
  if (!Finite(out.position) || !Finite(out.velocity)) return {};
  return out;
}

SatelliteStateVector SatelliteState(const TElementSet& set, long double t) {
  return SatelliteState(set, InitOrbitTheory(set), t);
}

}  // namespace zen
