#include "orbits/SatellitePosition.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Nutation.h"
#include "orbits/Sgp4.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

// The perturbed anomaly equations are solved by Newton's method in double precision, which the vector unit does
// several times faster than the x87 unit, until the step is one whose Newton error is below 1e-19 rad; that last
// step is then taken again from the same point with the residual in extended precision, which alone fixes the
// result (the double-precision Jacobian's error of 1e-16 changes a step below 3e-9 by less than 1e-24). When the
// double-precision solve does not get there, the whole iteration runs in extended precision. The routines below
// serve both precisions.

inline void SinCos(long double x, long double& s, long double& c) { ExtendedSinCos(x, s, c); }
inline void SinCos(double x, double& s, double& c) { DoubleSinCos(x, s, c); }
inline long double Atan(long double x) { return ExtendedAtan2(x, 1); }
inline double Atan(double x) { return std::atan(x); }

// Steps below this are carried by the rotation series below instead of a new sine and cosine (fsincos takes about
// 120 cycles, the series about 40).
constexpr double kRotationLimit = 1.0 / 32;

// Sine and cosine of a step |delta| < kRotationLimit by their series, to the 9th and 10th powers (first terms left
// out below 1e-24 and 2e-27), fewer for the small steps of the last passes: below 1e-3 to the 5th and 6th (2e-25,
// 3e-29), below 1e-6 to the 3rd and 4th (1e-32, 2e-39).
template <class R>
inline void SmallRotation(R delta, R& sd, R& cd) {
  constexpr R s3 = R(-1) / 6, s5 = R(1) / 120, s7 = R(-1) / 5040, s9 = R(1) / 362880;
  constexpr R c2 = R(-0.5), c4 = R(1) / 24, c6 = R(-1) / 720, c8 = R(1) / 40320, c10 = R(-1) / 3628800;
  const R d2 = delta * delta;
  if (d2 < R(1e-12)) {
    sd = delta + delta * d2 * s3;
    cd = 1 + d2 * (c2 + d2 * c4);
  } else if (d2 < R(1e-6)) {
    sd = delta + delta * d2 * (s3 + d2 * s5);
    cd = 1 + d2 * (c2 + d2 * (c4 + d2 * c6));
  } else {
    sd = delta + delta * d2 * (s3 + d2 * (s5 + d2 * (s7 + d2 * s9)));
    cd = 1 + d2 * (c2 + d2 * (c4 + d2 * (c6 + d2 * (c8 + d2 * c10))));
  }
}

// Sine and cosine of angle, which is delta past the angle whose sine and cosine s, c hold.
template <class R>
inline void AdvanceAngle(R angle, R delta, R& s, R& c) {
  if (!(std::fabs(delta) < R(kRotationLimit))) {
    SinCos(angle, s, c);
    return;
  }
  R sd, cd;
  SmallRotation(delta, sd, cd);
  const R sNew = s * cd + c * sd;
  c = c * cd - s * sd;
  s = sNew;
}

// Below this |x| the arctangent is taken from its series to x^11 (first term left out below 2e-23 of the result;
// below 1e-3 the series to x^7 leaves out less than 2e-28, below 1e-4 the series to x^5 less than 2e-29) instead of
// fpatan (about 150 cycles).
constexpr double kAtanSeriesLimit = 1.0 / 64;

template <class R>
inline R SmallAtan(R x) {
  constexpr R a3 = R(-1) / 3, a5 = R(1) / 5, a7 = R(-1) / 7, a9 = R(1) / 9, a11 = R(-1) / 11;
  const R x2 = x * x;
  if (x2 < R(1e-8)) return x + x * x2 * (a3 + x2 * a5);
  if (x2 < R(1e-6)) return x + x * x2 * (a3 + x2 * (a5 + x2 * a7));
  return x + x * x2 * (a3 + x2 * (a5 + x2 * (a7 + x2 * (a9 + x2 * a11))));
}

// The radial motion at an eccentric anomaly E: the true anomaly v, its sine and cosine, and dv/dE. v - E is twice
// the angle whose tangent is u = beta sin E / (1 - beta cos E), beta = K01 / (1 + sqrt(1 - K01^2)); |v - E| < pi
// for every K01 < 1, so the principal value is right on any orbit.
template <class R>
struct RadialMotion {
  R E, sE, cE, u, halfLead, v, sv, cv, d, dvdE;
};

