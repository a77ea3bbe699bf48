#include "orbits/Sgp4.h"

#include <cmath>

#include "frames/ExtendedTrig.h"

namespace zen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDegToRad = kPi / 180;
constexpr double kX2o3 = 2.0 / 3.0;

// WGS-72 zonal harmonics; xke is sqrt(mu) in Earth radii^1.5 per minute.
constexpr double kJ2 = 0.001082616;
constexpr double kJ3 = -0.00000253881;
constexpr double kJ4 = -0.00000165597;
constexpr double kJ3oJ2 = kJ3 / kJ2;
const double kXke = 60.0 / std::sqrt(kSgp4EarthRadius * kSgp4EarthRadius * kSgp4EarthRadius / kSgp4Mu);
const double kVelocityUnit = kSgp4EarthRadius * kXke / 60.0;  // Earth radii per minute to km/s

// Lunar-solar constants: eccentricities and mean motions (rad/min) of the Sun's and Moon's orbits.
constexpr double kZes = 0.01675, kZel = 0.05490;
constexpr double kZns = 1.19459e-5, kZnl = 1.5835218e-4;
// Earth's rotation, rad/min.
constexpr double kRptim = 4.37526908801129966e-3;

inline void SinCos(double x, double& s, double& c) { DoubleSinCos(x, s, c); }

// Small angles are turned by their series instead of a new sine and cosine: below 1/32 rad the terms to the 9th
// and 10th powers leave out less than 1e-19, below 1e-3 rad those to the 5th and 6th less than 1e-22, so the
// result differs from sincos by rounding alone.
constexpr double kSeriesLimit = 1.0 / 32;

// Sine and cosine of angle, which is delta past the angle whose sine and cosine s and c hold.
inline void Advance(double angle, double delta, double& s, double& c) {
  if (!(std::fabs(delta) < kSeriesLimit)) {
    SinCos(angle, s, c);
    return;
  }
  const double d2 = delta * delta;
  double sd, cd;
  if (d2 < 1e-6) {
    sd = delta * (1 + d2 * (-1.0 / 6 + d2 * (1.0 / 120)));
    cd = 1 + d2 * (-0.5 + d2 * (1.0 / 24 + d2 * (-1.0 / 720)));
  } else {
    sd = delta * (1 + d2 * (-1.0 / 6 + d2 * (1.0 / 120 + d2 * (-1.0 / 5040 + d2 * (1.0 / 362880)))));
    cd = 1 + d2 * (-0.5 + d2 * (1.0 / 24 + d2 * (-1.0 / 720 + d2 * (1.0 / 40320 + d2 * (-1.0 / 3628800)))));
  }
  const double sNew = s * cd + c * sd;
  c = c * cd - s * sd;
  s = sNew;
}

// Greenwich mean sidereal time (rad) of a UT1 Julian date, IAU 1982.
double GreenwichMeanSidereal1982(double jdut1) {
  const double tut1 = (jdut1 - 2451545.0) / 36525.0;
  double temp = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                (876600.0 * 3600 + 8640184.812866) * tut1 + 67310.54841;  // seconds of time
  temp = std::fmod(temp * kDegToRad / 240.0, kTwoPi);
  if (temp < 0) temp += kTwoPi;
  return temp;
}

// Greenwich sidereal time (rad) of the operational program, from its 1970 polynomial; days since 1950 Jan 0.0.
double GreenwichSidereal1970(double epoch1950) {
  const double ts70 = epoch1950 - 7305.0;
  const double ds70 = std::floor(ts70 + 1.0e-8);
  const double tfrac = ts70 - ds70;
  constexpr double c1 = 1.72027916940703639e-2;
  constexpr double thgr70 = 1.7321343856509374;
  constexpr double fk5r = 5.07551419432269442e-15;
  const double c1p2p = c1 + kTwoPi;
  double gsto = std::fmod(thgr70 + c1 * ds70 + c1p2p * tfrac + ts70 * ts70 * fk5r, kTwoPi);
  if (gsto < 0) gsto += kTwoPi;
  return gsto;
}

