#include "orbits/SatellitePosition.h"

#include <cmath>

#include "orbits/ExtendedTrig.h"

namespace zen {
namespace {

constexpr long double kInvTwoPi = 1 / kTwoPi;

// Steps below this are carried by the rotation series below instead of a new fsincos (about 120 cycles against 40).
constexpr long double kRotationLimit = 1.0L / 32;

// Sine and cosine of a step |delta| < kRotationLimit by their series, to the 9th and 10th powers (first terms left
// out below 1e-24 and 2e-27), fewer for the small steps of the last passes: below 1e-3 to the 5th and 6th (2e-25,
// 3e-29), below 1e-6 to the 3rd and 4th (1e-32, 2e-39).
inline void SmallRotation(long double delta, long double& sd, long double& cd) {
  constexpr long double s3 = -1.0L / 6, s5 = 1.0L / 120, s7 = -1.0L / 5040, s9 = 1.0L / 362880;
  constexpr long double c2 = -0.5L, c4 = 1.0L / 24, c6 = -1.0L / 720, c8 = 1.0L / 40320, c10 = -1.0L / 3628800;
  const long double d2 = delta * delta;
  if (d2 < 1e-12L) {
    sd = delta + delta * d2 * s3;
    cd = 1 + d2 * (c2 + d2 * c4);
  } else if (d2 < 1e-6L) {
    sd = delta + delta * d2 * (s3 + d2 * s5);
    cd = 1 + d2 * (c2 + d2 * (c4 + d2 * c6));
  } else {
    sd = delta + delta * d2 * (s3 + d2 * (s5 + d2 * (s7 + d2 * s9)));
    cd = 1 + d2 * (c2 + d2 * (c4 + d2 * (c6 + d2 * (c8 + d2 * c10))));
  }
}

// Sine and cosine of angle, which is delta past the angle whose sine and cosine s, c hold.
inline void AdvanceAngle(long double angle, long double delta, long double& s, long double& c) {
  if (!(std::fabs(delta) < kRotationLimit)) {
    ExtendedSinCos(angle, s, c);
    return;
  }
  long double sd, cd;
  SmallRotation(delta, sd, cd);
  const long double sNew = s * cd + c * sd;
  c = c * cd - s * sd;
  s = sNew;
}

// Below this |x| the arctangent is taken from its series to x^11 (first term left out below 2e-23 of the result;
// below 1e-4 the series to x^5 leaves out less than 2e-29) instead of fpatan (about 150 cycles).
constexpr long double kAtanSeriesLimit = 1.0L / 64;

inline long double SmallAtan(long double x) {
  constexpr long double a3 = -1.0L / 3, a5 = 1.0L / 5, a7 = -1.0L / 7, a9 = 1.0L / 9, a11 = -1.0L / 11;
  const long double x2 = x * x;
  if (x2 < 1e-8L) return x + x * x2 * (a3 + x2 * a5);
  return x + x * x2 * (a3 + x2 * (a5 + x2 * (a7 + x2 * (a9 + x2 * a11))));
}

// The radial motion at an eccentric anomaly E: the true anomaly v, its sine and cosine, and dv/dE. v - E is twice
// the angle whose tangent is u = beta sin E / (1 - beta cos E), beta = K01 / (1 + sqrt(1 - K01^2)); |v - E| < pi
// for every K01 < 1, so the principal value is right on any orbit.
struct RadialMotion {
  long double E, sE, cE, u, halfLead, v, sv, cv, d, dvdE;
};

// previous: the motion at a nearby E, whose u and halfLead let a small change of the lead be taken from the
// arctangent series; nullptr when there is none.
inline RadialMotion RadialAt(long double E, long double sE, long double cE, const TOrbitTheory& th,
                             const RadialMotion* previous) {
  RadialMotion m;
  m.E = E;
  m.sE = sE;
  m.cE = cE;
  const long double beta = th.HalfAngleRatio;
  m.u = beta * sE / (1 - beta * cE);
  if (std::fabs(m.u) < kAtanSeriesLimit) {
    m.halfLead = SmallAtan(m.u);
  } else {
    // atan u1 - atan u0 = atan((u1 - u0) / (1 + u0 u1)) while u0 u1 > -1, which holds here: |u| < 1.
    const long double step = previous ? (m.u - previous->u) / (1 + m.u * previous->u) : 1;
    m.halfLead = std::fabs(step) < kAtanSeriesLimit ? previous->halfLead + SmallAtan(step) : ExtendedAtan2(m.u, 1);
  }
  m.v = E + 2 * m.halfLead;
  m.d = 1 / (1 - th.K01 * cE);
  m.dvdE = th.RadialRoot * m.d;
  m.sv = m.dvdE * sE;
  m.cv = (cE - th.K01) * m.d;
  return m;
}

// What the velocity needs of the position computation.
struct Coordinates {
  Vec3 position;
  long double r, zeta, sv, cv, sPsi, cPsi;
};

// floor(x) for |x| < 2^62: adding 1.5 * 2^63 leaves no fraction bits in the 64-bit significand, which rounds x to
// the nearest integer. floorl reloads the unit's control word twice, which costs more than the rest of the
// reduction.
inline long double Floor(long double x) {
  constexpr long double shift = 0x1.8p63L;
  const long double nearest = (x + shift) - shift;
  return nearest > x ? nearest - 1 : nearest;
}

// The angle less its whole turns, in [0, 2 pi).
inline long double ReduceTurns(long double angle) { return angle - kTwoPi * Floor(angle * kInvTwoPi); }

// The ordinary Kepler equation is solved first while its Newton steps exceed this; the perturbed equations then
// start within about 1e-4 of their solution.
constexpr long double kKeplerHandover = 1e-3L;
// The perturbed equations are solved by Newton's method in E and psi, whose error after a step of size delta is
// below curvature * delta^2 with curvature < (k + 0.01) / (1 - k) (k sin E over 1 - k cos E, and the short-period
// terms, all below 1e-2). The iteration stops when that bound is below this, about one unit in the last place of
// the angles.
constexpr long double kAngleResidual = 1e-19L;

Coordinates Coordinates_(const TElementSet& set, const TOrbitTheory& th, long double t) {
  const long double dd = t - set.Epoch;
  const long double dt = 86400 * dd;
  // Whole turns are taken out of the mean angles: the series see only their sines and cosines and the difference
  // v - M, so this changes nothing but keeps the angles small far from the epoch.
  const long double M = ReduceTurns(set.MeanAnomaly * (kPi / 180) + th.K27 * dt + kPi * set.MeanMotionRate * dd * dd);
  const long double W = ReduceTurns(set.ArgPerigee * (kPi / 180) + th.K28 * dt + kPi / 2);
  const long double Nn = ReduceTurns(set.Node * (kPi / 180) + th.K29 * dt - kPi / 2);
  // The three sines and cosines are independent, so the unit overlaps them. psi = W + v + (a small angle) and
  // lambda = N' + pi/2 + (a small angle) are then carried from W + v and N' + pi/2 by rotations.
  long double sM, cM, sW, cW, sN, cN;
  ExtendedSinCos(M, sM, cM);
  ExtendedSinCos(W, sW, cW);
  ExtendedSinCos(Nn, sN, cN);
  const long double k = th.KeplerEcc;

  // Kepler's equation E - k sin E = M by Newton's method from E = M, while the steps are large.
  long double E = M, sE = sM, cE = cM;
  for (int step = 0; step < 64; ++step) {
    const long double delta = (M + k * sE - E) / (1 - k * cE);
    E += delta;
    AdvanceAngle(E, delta, sE, cE);
    if (!(std::fabs(delta) >= kKeplerHandover)) break;
  }

  // The perturbed anomaly equation and the latitude angle, solved together:
  //   E = M + k sE + K26 Dv - K19 sv - K20 s2v - K22 spsi + K23 s2psi + K24 s3psi - K25 s4psi
  //   psi = W + v + dpsi, dpsi = K30 Dv + K34 s2v + K35 s4v - K32 s2psi + K33 s4psi
  // with Dv = v - M and v a function of E. Newton's method in (E, dpsi) converges quadratically; the plain
  // substitution contracts only by the derivative (up to 0.7 on eccentric orbits near perigee).
  RadialMotion rm = RadialAt(E, sE, cE, th, nullptr);
  long double dpsi = th.K30 * (rm.v - M);
  long double sPsi = 0, cPsi = 1;
  const auto latitudeAngle = [&] {
    sPsi = sW * rm.cv + cW * rm.sv;
    cPsi = cW * rm.cv - sW * rm.sv;
    AdvanceAngle(W + rm.v + dpsi, dpsi, sPsi, cPsi);
  };
  latitudeAngle();
  for (int pass = 0; pass < 16; ++pass) {
    const long double Dv = rm.v - M;
    const long double s2v = 2 * rm.sv * rm.cv, c2v = rm.cv * rm.cv - rm.sv * rm.sv;
    const long double s4v = 2 * s2v * c2v, c4v = c2v * c2v - s2v * s2v;
    const long double s2psi = 2 * sPsi * cPsi, c2psi = cPsi * cPsi - sPsi * sPsi;
    const long double s3psi = sPsi * c2psi + cPsi * s2psi, c3psi = cPsi * c2psi - sPsi * s2psi;
    const long double s4psi = 2 * s2psi * c2psi, c4psi = c2psi * c2psi - s2psi * s2psi;
    const long double f1 = M + k * rm.sE + th.K26 * Dv - th.K19 * rm.sv - th.K20 * s2v - th.K22 * sPsi +
                           th.K23 * s2psi + th.K24 * s3psi - th.K25 * s4psi - E;
    const long double f2 = th.K30 * Dv + th.K34 * s2v + th.K35 * s4v - th.K32 * s2psi + th.K33 * s4psi - dpsi;
    // Partial derivatives; psi depends on E through v.
    const long double f1Psi = -th.K22 * cPsi + 2 * th.K23 * c2psi + 3 * th.K24 * c3psi - 4 * th.K25 * c4psi;
    const long double f2Psi = -2 * th.K32 * c2psi + 4 * th.K33 * c4psi;
    const long double j11 = k * rm.cE - 1 + (th.K26 - th.K19 * rm.cv - 2 * th.K20 * c2v + f1Psi) * rm.dvdE;
    const long double j12 = f1Psi;
    const long double j21 = (th.K30 + 2 * th.K34 * c2v + 4 * th.K35 * c4v + f2Psi) * rm.dvdE;
    const long double j22 = f2Psi - 1;
    const long double inverse = 1 / (j11 * j22 - j12 * j21);
    const long double stepE = (f2 * j12 - f1 * j22) * inverse;
    const long double stepPsi = (f1 * j21 - f2 * j11) * inverse;
    E += stepE;
    dpsi += stepPsi;
    if ((k + 0.01L) * (stepE * stepE + stepPsi * stepPsi) < kAngleResidual * (1 - k)) {
      // The last step is below about 3e-9: the angles follow it by second-order expansions, whose first terms
      // left out (the cubes of the steps times the third derivatives) are below 1e-23.
      const long double hE = stepE * stepE / 2;
      const long double sE1 = rm.sE + rm.cE * stepE - rm.sE * hE;
      rm.cE = rm.cE - rm.sE * stepE - rm.cE * hE;
      rm.sE = sE1;
      // v'' = -v' K01 sin E d.
      const long double stepV = rm.dvdE * stepE * (1 - th.K01 * rm.sE * rm.d * stepE / 2);
      const long double hV = stepV * stepV / 2;
      const long double sv1 = rm.sv + rm.cv * stepV - rm.sv * hV;
      rm.cv = rm.cv - rm.sv * stepV - rm.cv * hV;
      rm.sv = sv1;
      rm.v += stepV;
      const long double stepPsiTotal = stepV + stepPsi, hPsi = stepPsiTotal * stepPsiTotal / 2;
      const long double sPsi1 = sPsi + cPsi * stepPsiTotal - sPsi * hPsi;
      cPsi = cPsi - sPsi * stepPsiTotal - cPsi * hPsi;
      sPsi = sPsi1;
      break;
    }
    sE = rm.sE;
    cE = rm.cE;
    AdvanceAngle(E, stepE, sE, cE);
    const RadialMotion previous = rm;
    rm = RadialAt(E, sE, cE, th, &previous);
    latitudeAngle();
  }

  const long double Dv = rm.v - M;
  const long double s2v = 2 * rm.sv * rm.cv, c2v = rm.cv * rm.cv - rm.sv * rm.sv;
  const long double s4v = 2 * s2v * c2v;
  const long double s3v = rm.sv * c2v + rm.cv * s2v;
  const long double s2psi = 2 * sPsi * cPsi;
  const long double a = th.SemiAxis, e = th.Ecc, s = th.SinIncl, c = th.FocalDistance;
  Coordinates out;
  out.r = a * (1 - e * rm.cE);
  out.zeta = (th.K02 - s * cPsi) / (1 - th.K03 * cPsi);
  const long double rhoPerp = std::sqrt((out.r * out.r + c * c) * (1 - out.zeta * out.zeta));
  const long double X1 = th.K07 - th.CosIncl * cPsi;
  const long double h = 1 / std::sqrt(X1 * X1 + sPsi * sPsi);
  const long double P = X1 * h, Q = sPsi * h;
  // lambda = N' + pi/2 + dLambda; the sine and cosine of N' + pi/2 are cos N' and -sin N'.
  const long double dLambda = th.K31 * Dv + th.K16 * sPsi - th.K17 * s2psi + th.K09 * rm.sv + th.K10 * s2v +
                              th.K11 * s3v + th.K12 * s4v;
  long double sl = cN, cl = -sN;
  AdvanceAngle(Nn + kPi / 2 + dLambda, dLambda, sl, cl);
  out.position = {rhoPerp * (Q * cl - P * sl), rhoPerp * (Q * sl + P * cl), out.r * out.zeta + c * th.Sigma};
  out.sv = rm.sv;
  out.cv = rm.cv;
  out.sPsi = sPsi;
  out.cPsi = cPsi;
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
  const long double f = th.RadialRoot / (1 + th.K01 * co.cv);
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