// previous: the motion at a nearby E, whose u and halfLead let a small change of the lead be taken from the
// arctangent series; nullptr when there is none.
template <class R, class C>
inline RadialMotion<R> RadialAt(R E, R sE, R cE, const C& th, const RadialMotion<R>* previous) {
  RadialMotion<R> m;
  m.E = E;
  m.sE = sE;
  m.cE = cE;
  const R beta = th.HalfAngleRatio;
  m.u = beta * sE / (1 - beta * cE);
  if (std::fabs(m.u) < R(kAtanSeriesLimit)) {
    m.halfLead = SmallAtan(m.u);
  } else {
    // atan u1 - atan u0 = atan((u1 - u0) / (1 + u0 u1)) while u0 u1 > -1, which holds here: |u| < 1.
    const R step = previous ? (m.u - previous->u) / (1 + m.u * previous->u) : R(1);
    m.halfLead = std::fabs(step) < R(kAtanSeriesLimit) ? previous->halfLead + SmallAtan(step) : Atan(m.u);
  }
  m.v = E + 2 * m.halfLead;
  m.d = 1 / (1 - th.K01 * cE);
  m.dvdE = th.RadialRoot * m.d;
  m.sv = m.dvdE * sE;
  m.cv = (cE - th.K01) * m.d;
  return m;
}

// The ordinary Kepler equation is solved first while its Newton steps exceed this; the perturbed equations then
// start within about 1e-4 of their solution (the Kepler error after such a step is below k times its square;
// the short-period terms move E by up to 1e-4).
constexpr double kKeplerHandover = 1e-2;

// The unknowns of the perturbed equations and what the last pass left of them.
template <class R>
struct AnomalyState {
  R M, W, sW, cW;  // mean anomaly, perigee angle (W of the position routine) and its sine and cosine
  R E, dpsi;       // the unknowns: eccentric anomaly, and psi - (W + v)
  RadialMotion<R> rm;
  R sPsi, cPsi;
  R stepE, stepPsi;  // the last Newton step
  R startE, startPsi;  // where it started: E and dpsi
  R f1, f2;            // the residuals of the two equations there, f1 without M + k sE - E
  R inverse11, inverse12, inverse21, inverse22;  // the inverse of the Jacobian there
};

// psi = W + v + dpsi, carried from the sine and cosine of W + v by the rotation through dpsi (whose sine and
// cosine are taken afresh when it is not small, on orbits of eccentricity above 0.9 with a low perigee).
template <class R>
[[gnu::always_inline]] inline void LatitudeAngle(AnomalyState<R>& a) {
  const R sWv = a.sW * a.rm.cv + a.cW * a.rm.sv;
  const R cWv = a.cW * a.rm.cv - a.sW * a.rm.sv;
  R sd, cd;
  if (std::fabs(a.dpsi) < R(kRotationLimit)) {
    SmallRotation(a.dpsi, sd, cd);
  } else {
    SinCos(a.dpsi, sd, cd);
  }
  a.sPsi = sWv * cd + cWv * sd;
  a.cPsi = cWv * cd - sWv * sd;
}

// Starting point: Kepler's equation E - k sin E = M by Newton's method from E = M while the steps are large, and
// dpsi = K30 (v - M).
template <class R, class C>
inline void StartAnomalies(AnomalyState<R>& a, R sM, R cM, const C& th) {
  const R k = th.KeplerEcc, M = a.M;
  R E = M, sE = sM, cE = cM;
  for (int step = 0; step < 64; ++step) {
    const R delta = (M + k * sE - E) / (1 - k * cE);
    E += delta;
    AdvanceAngle(E, delta, sE, cE);
    if (!(std::fabs(delta) >= R(kKeplerHandover))) break;
  }
  a.E = E;
  a.rm = RadialAt<R>(E, sE, cE, th, nullptr);
  a.dpsi = th.K30 * (a.rm.v - M);
  LatitudeAngle(a);
}