// The terms of one perturbing body (the Sun or the Moon) at the epoch that its secular rates and periodics are
// made of.
struct BodyTerms {
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

struct LunarSolarCommon {
  double snodm, cnodm, sinim, cosim, sinomm, cosomm, emsq, rtemsq;
  BodyTerms sun, moon;
};

// The long-periodic coefficients of a body whose orbit has eccentricity ecc.
Sgp4BodyPeriodics PeriodicsOf(const BodyTerms& b, double emsq, double ecc) {
  Sgp4BodyPeriodics p;
  p.e2 = 2.0 * b.s1 * b.s6;
  p.e3 = 2.0 * b.s1 * b.s7;
  p.i2 = 2.0 * b.s2 * b.z12;
  p.i3 = 2.0 * b.s2 * (b.z13 - b.z11);
  p.l2 = -2.0 * b.s3 * b.z2;
  p.l3 = -2.0 * b.s3 * (b.z3 - b.z1);
  p.l4 = -2.0 * b.s3 * (-21.0 - 9.0 * emsq) * ecc;
  p.gh2 = 2.0 * b.s4 * b.z32;
  p.gh3 = 2.0 * b.s4 * (b.z33 - b.z31);
  p.gh4 = -18.0 * b.s4 * ecc;
  p.h2 = -2.0 * b.s2 * b.z22;
  p.h3 = -2.0 * b.s2 * (b.z23 - b.z21);
  return p;
}

// Terms of a body in the eccentricity, inclination, mean anomaly, perigee plus node and node (times sin i): its
// secular rates (SecularOf, rad/min) or its long-periodic sums (PeriodicSums).
struct ElementTerms {
  double e, i, m, gh, h;
};
// The secular rates of a body of mean motion n (rad/min).
ElementTerms SecularOf(const BodyTerms& b, double n, double emsq) {
  return {b.s1 * n * b.s5, b.s2 * n * (b.z11 + b.z13), -n * b.s3 * (b.z1 + b.z3 - 14.0 - 6.0 * emsq),
          b.s4 * n * (b.z31 + b.z33 - 6.0), -n * b.s2 * (b.z21 + b.z23)};
}

// The long-periodic sums of a body at mean anomaly zm of its orbit (eccentricity ecc).
ElementTerms PeriodicSums(const Sgp4BodyPeriodics& p, double zm, double ecc) {
  double sinzf, coszf;
  SinCos(zm, sinzf, coszf);
  const double step = 2.0 * ecc * sinzf;
  const double zf = zm + step;
  Advance(zf, step, sinzf, coszf);
  const double f2 = 0.5 * sinzf * sinzf - 0.25;
  const double f3 = -0.5 * sinzf * coszf;
  return {p.e2 * f2 + p.e3 * f3, p.i2 * f2 + p.i3 * f3, p.l2 * f2 + p.l3 * f3 + p.l4 * sinzf,
          p.gh2 * f2 + p.gh3 * f3 + p.gh4 * sinzf, p.h2 * f2 + p.h3 * f3};
}

// Coefficients of the lunar and solar perturbations at the epoch: the solar terms from the Sun's fixed mean orbit,
// the lunar ones from the Moon's orbit of the epoch (its node regressing over 18.6 years).
LunarSolarCommon LunarSolarTerms(Sgp4State& s, double epoch1950, double ecc, double argp, double incl, double node,
                                 double n) {
  constexpr double c1ss = 2.9864797e-6, c1l = 4.7968065e-7;
  constexpr double zsinis = 0.39785416, zcosis = 0.91744867;
  constexpr double zcosgs = 0.1945905, zsings = -0.98088458;
  LunarSolarCommon c{};
  SinCos(node, c.snodm, c.cnodm);
  SinCos(argp, c.sinomm, c.cosomm);
  SinCos(incl, c.sinim, c.cosim);
  c.emsq = ecc * ecc;
  const double betasq = 1.0 - c.emsq;
  c.rtemsq = std::sqrt(betasq);

  const double day = epoch1950 + 18261.5;  // days since 1900 Jan 0.5
  const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  double stem, ctem;
  SinCos(xnodce, stem, ctem);
  const double zcosil = 0.91375164 - 0.03568096 * ctem;
  const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
  const double zsinhl = 0.089683511 * stem / zsinil;
  const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
  const double gam = 5.8351514 + 0.0019443680 * day;
  double zx = 0.39785416 * stem / zsinil;
  const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  zx = std::atan2(zx, zy);
  zx = gam + zx - xnodce;
  const double zcosgl = std::cos(zx), zsingl = std::sin(zx);

  double zcosg = zcosgs, zsing = zsings, zcosi = zcosis, zsini = zsinis, zcosh = c.cnodm, zsinh = c.snodm;
  double cc = c1ss;
  const double xnoi = 1.0 / n;
  for (int body = 1; body <= 2; ++body) {  // 1 the Sun, 2 the Moon
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = c.cosim * a7 + c.sinim * a8;
    const double a4 = c.cosim * a9 + c.sinim * a10;
    const double a5 = -c.sinim * a7 + c.cosim * a8;
    const double a6 = -c.sinim * a9 + c.cosim * a10;
    const double x1 = a1 * c.cosomm + a2 * c.sinomm;
    const double x2 = a3 * c.cosomm + a4 * c.sinomm;
    const double x3 = -a1 * c.sinomm + a2 * c.cosomm;
    const double x4 = -a3 * c.sinomm + a4 * c.cosomm;
    const double x5 = a5 * c.sinomm;
    const double x6 = a6 * c.sinomm;
    const double x7 = a5 * c.cosomm;
    const double x8 = a6 * c.cosomm;
    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * c.emsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * c.emsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * c.emsq;
    const double z11 = -6.0 * a1 * a5 + c.emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 = -6.0 * (a1 * a6 + a3 * a5) + c.emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + c.emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + c.emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 = 6.0 * (a4 * a5 + a2 * a6) + c.emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + c.emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    z1 = z1 + z1 + betasq * z31;
    z2 = z2 + z2 + betasq * z32;
    z3 = z3 + z3 + betasq * z33;
    const double s3 = cc * xnoi;
    const double s2 = -0.5 * s3 / c.rtemsq;
    const double s4 = s3 * c.rtemsq;
    const double s1 = -15.0 * ecc * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;
    (body == 1 ? c.sun : c.moon) =
        BodyTerms{s1, s2, s3, s4, s5, s6, s7, z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33};
    if (body == 1) {
      zcosg = zcosgl;
      zsing = zsingl;
      zcosi = zcosil;
      zsini = zsinil;
      zcosh = zcoshl * c.cnodm + zsinhl * c.snodm;
      zsinh = c.snodm * zcoshl - c.cnodm * zsinhl;
      cc = c1l;
    }
  }
  s.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
  s.zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

  s.sun = PeriodicsOf(c.sun, c.emsq, kZes);
  s.moon = PeriodicsOf(c.moon, c.emsq, kZel);
  return c;
}

// Secular lunar-solar rates and the resonance coefficients.
void DeepSpaceInit(Sgp4State& s, const LunarSolarCommon& c, double xpidot) {
  constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
  constexpr double root22 = 1.7891679e-6, root44 = 7.3636953e-9, root54 = 2.1765803e-9;
  constexpr double root32 = 3.7393792e-7, root52 = 1.1428639e-7;
  const Sgp4MeanElements& e = s.elements;
  const double nm = s.meanMotion, em = e.eccentricity, inclm = e.inclination;
  const double emsq = c.emsq, sinim = c.sinim, cosim = c.cosim;

  s.resonance = 0;
  if (nm < 0.0052359877 && nm > 0.0034906585) s.resonance = 1;
  if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) s.resonance = 2;

