/*
 * Turns a mean element set into the state from which positions are computed: the integrals of
 * motion, a corrected semi-axis, the roots of the latitude motion and a chain of series
 * coefficients. InitOrbitTheory finds the integrals first and hands the orbit to FillTheoryOrbit,
 * which stores it and ends in ComputeTheoryCoefficients; the order matters, because these two read
 * Alpha1 and the sign of Alpha3 from the state. SGP4 data are added to the finished state and do
 * not replace it. No step reports failure: a negative mean motion, for example, runs through as
 * not-a-numbers, which TheoryIsFinite then detects.
 */
#include "orbits/OrbitTheory.h"

#include <cmath>

#include "frames/ExtendedTrig.h"
#include "frames/Nutation.h"
#include "frames/Vector.h"
#include "orbits/ElementSet.h"

namespace zen {

/*
 * InitOrbitTheory: theory state of an element set.
 *
 * set           mean motion (rev/day), inclination (deg), eccentricity
 * focalDistance c, km (kFocalDistance for the Earth; 0 for the two-body limit)
 * sigma         asymmetry parameter (kSigma; 0 for the two-body limit)
 *
 * Returns the state with alpha1..alpha3, the intermediate semi-axis, the two roots of the latitude motion found by
 * four passes of the root iteration, and the series coefficients.
 */
TOrbitTheory InitOrbitTheory(const TElementSet& set, long double focalDistance, long double sigma) {
  TOrbitTheory t;
  t.FocalDistance = focalDistance;
  t.Sigma = sigma;
  const long double mu = t.Mu, c = focalDistance;
  const long double n = kTwoPi * set.MeanMotion / 86400.0L;
  const long double incl = set.Inclination * (kPi / 180);
  long double s, kappa0;
  ExtendedSinCos(incl, s, kappa0);
  const long double e = set.Eccentricity;

  // Kepler's third law by way of logarithms, so the mean motion must be positive. For 15.5 rev/day
  // n is about 0.001127 rad/s, alpha1 about -58.7 km^2/s^2 and a0 about 6795 km.
  const long double alpha1 = -std::exp((2.0L / 3.0L) * std::log(mu * n));
  const long double a0 = -mu / alpha1;
  const long double q = c / a0;
  const long double eta2 = 1 - e * e;
  const long double onePlusE2 = 2 - eta2;
  const long double eta4 = eta2 * eta2;

  long double a = a0, x1 = s, x2 = -s;
  long double L2 = 0, L4 = 0, Y = 0, k1 = 0;
  // Each pass takes L = c/p from the last semi-axis and updates both roots, which m1 and m2
  // couple. In the two-body limit L = g = 0 gives k1 = k2 = w = rho = 1 and ws = 2s, so x2 = -4s^2
  // / 4s = -s and x1 = s: the starting values are already the solution. L2, L4, Y and k1 outlive
  // the loop because the integrals below use their final-pass values.
  for (int pass = 0; pass < 4; ++pass) {
    const long double L = c / (a * eta2);
    L2 = L * L;
    L4 = L2 * L2;
    const long double g = sigma * L;
    const long double X = x1 * x1;
    Y = 1 - X;
    k1 = ((1 - 2 * g * x1) - L2 * X * eta2) / (2 * L2 * X * onePlusE2 + 1 + L4 * X * X * eta4);
    const long double d1 = 1 - Y * k1;
    // The correction starts from a0 again at each pass, so it is replaced and not compounded.
    a = a0 * (1 - L2 * eta2 * Y * k1);
    const long double Xp = x2 * x2, Yp = 1 - Xp;
    const long double k2 = ((1 - 2 * g * x2) - L2 * Xp * eta2) / (2 * L2 * Xp * onePlusE2 + 1 + L4 * Xp * Xp * eta4);
    const long double d2 = 1 - Yp * k2;
    const long double m1 = X * x2 * (q * L * (2 * x1 + x2) + 2 * g) + d1;
    const long double m2 = Xp * x1 * (q * L * (2 * x2 + x1) + 2 * g) + d2;
    const long double w = std::sqrt(std::fabs((m1 / m2) * (d2 / d1)));
    const long double rho = k1 / k2;
    const long double ws = (w + 1) * s;
    // The new x2 must come before x1, which is built from it. The divisor contains s, so sin i
    // must not be zero.
    x2 = ((rho - 1) - ws * ws * rho + (1 - rho * w * w) * Xp) / (2 * w * (w + 1) * rho * s);
    x1 = ws + w * x2;
  }
  const long double bracket = 2 * L2 * onePlusE2 + 1 + L4 * eta4;
  // The square root loses the sign, which the next line restores from cos i: an inclination above
  // 90 deg gives a negative alpha3. With c = 0 the root is sqrt(mu a (1 - e^2)) |cos i| and alpha2
  // below is -mu a (1 - e^2).
  long double alpha3 = std::sqrt(std::fabs(mu * a * eta2 * Y * k1 * bracket));
  if (kappa0 < 0) alpha3 = -alpha3;
  const long double alpha2 = -mu * a * eta2 * (1 + Y * k1 * (2 * L2 * onePlusE2 + L4 * eta4));

  t.Alpha1 = alpha1;
  t.Alpha2 = alpha2;
  t.Alpha3 = alpha3;
  FillTheoryOrbit(t, {.semiAxis = a, .ecc = e, .sinIncl = s, .cosIncl = kappa0, .root1 = x1, .root2 = x2,
                      .meanMotionRad = n});
  // NodeTurn stays 0 when SGP4 itself propagates the set; the turn is for SGP4 elements taken by
  // the program theory, and a non-finite epoch skips it.
  if (PropagatedBySgp4(set)) {
    t.Kind = SatelliteTheory::Sgp4;
    t.Sgp4 = Sgp4Init(Sgp4ElementsOf(set), Sgp4Mode::Improved);
  } else if (set.Sgp4Elements && std::isfinite(set.Epoch)) {
    // TEME right ascensions are counted from the mean equinox; the true equinox lies the equation of the
    // equinoxes (IAU 1980, dpsi cos eps0, as SGP4's output is turned) west of it, so true = TEME + Eq.
    const NutationAngles nutation = Nutation(set.Epoch);
    t.NodeTurn = nutation.dpsi * std::cos(nutation.eps0);
  }
  return t;
}

Sgp4MeanElements Sgp4ElementsOf(const TElementSet& set) {
  // A negative RawInclination counts as not given, and Inclination, the value InitOrbitTheory
  // works from, takes its place.
  const long double inclination = set.RawInclination >= 0 ? set.RawInclination : set.Inclination;
  return Sgp4ElementsFromTwoLine(
      static_cast<double>(set.Epoch), static_cast<double>(set.Bstar), static_cast<double>(inclination),
      static_cast<double>(set.Node), static_cast<double>(set.Eccentricity), static_cast<double>(set.ArgPerigee),
      static_cast<double>(set.MeanAnomaly), static_cast<double>(set.MeanMotion));
}

/*
 * ComputeTheoryCoefficients: series coefficients of the intermediate orbit.
 *
 * theory  in: Mu, FocalDistance, Sigma, Alpha3 (sign), SemiAxis, Ecc, SinIncl, MeanMotionRad;
 *         out: K01..K35 (K27..K29 the secular rates of mean anomaly, perigee and node, rad/s), RadialRoot and
 *         HalfAngleRatio, and the double-precision copies in Doubles.
 */
void ComputeTheoryCoefficients(TOrbitTheory& t) {
  const long double mu = t.Mu, c = t.FocalDistance, sigma = t.Sigma;
  const long double e = t.Ecc, s = t.SinIncl, a = t.SemiAxis, n = t.MeanMotionRad;
  const long double e2 = e * e, e4 = e2 * e2, eta2 = 1 - e2, eta4 = eta2 * eta2;
  const long double S = s * s, Q = 1 - S;
  // With c = 0 gamma and G vanish and the series collapse to the Kepler orbit: K01 = e, K04 = K05
  // = beta, K06 = 1, and the rates K27, K28, K29 come out as n, 0, 0.
  const long double gamma = c / (a * eta2), G = gamma * gamma;
  // Sin i does not tell a direct orbit from a retrograde one, so the sign comes from Alpha3. The
  // absolute value keeps the root real if rounding lifts S just above 1.
  const long double kappa = t.Alpha3 >= 0 ? std::sqrt(std::fabs(1 - S)) : -std::sqrt(std::fabs(1 - S));
  const long double beta = std::sqrt(mu * a * eta2);
  const long double H = G / 2, H2 = H * H / 2;
  const long double sg = sigma * gamma;
  const long double V = sg * s * kappa;
  const long double D = G * kappa;
  const long double r16 = G / 16, T2 = 2 * r16, T8 = 8 * r16;
  const long double tau = (D / 4) * r16;
  const long double sigma2 = sigma * sigma;

  t.K01 = e * (1 + G * eta2 * ((1 - 2 * S) + G * (3 - 16 * S + 14 * S * S - 2 * e2 * Q * Q)));
  t.K02 = -sg * ((1 - 2 * S) - G * ((3 - 12 * S + 10 * S * S) + (1 - 2 * S * S) * e2));
  t.K03 = sg * s * (1 - G * ((5 - 6 * S) - (1 - 2 * S) * e2));
  t.K13 = (G / 8) * S * ((eta2 + sigma2) - 4 * G * eta2 * Q);
  t.K14 = (G / 8) * e2 * (S - G * ((1 - 10 * S + 11 * S * S) + e2 * S * S));
  t.K04 = beta * (1 + H * ((3 + e2) * Q + (6 - 7 * S) * sigma2) -
                  H2 * Q * ((9 + 11 * S) + (6 + 34 * S) * e2 + (1 + 3 * S) * e4));
  t.K05 = beta * (1 - H * ((3 - 4 * S) - e2) -
                  H2 * ((9 - 72 * S + 64 * S * S) + (2 - 40 * S + 48 * S * S) * e2 + e4));
  // To first order in G and without sigma this is 1 + 3G(1 - 1.25 S), the terms in e cancelling.
  // K30, and with it the perigee rate K28, therefore changes sign near S = 0.8, an inclination of
  // about 63.4 deg.
  t.K06 = ((9 * t.K14 * t.K14 + 2 * t.K14 + 1) * t.K04) / ((9 * t.K13 * t.K13 + 2 * t.K13 + 1) * t.K05);
  t.K07 = 2 * V * (1 - G * ((4 - 5 * S) + e2 * S));
  t.K08 = -D * ((1 + e2 / 2) + r16 * ((24 - 56 * S) - 4 * e2 * (1 + 16 * S) - (2 + 3 * S) * e4));
  t.K09 = -2 * D * e * (1 + T2 * ((4 - 28 * S) - (6 + 7 * S) * e2));
  t.K10 = -(D / 4) * e2 * (1 - T8 * (11 + (1 + S) * e2));
  t.K11 = 16 * tau * e * e2 * (2 - S);
  t.K12 = tau * e4 * (2 + S);
  t.K15 = -(D / 2) * ((3 * sigma2 + eta2) - 2 * r16 * eta2 * ((30 - 35 * S) + (2 + 3 * S) * e2));
  t.K16 = G * V * eta2;
  t.K17 = 6 * tau * S * eta4;

  const long double Q1 = 1 - T8 * eta2 * (4 - 7 * S) -
                         G * T2 * eta2 * ((20 - 136 * S + 113 * S * S) - (8 + 24 * S - 47 * S * S) * e2);
  const long double Q2 = G * eta2 * ((2 - 3 * S) + T8 * ((2 - 22 * S + 19 * S * S) - e2 * S * (10 - 13 * S)));
  // The root needs |K01| < 1; above that W is not-a-number and spreads to K18..K27.
  const long double W = eta4 / ((Q1 + Q2) * std::sqrt(1 - t.K01 * t.K01));
  const long double P1 = T8 * (T8 * ((6 - 20 * S + 15 * S * S) - e2 * S * S) - S);
  const long double P2 = -G * T8 * S * (2 - S);
  const long double P3 = 3 * G * T2 * S * S;
  t.K18 = W * ((1 + t.K01 * t.K01 / 2) * P3 + P1 + P2);
  t.K19 = W * (2 * P3 + P2) * t.K01;
  t.K20 = W * (e2 / 4) * P3;
  const long double Z = G * W * t.K05 / t.K04;
  t.K21 = (Z / 2) * S * (1 + 3 * t.K13);
  t.K22 = -Z * s * (2 * t.K02 - 1.5L * s * t.K03);
  t.K24 = -Z * S * t.K03 / 6;
  t.K23 = -Z * S * (0.25L + t.K13);
  t.K25 = (Z / 8) * S * t.K13;
  t.K26 = -t.K18 - t.K06 * t.K21;
  t.K30 = t.K06 - 1;
  t.K27 = n / (1 - t.K26);
  t.K28 = t.K30 * t.K27;
  // To first order this is -1.5 G cos i. For p = 6795 km and i = 51.6 deg G is about 9.53e-4 and
  // K31 about -8.9e-4, which at 15.5 revolutions a day moves the node by about -4.95 deg a day; a
  // retrograde orbit turns it the other way.
  t.K31 = t.K06 * t.K15 + t.K08;
  t.K29 = t.K27 * t.K31;
  t.K32 = (1 + 4 * t.K13) * t.K13;
  t.K33 = -0.75L * t.K13 * t.K13;
  t.K34 = -t.K06 * t.K14 * (1 + 4 * t.K14);
  t.K35 = 0.75L * t.K06 * t.K14 * t.K14;
  // These products need the finished K15, K21, K32 and K34. The four targets are assigned afresh
  // above, so calling the function again on the same state does not add the products twice.
  t.K10 += t.K15 * t.K34;
  t.K17 += t.K15 * t.K32;
  t.K20 += t.K21 * t.K34;
  t.K23 += t.K21 * t.K32;
  t.RadialRoot = std::sqrt(1 - t.K01 * t.K01);
  t.HalfAngleRatio = t.K01 / (1 + t.RadialRoot);
  // Copied last, so that the doubles hold K10, K17, K20 and K23 with their products added.
  TheoryDoubles& d = t.Doubles;
  d.KeplerEcc = static_cast<double>(t.KeplerEcc);
  d.K01 = static_cast<double>(t.K01);
  d.RadialRoot = static_cast<double>(t.RadialRoot);
  d.HalfAngleRatio = static_cast<double>(t.HalfAngleRatio);
  d.K09 = static_cast<double>(t.K09);
  d.K10 = static_cast<double>(t.K10);
  d.K11 = static_cast<double>(t.K11);
  d.K12 = static_cast<double>(t.K12);
  d.K16 = static_cast<double>(t.K16);
  d.K17 = static_cast<double>(t.K17);
  d.K19 = static_cast<double>(t.K19);
  d.K20 = static_cast<double>(t.K20);
  d.K22 = static_cast<double>(t.K22);
  d.K23 = static_cast<double>(t.K23);
  d.K24 = static_cast<double>(t.K24);
  d.K25 = static_cast<double>(t.K25);
  d.K26 = static_cast<double>(t.K26);
  d.K30 = static_cast<double>(t.K30);
  d.K31 = static_cast<double>(t.K31);
  d.K32 = static_cast<double>(t.K32);
  d.K33 = static_cast<double>(t.K33);
  d.K34 = static_cast<double>(t.K34);
  d.K35 = static_cast<double>(t.K35);
}

void FillTheoryOrbit(TOrbitTheory& t, const TheoryOrbit& orbit) {
  t.SemiAxis = orbit.semiAxis;
  t.Ecc = orbit.ecc;
  t.SinIncl = orbit.sinIncl;
  t.CosIncl = orbit.cosIncl;
  t.Root1 = orbit.root1;
  t.Root2 = orbit.root2;
  // Since a0 = -mu / alpha1, this is e times a / a0, which is e itself in the two-body limit.
  t.KeplerEcc = -orbit.semiAxis * orbit.ecc * t.Alpha1 / t.Mu;
  t.MeanMotionRad = orbit.meanMotionRad;
  ComputeTheoryCoefficients(t);
}

bool TheoryIsFinite(const TOrbitTheory& t) {
  // The array is written out by hand, so a new coefficient is tested only once it is added here.
  // NodeTurn, Doubles and the SGP4 state are not in it.
  const long double values[] = {
      t.Alpha1, t.Alpha2, t.Alpha3, t.SemiAxis, t.Ecc, t.SinIncl, t.CosIncl, t.Root1, t.Root2, t.K01, t.K02, t.K03,
      t.K04, t.K05, t.K06, t.K07, t.K08, t.K09, t.K10, t.K11, t.K12, t.K13, t.K14, t.K15, t.K16, t.K17, t.KeplerEcc,
      t.K18, t.K19, t.K20, t.K21, t.K22, t.K23, t.K24, t.K25, t.K26, t.MeanMotionRad, t.K27, t.K28, t.K29, t.K30,
      t.K31, t.K32, t.K33, t.K34, t.K35, t.RadialRoot, t.HalfAngleRatio};
  for (long double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace zen