// One Newton step on the perturbed anomaly equation and the latitude angle, solved together:
//   E = M + k sE + K26 Dv - K19 sv - K20 s2v - K22 spsi + K23 s2psi + K24 s3psi - K25 s4psi
//   psi = W + v + dpsi, dpsi = K30 Dv + K34 s2v + K35 s4v - K32 s2psi + K33 s4psi
// with Dv = v - M and v a function of E. Newton's method in (E, dpsi) converges quadratically (the plain
// substitution contracts only by the derivative, up to 0.7 on eccentric orbits near perigee). The new E and dpsi
// are stored and the step returned; the angles are not yet moved.
template <class R, class C>
inline void NewtonStep(AnomalyState<R>& a, const C& th) {
  const RadialMotion<R>& rm = a.rm;
  const R k = th.KeplerEcc, sPsi = a.sPsi, cPsi = a.cPsi;
  const R Dv = rm.v - a.M;
  const R s2v = 2 * rm.sv * rm.cv, c2v = rm.cv * rm.cv - rm.sv * rm.sv;
  const R s4v = 2 * s2v * c2v, c4v = c2v * c2v - s2v * s2v;
  const R s2psi = 2 * sPsi * cPsi, c2psi = cPsi * cPsi - sPsi * sPsi;
  const R s3psi = sPsi * c2psi + cPsi * s2psi, c3psi = cPsi * c2psi - sPsi * s2psi;
  const R s4psi = 2 * s2psi * c2psi, c4psi = c2psi * c2psi - s2psi * s2psi;
  a.f1 = th.K26 * Dv - th.K19 * rm.sv - th.K20 * s2v - th.K22 * sPsi + th.K23 * s2psi + th.K24 * s3psi -
         th.K25 * s4psi;
  const R f1 = (a.M + k * rm.sE - a.E) + a.f1;
  const R f2 = th.K30 * Dv + th.K34 * s2v + th.K35 * s4v - th.K32 * s2psi + th.K33 * s4psi - a.dpsi;
  a.f2 = f2;
  // Partial derivatives; psi depends on E through v.
  const R f1Psi = -th.K22 * cPsi + 2 * th.K23 * c2psi + 3 * th.K24 * c3psi - 4 * th.K25 * c4psi;
  const R f2Psi = -2 * th.K32 * c2psi + 4 * th.K33 * c4psi;
  const R j11 = k * rm.cE - 1 + (th.K26 - th.K19 * rm.cv - 2 * th.K20 * c2v + f1Psi) * rm.dvdE;
  const R j12 = f1Psi;
  const R j21 = (th.K30 + 2 * th.K34 * c2v + 4 * th.K35 * c4v + f2Psi) * rm.dvdE;
  const R j22 = f2Psi - 1;
  const R inverse = 1 / (j11 * j22 - j12 * j21);
  a.inverse11 = j22 * inverse;
  a.inverse12 = -j12 * inverse;
  a.inverse21 = -j21 * inverse;
  a.inverse22 = j11 * inverse;
  a.stepE = -(a.inverse11 * f1 + a.inverse12 * f2);
  a.stepPsi = -(a.inverse21 * f1 + a.inverse22 * f2);
  a.startE = a.E;
  a.startPsi = a.dpsi;
  a.E += a.stepE;
  a.dpsi += a.stepPsi;
}

// Moves the angles to the E and dpsi of the last step: afresh (rotation or new sine and cosine, the true anomaly
// from its tangent).
template <class R, class C>
inline void FollowStep(AnomalyState<R>& a, const C& th) {
  R sE = a.rm.sE, cE = a.rm.cE;
  AdvanceAngle(a.E, a.stepE, sE, cE);
  const RadialMotion<R> previous = a.rm;
  a.rm = RadialAt<R>(a.E, sE, cE, th, &previous);
  LatitudeAngle(a);
}

// The same for a step below about 3e-9, by second-order expansions, whose first terms left out (the cubes of the
// steps times the third derivatives) are below 1e-23.
template <class R, class C>
inline void FollowSmallStep(AnomalyState<R>& a, const C& th) {
  RadialMotion<R>& rm = a.rm;
  const R stepE = a.stepE, hE = stepE * stepE / 2;
  const R sE1 = rm.sE + rm.cE * stepE - rm.sE * hE;
  rm.cE = rm.cE - rm.sE * stepE - rm.cE * hE;
  rm.sE = sE1;
  rm.E = a.E;
  // v'' = -v' K01 sin E d.
  const R stepV = rm.dvdE * stepE * (1 - th.K01 * rm.sE * rm.d * stepE / 2);
  const R hV = stepV * stepV / 2;
  const R sv1 = rm.sv + rm.cv * stepV - rm.sv * hV;
  rm.cv = rm.cv - rm.sv * stepV - rm.cv * hV;
  rm.sv = sv1;
  rm.v += stepV;
  rm.d = 1 / (1 - th.K01 * rm.cE);
  rm.dvdE = th.RadialRoot * rm.d;
  const R stepPsi = stepV + a.stepPsi, hPsi = stepPsi * stepPsi / 2;
  const R sPsi1 = a.sPsi + a.cPsi * stepPsi - a.sPsi * hPsi;
  a.cPsi = a.cPsi - a.sPsi * stepPsi - a.cPsi * hPsi;
  a.sPsi = sPsi1;
}