  const ElementTerms sun = SecularOf(c.sun, kZns, emsq), moon = SecularOf(c.moon, kZnl, emsq);
  double shs = sun.h;
  // The node rates are undefined at inclinations within 3 degrees of 0 and 180.
  const bool nearEquatorial = inclm < 5.2359877e-2 || inclm > kPi - 5.2359877e-2;
  if (nearEquatorial) shs = 0;
  if (sinim != 0) shs = shs / sinim;
  const double sgs = sun.gh - cosim * shs;

  s.dedt = sun.e + moon.e;
  s.didt = sun.i + moon.i;
  s.dmdt = sun.m + moon.m;
  double shll = moon.h;
  if (nearEquatorial) shll = 0;
  s.domdt = sgs + moon.gh;
  s.dnodt = shs;
  if (sinim != 0) {
    s.domdt = s.domdt - cosim / sinim * shll;
    s.dnodt = s.dnodt + shll / sinim;
  }

  if (s.resonance == 0) return;
  const double theta = std::fmod(s.gsto, kTwoPi);
  const double aonv = std::pow(nm / kXke, kX2o3);
  if (s.resonance == 2) {
    // Half-day orbits: the terms of the tesseral harmonics (2,2) ... (5,4), with the eccentricity functions fitted
    // over ranges of eccentricity.
    const double cosisq = cosim * cosim;
    const double eoc = em * emsq;
    const double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g533, g521, g532;
    if (em <= 0.65) {
      g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
      g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
      g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
      g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
      g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
      g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
      g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
      g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
      g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
      g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
      g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
      if (em > 0.715)
        g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
      else
        g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
      g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
      g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
      g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
      g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
      g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
      g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }
    const double sini2 = sinim * sinim;
    const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 =
        9.84375 * sinim * (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) + 0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                 6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    const double f542 = 29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    const double f543 = 29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
    const double xno2 = nm * nm;
    const double ainv2 = aonv * aonv;
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * root22;
    s.d2201 = temp * f220 * g201;
    s.d2211 = temp * f221 * g211;
    temp1 = temp1 * aonv;
    temp = temp1 * root32;
    s.d3210 = temp * f321 * g310;
    s.d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2.0 * temp1 * root44;
    s.d4410 = temp * f441 * g410;
    s.d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * root52;
    s.d5220 = temp * f522 * g520;
    s.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * root54;
    s.d5421 = temp * f542 * g521;
    s.d5433 = temp * f543 * g533;
    s.xlamo = std::fmod(e.meanAnomaly + e.node + e.node - theta - theta, kTwoPi);
    s.xfact = s.mdot + s.dmdt + 2.0 * (s.nodedot + s.dnodt - kRptim) - s.meanMotion;
  } else {
    // One-day orbits: the terms of (2,2), (3,1) and (3,3).
    const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    const double g310 = 1.0 + 2.0 * emsq;
    const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    double f330 = 1.0 + cosim;
    f330 = 1.875 * f330 * f330 * f330;
    double del1 = 3.0 * nm * nm * aonv * aonv;
    s.del2 = 2.0 * del1 * f220 * g200 * q22;
    s.del3 = 3.0 * del1 * f330 * g300 * q33 * aonv;
    s.del1 = del1 * f311 * g310 * q31 * aonv;
    s.xlamo = std::fmod(e.meanAnomaly + e.node + e.argPerigee - theta, kTwoPi);
    s.xfact = s.mdot + xpidot - kRptim + s.dmdt + s.domdt + s.dnodt - s.meanMotion;
  }
}

// A sine and cosine pair, and the pair of a sum and of a double angle by the addition theorems.
struct Angle {
  double s, c;
};
inline Angle Sum(const Angle& a, const Angle& b) { return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s}; }
inline Angle Twice(const Angle& a) { return {2.0 * a.s * a.c, a.c * a.c - a.s * a.s}; }
Angle Negative(double phase) { return {-std::sin(phase), std::cos(phase)}; }

// The fixed phases of the resonance terms, negated (the terms take angle - phase).
struct ResonancePhases {
  Angle fasx2, fasx4Twice, fasx6Thrice, g22, g32, g44, g52, g54;
};
const ResonancePhases kPhases{Negative(0.13130908),     Negative(2.0 * 2.8843198), Negative(3.0 * 0.37448087),
                              Negative(5.7686396),      Negative(0.95240898),      Negative(1.8014998),
                              Negative(1.0508330),      Negative(4.4108898)};

// Mean elements of the deep-space orbit at t minutes: the lunar-solar secular rates, then the resonance, whose mean
// longitude and mean motion are integrated from the epoch in steps of 720 minutes (Euler-Maclaurin, second order).
struct DeepSecular {
  double em, argpm, inclm, mm, nodem, nm;
};

void DeepSpaceSecular(const Sgp4State& s, double t, DeepSecular& secular) {
  constexpr double stepp = 720.0, stepn = -720.0, step2 = 259200.0;
  secular.em += s.dedt * t;
  secular.inclm += s.didt * t;
  secular.argpm += s.domdt * t;
  secular.nodem += s.dnodt * t;
  secular.mm += s.dmdt * t;
  if (s.resonance == 0) return;

  const double theta = std::fmod(s.gsto + t * kRptim, kTwoPi);
  const double no = s.meanMotion;
  double atime = 0, xni = no, xli = s.xlamo;
  const double delt = t > 0 ? stepp : stepn;
  double xndt = 0, xldot = 0, xnddt = 0, ft = 0;
  for (;;) {
    // The arguments are sums of the resonance angle, the perigee and fixed phases: their sines and cosines are
    // built by the addition theorems from those of the angle and the perigee (two library calls instead of ten).
    double sl, cl;
    SinCos(xli, sl, cl);
    const Angle li{sl, cl}, li2 = Twice(li);
    if (s.resonance != 2) {
      const Angle a1 = Sum(li, kPhases.fasx2), a2 = Sum(li2, kPhases.fasx4Twice),
                  a3 = Sum(Sum(li2, li), kPhases.fasx6Thrice);
      xndt = s.del1 * a1.s + s.del2 * a2.s + s.del3 * a3.s;
      xldot = xni + s.xfact;
      xnddt = s.del1 * a1.c + 2.0 * s.del2 * a2.c + 3.0 * s.del3 * a3.c;
      xnddt = xnddt * xldot;
    } else {
      const double xomi = s.elements.argPerigee + s.argpdot * atime;
      double so, co;
      SinCos(xomi, so, co);
      const Angle omi{so, co}, omi2 = Twice(omi), minusOmi{-so, co};
      const Angle b22 = Sum(li, kPhases.g22), b32 = Sum(li, kPhases.g32), b44 = Sum(li2, kPhases.g44),
                  b52 = Sum(li, kPhases.g52), b54 = Sum(li2, kPhases.g54);
      const Angle a = Sum(b22, omi2), b = b22, c = Sum(b32, omi), d = Sum(b32, minusOmi), e = Sum(b44, omi2), f = b44,
                  g = Sum(b52, omi), h = Sum(b52, minusOmi), i = Sum(b54, omi), j = Sum(b54, minusOmi);
      xndt = s.d2201 * a.s + s.d2211 * b.s + s.d3210 * c.s + s.d3222 * d.s + s.d4410 * e.s + s.d4422 * f.s +
             s.d5220 * g.s + s.d5232 * h.s + s.d5421 * i.s + s.d5433 * j.s;
      xldot = xni + s.xfact;
      xnddt = s.d2201 * a.c + s.d2211 * b.c + s.d3210 * c.c + s.d3222 * d.c + s.d5220 * g.c + s.d5232 * h.c +
              2.0 * (s.d4410 * e.c + s.d4422 * f.c + s.d5421 * i.c + s.d5433 * j.c);
      xnddt = xnddt * xldot;
    }
    if (std::fabs(t - atime) < stepp) {
      ft = t - atime;
      break;
    }
    xli = xli + xldot * delt + xndt * step2;
    xni = xni + xndt * delt + xnddt * step2;
    atime = atime + delt;
  }
  const double nm = xni + xndt * ft + xnddt * ft * ft * 0.5;
  const double xl = xli + xldot * ft + xndt * ft * ft * 0.5;
  if (s.resonance != 1)
    secular.mm = xl - 2.0 * secular.nodem + 2.0 * theta;
  else
    secular.mm = xl - secular.nodem - secular.argpm + theta;
  secular.nm = no + (nm - no);
}