// Newton's error after a step of size delta is below curvature * delta^2 with curvature < (k + 0.01) / (1 - k)
// (k sin E over 1 - k cos E, and the short-period terms, all below 1e-2): true when that bound is below residual.
template <class R>
inline bool StepConverged(const AnomalyState<R>& a, R k, R residual) {
  return (k + R(0.01)) * (a.stepE * a.stepE + a.stepPsi * a.stepPsi) < residual * (1 - k);
}

// The bound for the iterations, about one unit in the last place of the angles.
constexpr long double kAngleResidual = 1e-19L;

// What the velocity needs of the position computation.
struct Coordinates {
  Vec3 position;
  long double r, zeta, sv, cv, sPsi, cPsi;
  long double dvdE;           // b / (1 - K01 cos E), which is also (1 + K01 cos v) / b
  long double zetaDenominator;  // 1 / (1 - K03 cos psi)
};

constexpr long double kInvTwoPi = 1 / kTwoPi;

// The angle less its whole turns, in [0, 2 pi).
inline long double ReduceTurns(long double angle) { return angle - kTwoPi * ExtendedFloor(angle * kInvTwoPi); }

Coordinates Coordinates_(const TElementSet& set, const TOrbitTheory& th, long double t) {
  const long double dd = t - set.Epoch;
  const long double dt = 86400 * dd;
  // Whole turns are taken out of the mean angles: the series see only their sines and cosines and the difference
  // v - M, so this changes nothing but keeps the angles small far from the epoch.
  const long double M = ReduceTurns(set.MeanAnomaly * (kPi / 180) + th.K27 * dt + kPi * set.MeanMotionRate * dd * dd);
  const long double W = ReduceTurns(set.ArgPerigee * (kPi / 180) + th.K28 * dt + kPi / 2);
  const long double Nn = ReduceTurns(set.Node * (kPi / 180) + th.NodeTurn + th.K29 * dt - kPi / 2);
  // psi = W + v + (a small angle) and lambda = N' + pi/2 + (a small angle) are carried from W + v and N' + pi/2 by
  // rotations, so these are the only sines and cosines computed afresh on near-circular orbits.
  long double sM, cM, sW, cW, sN, cN;
  ExtendedSinCos(M, sM, cM);
  ExtendedSinCos(W, sW, cW);
  ExtendedSinCos(Nn, sN, cN);
  const long double k = th.KeplerEcc;

  // The double-precision solve, to the step whose Newton error is below kAngleResidual (about 1e-19 rad): normally
  // two steps from the Kepler solution, the second of 1e-10 to 1e-15.
  const TheoryDoubles& dc = th.Doubles;
  AnomalyState<double> ad;
  ad.M = static_cast<double>(M);
  ad.W = static_cast<double>(W);
  ad.sW = static_cast<double>(sW);
  ad.cW = static_cast<double>(cW);
  StartAnomalies<double>(ad, static_cast<double>(sM), static_cast<double>(cM), dc);
  for (int pass = 0; pass < 16; ++pass) {
    NewtonStep(ad, dc);
    if (StepConverged(ad, dc.KeplerEcc, static_cast<double>(kAngleResidual))) break;
    FollowStep(ad, dc);
  }

  // That last step again in extended precision, from the same point. Its residual needs extended precision only in
  // M + k sin E - E: every other term has a coefficient below about 1e-3 (the short-period terms of the anomaly
  // and of psi, and K30 (v - M)), so their double-precision sum, of 1e-16 relative error at the same E and psi, is
  // right to about 1e-19 rad; so is the step the double-precision Jacobian takes from it (the Jacobian's error of
  // 1e-16 changes a step below 1e-9 by less than 1e-25). The eccentric anomaly follows that step by second-order
  // rotation (third-order terms below 2e-28), and v and psi are computed afresh from it.
  AnomalyState<long double> a;
  a.M = M;
  a.W = W;
  a.sW = sW;
  a.cW = cW;
  a.E = ad.startE;
  a.dpsi = ad.startPsi;
  long double sE = sM, cE = cM;
  AdvanceAngle(a.E, a.E - M, sE, cE);
  const long double f1 = (M + k * sE - a.E) + static_cast<long double>(ad.f1);
  const long double f2 = ad.f2;
  const long double stepE = -(ad.inverse11 * f1 + ad.inverse12 * f2);
  const long double stepPsi = -(ad.inverse21 * f1 + ad.inverse22 * f2);
  long double dLambda;
  // The double-precision solve stopped at a step that passed StepConverged; the extended step differs from it by
  // about 1e-16, so it passes with a margin (a step below about 3e-9 also keeps the second-order rotation exact).
  a.stepE = stepE;
  a.stepPsi = stepPsi;
  if (StepConverged(a, k, 4 * kAngleResidual)) {
    a.E += stepE;
    a.dpsi += stepPsi;
    const long double h = stepE * stepE / 2;
    const long double sE1 = sE + cE * stepE - sE * h;
    cE = cE - sE * stepE - cE * h;
    sE = sE1;
    // The sine and cosine of v in extended precision; v itself is wanted only in v - M, which enters the
    // longitude with a coefficient below 1e-3 (psi is carried from the sine and cosine of W + v), so the
    // double-precision v of the start point moved by the step is enough, and the arctangent in extended precision
    // (up to 150 cycles) is not taken.
    RadialMotion<long double>& rm = a.rm;
    rm.E = a.E;
    rm.sE = sE;
    rm.cE = cE;
    rm.d = 1 / (1 - th.K01 * cE);
    rm.dvdE = th.RadialRoot * rm.d;
    rm.sv = rm.dvdE * sE;
    rm.cv = (cE - th.K01) * rm.d;
    const double v = ad.rm.v + ad.rm.dvdE * static_cast<double>(stepE);
    rm.v = v;
    LatitudeAngle(a);
    // The longitude's short-period terms in double precision likewise (coefficients below 1e-3).
    const double sv = static_cast<double>(rm.sv), cv = static_cast<double>(rm.cv);
    const double sPsi = static_cast<double>(a.sPsi), cPsi = static_cast<double>(a.cPsi);
    const double s2v = 2 * sv * cv, c2v = cv * cv - sv * sv;
    dLambda = dc.K31 * (v - ad.M) + dc.K16 * sPsi - dc.K17 * 2 * sPsi * cPsi + dc.K09 * sv + dc.K10 * s2v +
              dc.K11 * (sv * c2v + cv * s2v) + dc.K12 * 2 * s2v * c2v;
  } else {
    // The double-precision solve did not come close enough (not seen on any orbit tried, eccentricities up to
    // 0.995): the extended passes from the start.
    a.E = M;
    a.dpsi = 0;
    StartAnomalies<long double>(a, sM, cM, th);
    for (int pass = 0; pass < 16; ++pass) {
      NewtonStep(a, th);
      if (StepConverged(a, k, kAngleResidual)) {
        FollowSmallStep(a, th);
        break;
      }
      FollowStep(a, th);
    }
    const RadialMotion<long double>& rm = a.rm;
    const long double s2v = 2 * rm.sv * rm.cv, c2v = rm.cv * rm.cv - rm.sv * rm.sv;
    dLambda = th.K31 * (rm.v - M) + th.K16 * a.sPsi - th.K17 * 2 * a.sPsi * a.cPsi + th.K09 * rm.sv +
              th.K10 * s2v + th.K11 * (rm.sv * c2v + rm.cv * s2v) + th.K12 * 2 * s2v * c2v;
  }

  const RadialMotion<long double>& rm = a.rm;
  const long double sPsi = a.sPsi, cPsi = a.cPsi;
  const long double ax = th.SemiAxis, e = th.Ecc, s = th.SinIncl, c = th.FocalDistance;
  Coordinates out;
  out.r = ax * (1 - e * rm.cE);
  out.zetaDenominator = 1 / (1 - th.K03 * cPsi);
  out.zeta = (th.K02 - s * cPsi) * out.zetaDenominator;
  // rho_perp = sqrt((r^2 + c^2) (1 - zeta^2)) times the h = 1 / sqrt(X1^2 + spsi^2) that makes (X1, spsi) a unit
  // vector (P, Q), under one root.
  const long double X1 = th.K07 - th.CosIncl * cPsi;
  const long double rhoH = std::sqrt((out.r * out.r + c * c) * (1 - out.zeta * out.zeta) / (X1 * X1 + sPsi * sPsi));
  const long double P = X1 * rhoH, Q = sPsi * rhoH;
  // lambda = N' + pi/2 + dLambda; the sine and cosine of N' + pi/2 are cos N' and -sin N'.
  long double sl = cN, cl = -sN;
  AdvanceAngle(Nn + kPi / 2 + dLambda, dLambda, sl, cl);
  out.position = {Q * cl - P * sl, Q * sl + P * cl, out.r * out.zeta + c * th.Sigma};
  out.sv = rm.sv;
  out.cv = rm.cv;
  out.sPsi = sPsi;
  out.cPsi = cPsi;
  out.dvdE = rm.dvdE;
  return out;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// True below the surface of the WGS-84 ellipsoid (a = 6378.137 km, b = 6356.752 km).
bool InsideEarth(const Vec3& p) {
  constexpr long double a2 = 6378.137L * 6378.137L, b2 = 6356.752L * 6356.752L;
  return (p.x * p.x + p.y * p.y) / a2 + p.z * p.z / b2 < 1;
}

// The state as the routines give it: zero vectors with the fault where the position is not finite or inside the
// Earth (the velocity is checked when it was computed).
SatelliteStateVector Checked(const SatelliteStateVector& s) {
  if (!Finite(s.position) || !Finite(s.velocity)) return {{}, {}, PropagationFault::NotFinite};
  if (InsideEarth(s.position)) return {{}, {}, PropagationFault::InsideEarth};
  return s;
}

PropagationFault Sgp4Fault(int code) {
  switch (code) {
    case kSgp4MeanEccentricity: return PropagationFault::Sgp4MeanEccentricity;
    case kSgp4MeanMotion: return PropagationFault::Sgp4MeanMotion;
    case kSgp4PerturbedEccentricity: return PropagationFault::Sgp4PerturbedEccentricity;
    case kSgp4SemiLatusRectum: return PropagationFault::Sgp4SemiLatusRectum;
    case kSgp4Decayed: return PropagationFault::Sgp4Decayed;
    default: return PropagationFault::Sgp4Other;
  }
}

// The equation of the equinoxes (rad) of the IAU 1980 nutation, dpsi cos eps0, as the frames take it for the
// apparent sidereal time, interpolated linearly between nodes ten minutes apart. Its second derivative stays below
// 0.1" per day squared (the fortnightly and shorter terms), so the interpolation is off by less than 1e-12 rad (a
// twentieth of a millimetre at the geostationary distance) while a pass search or a chart, which ask for many
// moments within ten minutes, compute the 106-term series seldom. The value is a function of the moment alone, so
// the threads of a chart give what one thread gives.
constexpr long double kEquinoxNodesPerDay = 144;

long double EquationOfEquinoxesAtNode(long double node) {
  const NutationAngles n = Nutation(node / kEquinoxNodesPerDay);
  return n.dpsi * std::cos(n.eps0);
}

// The node values computed last, per thread, in a table indexed by the node number modulo its size: a week of
// nodes, so moments on either side of a node, a chart's light-time moments, a night's searches over many sets and
// a pass search's steps never push out the nodes they come back to.
constexpr int kEquinoxSlots = 1024;
struct EquinoxSlot {
  long long node;
  long double value;
  bool filled;
};

long double EquinoxNodeValue(long long node) {
  thread_local EquinoxSlot slots[kEquinoxSlots];
  EquinoxSlot& slot = slots[static_cast<unsigned long long>(node) % kEquinoxSlots];
  if (!slot.filled || slot.node != node) {
    slot.value = EquationOfEquinoxesAtNode(static_cast<long double>(node));
    slot.node = node;
    slot.filled = true;
  }
  return slot.value;
}

// The interval between two nodes that the thread used last, as its lower node's value and the change to the next.
struct EquinoxInterval {
  long double node, lower, change;
  bool filled;
};

long double EquationOfEquinoxes(long double t) {
  const long double x = t * kEquinoxNodesPerDay;
  thread_local EquinoxInterval last;
  if (last.filled && x >= last.node && x < last.node + 1) return last.lower + last.change * (x - last.node);
  // Moments beyond any calendar (and not-a-number) take the series directly; they give no position anyway.
  if (!(std::fabs(x) < 0x1p60L)) return EquationOfEquinoxesAtNode(x);
  const long double node = ExtendedFloor(x);
  // Through double, exact for these integers: the direct conversion reloads the x87 control word twice.
  const long long index = static_cast<long long>(static_cast<double>(node));
  const long double lower = EquinoxNodeValue(index), upper = EquinoxNodeValue(index + 1);
  last = {node, lower, upper - lower, true};
  return lower + last.change * (x - node);
}

// TEME (true equator, mean equinox of t) to the true equator and equinox of t. Convention: the hour angle of a
// direction is mean sidereal time - alpha_TEME = apparent sidereal time - alpha_true, and apparent = mean + Eq, so
// alpha_true = alpha_TEME + Eq: the vector is turned by +Eq about the z axis (r_true = R3(-Eq) r_TEME, with R3 the
// rotation of the frame).
Vec3 TemeToTrue(const double v[3], long double cosEq, long double sinEq) {
  return {cosEq * v[0] - sinEq * v[1], sinEq * v[0] + cosEq * v[1], static_cast<long double>(v[2])};
}

// The cosine and sine of the equation of the equinoxes at t. The two moments asked last are kept per thread: a
// chart asks for every set at its moment and at the light-time moment just before it.
struct EquinoxTurn {
  long double t, cosEq, sinEq;
  bool filled;
};

const EquinoxTurn& EquinoxTurnAt(long double t) {
  thread_local EquinoxTurn last[2];
  thread_local int older = 0;
  if (last[0].filled && last[0].t == t) return last[0];
  if (last[1].filled && last[1].t == t) return last[1];
  // The equation stays below 1.2e-4 rad: its series to the 5th and 4th powers leave out less than 1e-24. (The
  // last terms are products with the reciprocals, not quotients: they are below 1e-17, where the reciprocal's
  // rounding stays far under the sum's last place.)
  constexpr long double kSixth = 1.0L / 6, k24th = 1.0L / 24, k120th = 1.0L / 120;
  const long double eq = EquationOfEquinoxes(t), eq2 = eq * eq;
  EquinoxTurn& turn = last[older];
  turn = {t, 1 - eq2 * (0.5L - eq2 * k24th), eq * (1 - eq2 * (kSixth - eq2 * k120th)), true};
  older ^= 1;
  return turn;
}

// The model's TEME vector at t; the fault of any of its error codes (a decayed satellite included).
PropagationFault Sgp4Teme(const TElementSet& set, const TOrbitTheory& theory, long double t, Sgp4Vector& teme) {
  teme = Sgp4Propagate(theory.Sgp4, static_cast<double>((t - set.Epoch) * 1440.0L));
  return teme.error == kSgp4Ok ? PropagationFault::None : Sgp4Fault(teme.error);
}

// The state of the SGP4 model at t, in the true equator and equinox of t; zero vectors and the fault on any of the
// model's error codes, a vector that is not finite or a position inside the Earth. velocity false: the velocity is
// left zero.
SatelliteStateVector Sgp4TrueState(const TElementSet& set, const TOrbitTheory& theory, long double t, bool velocity) {
  Sgp4Vector teme;
  if (const PropagationFault fault = Sgp4Teme(set, theory, t, teme); fault != PropagationFault::None)
    return {{}, {}, fault};
  const EquinoxTurn& turn = EquinoxTurnAt(t);
  SatelliteStateVector out;
  out.position = TemeToTrue(teme.r, turn.cosEq, turn.sinEq);
  if (velocity) out.velocity = TemeToTrue(teme.v, turn.cosEq, turn.sinEq);
  return Checked(out);
}

// The position alone, without the state's velocity to fill: the call of charts and searches.
Vec3 Sgp4TruePosition(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  Sgp4Vector teme;
  if (Sgp4Teme(set, theory, t, teme) != PropagationFault::None) return {};
  const EquinoxTurn& turn = EquinoxTurnAt(t);
  const Vec3 p = TemeToTrue(teme.r, turn.cosEq, turn.sinEq);
  return Finite(p) && !InsideEarth(p) ? p : Vec3{};
}

SatelliteStateVector FixedCentresState(const TElementSet& set, const TOrbitTheory& th, long double t);

}  // namespace