// The lunar-solar periodics added to the osculating-to-be elements at t minutes. Below 0.2 rad of inclination the
// node and perigee are changed through the components of the pole (Lyddane), which stay defined at zero inclination.
// sinip and cosip receive the sine and cosine of the new inclination.
void LunarSolarPeriodics(const Sgp4State& s, double t, double& ep, double& inclp, double& nodep, double& argpp,
                         double& mp, double& sinip, double& cosip) {
  const ElementTerms sun = PeriodicSums(s.sun, s.zmos + kZns * t, kZes);
  const ElementTerms moon = PeriodicSums(s.moon, s.zmol + kZnl * t, kZel);
  const double pe = sun.e + moon.e;
  const double pinc = sun.i + moon.i;
  const double pl = sun.m + moon.m;
  double pgh = sun.gh + moon.gh;
  double ph = sun.h + moon.h;

  inclp = inclp + pinc;
  ep = ep + pe;
  SinCos(inclp, sinip, cosip);
  if (inclp >= 0.2) {
    ph = ph / sinip;
    pgh = pgh - cosip * ph;
    argpp = argpp + pgh;
    nodep = nodep + ph;
    mp = mp + pl;
  } else {
    double sinop, cosop;
    SinCos(nodep, sinop, cosop);
    double alfdp = sinip * sinop;
    double betdp = sinip * cosop;
    const double dalf = ph * cosop + pinc * cosip * sinop;
    const double dbet = -ph * sinop + pinc * cosip * cosop;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    nodep = std::fmod(nodep, kTwoPi);
    const bool wrap = s.mode == Sgp4Mode::Afspc;
    if (nodep < 0 && wrap) nodep = nodep + kTwoPi;
    double xls = mp + argpp + cosip * nodep;
    const double dls = pl + pgh - pinc * nodep * sinip;
    xls = xls + dls;
    const double xnoh = nodep;
    nodep = std::atan2(alfdp, betdp);
    if (nodep < 0 && wrap) nodep = nodep + kTwoPi;
    if (std::fabs(xnoh - nodep) > kPi) nodep = nodep < xnoh ? nodep + kTwoPi : nodep - kTwoPi;
    mp = mp + pl;
    argpp = xls - mp - cosip * nodep;
  }
}

}  // namespace

Sgp4MeanElements Sgp4ElementsFromTwoLine(double epochJD, double bstar, double inclinationDeg, double nodeDeg,
                                         double eccentricity, double argPerigeeDeg, double meanAnomalyDeg,
                                         double meanMotionRevPerDay) {
  Sgp4MeanElements e;
  e.epochJD = epochJD;
  e.bstar = bstar;
  e.inclination = inclinationDeg * kDegToRad;
  e.node = nodeDeg * kDegToRad;
  e.eccentricity = eccentricity;
  e.argPerigee = argPerigeeDeg * kDegToRad;
  e.meanAnomaly = meanAnomalyDeg * kDegToRad;
  e.meanMotion = meanMotionRevPerDay * kTwoPi / 1440.0;
  return e;
}

Sgp4State Sgp4Init(const Sgp4MeanElements& elements, Sgp4Mode mode) {
  Sgp4State s;
  s.elements = elements;
  s.mode = mode;
  const Sgp4MeanElements& e = elements;
  const double ecco = e.eccentricity, inclo = e.inclination;
  const double epoch1950 = e.epochJD - 2433281.5;

  // The Kozai mean motion of the set to Brouwer's.
  const double eccsq = ecco * ecco;
  const double omeosq = 1.0 - eccsq;
  const double rteosq = std::sqrt(omeosq);
  const double cosio = std::cos(inclo);
  const double cosio2 = cosio * cosio;
  const double ak = std::pow(kXke / e.meanMotion, kX2o3);
  const double d1 = 0.75 * kJ2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
  double del = d1 / (ak * ak);
  const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
  del = d1 / (adel * adel);
  s.meanMotion = e.meanMotion / (1.0 + del);
  const double no = s.meanMotion;
  const double ao = std::pow(kXke / no, kX2o3);
  s.semiAxis = ao;
  double sinio, cosIncl;
  SinCos(inclo, sinio, cosIncl);
  s.sinIncl = sinio;
  s.cosIncl = cosIncl;
  const double po = ao * omeosq;
  const double con42 = 1.0 - 5.0 * cosio2;
  s.con41 = -con42 - cosio2 - cosio2;
  const double posq = po * po;
  const double rp = ao * (1.0 - ecco);
  s.gsto = mode == Sgp4Mode::Afspc ? GreenwichSidereal1970(epoch1950) : GreenwichMeanSidereal1982(e.epochJD);

  if (omeosq >= 0.0 || no >= 0.0) {
    s.simpleDrag = rp < 220.0 / kSgp4EarthRadius + 1.0;
    // The density function's parameter s and (q0 - s)^4, lowered for perigees below 156 km.
    double sfour = 78.0 / kSgp4EarthRadius + 1.0;
    double qzms24 = std::pow((120.0 - 78.0) / kSgp4EarthRadius, 4);
    const double perige = (rp - 1.0) * kSgp4EarthRadius;
    if (perige < 156.0) {
      sfour = perige - 78.0;
      if (perige < 98.0) sfour = 20.0;
      qzms24 = std::pow((120.0 - sfour) / kSgp4EarthRadius, 4.0);
      sfour = sfour / kSgp4EarthRadius + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - sfour);
    s.eta = ao * ecco * tsi;
    const double etasq = s.eta * s.eta;
    const double eeta = ecco * s.eta;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * no *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * kJ2 * tsi / psisq * s.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    s.cc1 = e.bstar * cc2;
    double cc3 = 0.0;
    if (ecco > 1.0e-4) cc3 = -2.0 * coef * tsi * kJ3oJ2 * no * sinio / ecco;
    s.x1mth2 = 1.0 - cosio2;
    s.cc4 = 2.0 * no * coef1 * ao * omeosq *
            (s.eta * (2.0 + 0.5 * etasq) + ecco * (0.5 + 2.0 * etasq) -
             kJ2 * tsi / (ao * psisq) *
                 (-3.0 * s.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * s.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * e.argPerigee)));
    s.cc5 = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * kJ2 * pinvsq * no;
    const double temp2 = 0.5 * temp1 * kJ2 * pinvsq;
    const double temp3 = -0.46875 * kJ4 * pinvsq * pinvsq * no;
    s.mdot = no + 0.5 * temp1 * rteosq * s.con41 + 0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    s.argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    s.nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    const double xpidot = s.argpdot + s.nodedot;
    s.omgcof = e.bstar * cc3 * std::cos(e.argPerigee);
    s.xmcof = 0.0;
    if (ecco > 1.0e-4) s.xmcof = -kX2o3 * coef * e.bstar / eeta;
    s.nodecf = 3.5 * omeosq * xhdot1 * s.cc1;
    s.t2cof = 1.5 * s.cc1;
    // The long-periodic term of J3 divides by 1 + cos i: kept finite at 180 degrees.
    const double onePlusCos = std::fabs(cosio + 1.0) > 1.5e-12 ? cosio + 1.0 : 1.5e-12;
    s.xlcof = -0.25 * kJ3oJ2 * sinio * (3.0 + 5.0 * cosio) / onePlusCos;
    s.aycof = -0.5 * kJ3oJ2 * sinio;
    const double delmotemp = 1.0 + s.eta * std::cos(e.meanAnomaly);
    s.delmo = delmotemp * delmotemp * delmotemp;
    s.sinmao = std::sin(e.meanAnomaly);
    s.x7thm1 = 7.0 * cosio2 - 1.0;

    if (kTwoPi / no >= 225.0) {
      s.deepSpace = true;
      s.simpleDrag = true;
      const LunarSolarCommon common =
          LunarSolarTerms(s, epoch1950, ecco, e.argPerigee, inclo, e.node, no);
      DeepSpaceInit(s, common, xpidot);
    }

    if (!s.simpleDrag) {
      const double cc1sq = s.cc1 * s.cc1;
      s.d2 = 4.0 * ao * tsi * cc1sq;
      const double temp = s.d2 * tsi * s.cc1 / 3.0;
      s.d3 = (17.0 * ao + sfour) * temp;
      s.d4 = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * s.cc1;
      s.t3cof = s.d2 + 2.0 * cc1sq;
      s.t4cof = 0.25 * (3.0 * s.d3 + s.cc1 * (12.0 * s.d2 + 10.0 * cc1sq));
      s.t5cof = 0.2 * (3.0 * s.d4 + 12.0 * s.cc1 * s.d3 + 6.0 * s.d2 * s.d2 + 15.0 * cc1sq * (2.0 * s.d2 + cc1sq));
    }
  }
  s.initError = Sgp4Propagate(s, 0.0).error;
  return s;
}