/*
 * PropagateSatellite: the one routine that turns the theory choice into a state vector.
 *
 * set, theory, t  as SatellitePosition; theory.Kind says which theory (InitOrbitTheory sets it from set.Theory)
 * velocity        false: the position only (the velocity is left zero where that saves work)
 * Returns position (km) and velocity (km/s), true equator and equinox of t; zero vectors and the fault when the
 * set cannot be propagated at t (an SGP4 error code, a position inside the Earth or not finite).
 */
SatelliteStateVector PropagateSatellite(const TElementSet& set, const TOrbitTheory& theory, long double t,
                                        bool velocity) {
  if (theory.Kind == SatelliteTheory::Sgp4) return Sgp4TrueState(set, theory, t, velocity);
  if (velocity) return Checked(FixedCentresState(set, theory, t));
  return Checked({Coordinates_(set, theory, t).position, Vec3{}});
}

PropagationFault SatelliteFault(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  return PropagateSatellite(set, theory, t, false).fault;
}

std::string PropagationFaultReason(PropagationFault fault) {
  switch (fault) {
    case PropagationFault::None: return "";
    case PropagationFault::Sgp4MeanEccentricity: return "SGP4: mean eccentricity out of range (error 1)";
    case PropagationFault::Sgp4MeanMotion: return "SGP4: mean motion not above zero (error 2)";
    case PropagationFault::Sgp4PerturbedEccentricity: return "SGP4: perturbed eccentricity out of range (error 3)";
    case PropagationFault::Sgp4SemiLatusRectum: return "SGP4: semi-latus rectum below zero (error 4)";
    case PropagationFault::Sgp4Decayed: return "SGP4: the satellite has decayed (error 6)";
    case PropagationFault::Sgp4Other: return "SGP4: the model gives no position";
    case PropagationFault::InsideEarth: return "the position is inside the Earth";
    case PropagationFault::NotFinite: return "the orbit is not finite";
  }
  return "";
}

std::string PropagationFaultText(PropagationFault fault) {
  switch (fault) {
    case PropagationFault::None: return "";
    case PropagationFault::Sgp4MeanEccentricity: return std::string("эксцентриситет вне допустимого (SGP4, код 1)"_cp);
    case PropagationFault::Sgp4MeanMotion: return std::string("среднее движение не больше 0 (SGP4, код 2)"_cp);
    case PropagationFault::Sgp4PerturbedEccentricity:
      return std::string("возмущённый эксцентриситет вне допустимого (SGP4, код 3)"_cp);
    case PropagationFault::Sgp4SemiLatusRectum: return std::string("параметр орбиты меньше 0 (SGP4, код 4)"_cp);
    case PropagationFault::Sgp4Decayed: return std::string("спутник сошёл с орбиты (SGP4, код 6)"_cp);
    case PropagationFault::Sgp4Other: return std::string("SGP4 не даёт положения"_cp);
    case PropagationFault::InsideEarth: return std::string("положение внутри Земли"_cp);
    case PropagationFault::NotFinite: return std::string("орбита не конечна"_cp);
  }
  return "";
}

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
  if (theory.Kind == SatelliteTheory::Sgp4) return Sgp4TruePosition(set, theory, t);
  return PropagateSatellite(set, theory, t, false).position;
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
SatelliteStateVector SatelliteState(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  return PropagateSatellite(set, theory, t, true);
}