Sgp4Vector Sgp4Propagate(const Sgp4State& s, double t) {
  Sgp4Vector out;
  const Sgp4MeanElements& e = s.elements;

  // Secular gravity and drag.
  // The sines and cosines below are those of the published model; where an angle is a small step past another
  // whose sine and cosine are at hand, they are turned by the step (Advance) rather than computed afresh.
  const double xmdf = e.meanAnomaly + s.mdot * t;
  const double argpdf = e.argPerigee + s.argpdot * t;
  const double nodedf = e.node + s.nodedot * t;
  double argpm = argpdf;
  double mm = xmdf;
  const double t2 = t * t;
  double nodem = nodedf + s.nodecf * t2;
  double tempa = 1.0 - s.cc1 * t;
  double tempe = e.bstar * s.cc4 * t;
  double templ = s.t2cof * t2;
  if (!s.simpleDrag) {
    const double delomg = s.omgcof * t;
    double sinmm, cosmm;
    SinCos(xmdf, sinmm, cosmm);
    const double delmtemp = 1.0 + s.eta * cosmm;
    const double delm = s.xmcof * (delmtemp * delmtemp * delmtemp - s.delmo);
    const double temp = delomg + delm;
    mm = xmdf + temp;
    Advance(mm, temp, sinmm, cosmm);
    argpm = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - s.d2 * t2 - s.d3 * t3 - s.d4 * t4;
    tempe = tempe + e.bstar * s.cc5 * (sinmm - s.sinmao);
    templ = templ + s.t3cof * t3 + t4 * (s.t4cof + t * s.t5cof);
  }
  double nm = s.meanMotion;
  double em = e.eccentricity;
  double inclm = e.inclination;
  if (s.deepSpace) {
    DeepSecular d{em, argpm, inclm, mm, nodem, nm};
    DeepSpaceSecular(s, t, d);
    em = d.em, argpm = d.argpm, inclm = d.inclm, mm = d.mm, nodem = d.nodem, nm = d.nm;
  }
  if (nm <= 0.0) {
    out.error = kSgp4MeanMotion;
    return out;
  }
  // The mean motion differs from the epoch's only under a resonance.
  const double am = (s.resonance != 0 ? std::pow(kXke / nm, kX2o3) : s.semiAxis) * tempa * tempa;
  nm = kXke / (am * std::sqrt(am));
  em = em - tempe;
  if (!(em < 1.0) || em < -0.001) {
    out.error = kSgp4MeanEccentricity;
    return out;
  }
  if (em < 1.0e-6) em = 1.0e-6;
  mm = mm + s.meanMotion * templ;
  double xlm = mm + argpm + nodem;
  nodem = std::fmod(nodem, kTwoPi);
  argpm = std::fmod(argpm, kTwoPi);
  xlm = std::fmod(xlm, kTwoPi);
  mm = std::fmod(xlm - argpm - nodem, kTwoPi);

  // Lunar-solar periodics.
  double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
  double sinip, cosip;
  double aycof = s.aycof, xlcof = s.xlcof, con41 = s.con41, x1mth2 = s.x1mth2, x7thm1 = s.x7thm1;
  if (s.deepSpace) {
    LunarSolarPeriodics(s, t, ep, xincp, nodep, argpp, mp, sinip, cosip);
    if (xincp < 0.0) {
      xincp = -xincp;
      sinip = -sinip;
      nodep = nodep + kPi;
      argpp = argpp - kPi;
    }
    if (ep < 0.0 || ep > 1.0) {
      out.error = kSgp4PerturbedEccentricity;
      return out;
    }
    aycof = -0.5 * kJ3oJ2 * sinip;
    const double onePlusCos = std::fabs(cosip + 1.0) > 1.5e-12 ? cosip + 1.0 : 1.5e-12;
    xlcof = -0.25 * kJ3oJ2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
  } else {
    sinip = s.sinIncl;
    cosip = s.cosIncl;
  }

  // Long-period periodics of J3.
  double sinargp, cosargp;
  SinCos(argpp, sinargp, cosargp);
  const double axnl = ep * cosargp;
  double temp = 1.0 / (am * (1.0 - ep * ep));
  const double aynl = ep * sinargp + temp * aycof;
  const double xl = mp + argpp + nodep + temp * xlcof * axnl;

  // Kepler's equation in the equinoctial form, Newton steps held to 0.95 rad.
  const double u = std::fmod(xl - nodep, kTwoPi);
  double eo1 = u, sineo1 = 0, coseo1 = 0;
  double tem5 = 9999.9;
  SinCos(eo1, sineo1, coseo1);
  for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
    if (ktr > 1) Advance(eo1, tem5, sineo1, coseo1);
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
    eo1 = eo1 + tem5;
  }

  // Short-period periodics of J2.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  if (pl < 0.0) {
    out.error = kSgp4SemiLatusRectum;
    return out;
  }
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  // sin and cos of su = atan2(sinu, cosu), before its short-period term.
  const double unit = 1.0 / std::sqrt(sinu * sinu + cosu * cosu);
  double sinsu = sinu * unit, cossu = cosu * unit;
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * kJ2 * temp;
  const double temp2 = temp1 * temp;
  if (s.deepSpace) {
    const double cosisq = cosip * cosip;
    con41 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }
  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
  const double dsu = -0.25 * temp2 * x7thm1 * sin2u;
  const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
  const double dinc = 1.5 * temp2 * cosip * sinip * cos2u;
  const double xinc = xincp + dinc;
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kXke;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / kXke;

  // Orientation vectors.
  double snod, cnod, sini = sinip, cosi = cosip;
  if (std::fabs(dsu) < kSeriesLimit)
    Advance(0, dsu, sinsu, cossu);
  else
    SinCos(std::atan2(sinu, cosu) + dsu, sinsu, cossu);
  SinCos(xnode, snod, cnod);
  Advance(xinc, dinc, sini, cosi);
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  const double ux = xmx * sinsu + cnod * cossu;
  const double uy = xmy * sinsu + snod * cossu;
  const double uz = sini * sinsu;
  const double vx = xmx * cossu - cnod * sinsu;
  const double vy = xmy * cossu - snod * sinsu;
  const double vz = sini * cossu;
  const double rk = mrt * kSgp4EarthRadius;
  out.r[0] = rk * ux;
  out.r[1] = rk * uy;
  out.r[2] = rk * uz;
  out.v[0] = (mvt * ux + rvdot * vx) * kVelocityUnit;
  out.v[1] = (mvt * uy + rvdot * vy) * kVelocityUnit;
  out.v[2] = (mvt * uz + rvdot * vz) * kVelocityUnit;
  if (mrt < 1.0) out.error = kSgp4Decayed;
  return out;
}

}  // namespace zen