namespace {

SatelliteStateVector FixedCentresState(const TElementSet& set, const TOrbitTheory& th, long double t) {
  const Coordinates co = Coordinates_(set, th, t);
  const long double c = th.FocalDistance;
  const long double r = co.r, zeta = co.zeta;
  const long double G = 1 / (r * r + c * c * zeta * zeta);
  const long double d2 = co.zetaDenominator;
  const long double f = 1 / co.dvdE;  // b / (1 + K01 cos v)
  const long double rDot = th.SemiAxis * th.Ecc * th.K05 * G * f * f * co.sv *
                           std::sqrt(1 - 8 * th.K14 * co.sv * co.sv);
  const long double zetaDot = (th.SinIncl - th.K02 * th.K03) * th.K04 * G * d2 * d2 * co.sPsi *
                              std::sqrt(1 - 8 * th.K13 * co.cPsi * co.cPsi);
  const long double r2c2 = r * r + c * c;
  const long double oneMinusZeta2 = 1 - zeta * zeta;
  // lambdaDot = alpha3 / ((r^2 + c^2)(1 - zeta^2)) and q = r rDot / (r^2 + c^2) - zeta zetaDot / (1 - zeta^2) over
  // their common denominator.
  const long double inverse = 1 / (r2c2 * oneMinusZeta2);
  const long double lambdaDot = th.Alpha3 * inverse;
  const long double q = (r * rDot * oneMinusZeta2 - zeta * zetaDot * r2c2) * inverse;
  const Vec3& p = co.position;
  // The rates above belong to the secular motion K27 of the mean anomaly; the quadratic term of the mean-motion
  // rate adds 2 pi rate dd / 86400 rad/s to it, which moves the satellite faster along its orbit by that fraction
  // (the node and perigee rates it leaves out are a thousandth of the motion).
  const long double dd = t - set.Epoch;
  const long double along = 1 + (kTwoPi * set.MeanMotionRate * dd / 86400) / th.K27;
  SatelliteStateVector out;
  out.position = p;
  out.velocity = along * Vec3{p.x * q - p.y * lambdaDot, p.y * q + p.x * lambdaDot, r * zetaDot + rDot * zeta};
  return out;
}

}  // namespace

SatelliteStateVector SatelliteState(const TElementSet& set, long double t) {
  return SatelliteState(set, InitOrbitTheory(set), t);
}

}  // namespace zen
