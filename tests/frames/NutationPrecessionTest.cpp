// IAU 1980 nutation, IAU 1976 precession and the frame chain against ERFA (eraNut80, eraObl80, eraPmat76,
// eraPrec76, eraNumat, eraPnm80, eraGmst82, eraHd2ae), all with the same time argument (the moment's JD, taken as
// the dynamical time). ERFA works in double, so agreement to 1e-12 rad is what its arithmetic allows; the
// model differences between the two are nil.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/FrameState.h"
#include "frames/Nutation.h"
#include "frames/Precession.h"
#include "sites/Sites.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

// 1900 to 2100 at odd fractions of the day, so that no argument sits on a convenient value.
std::vector<long double> Moments() {
  std::vector<long double> jds;
  for (int k = 0; k <= 40; ++k) jds.push_back(2415020.5L + k * 1826.2L + 0.137L * (k % 5));
  jds.push_back(kJ2000);
  return jds;
}

// GMST (IAU 1982) of a long double JD, split so that ERFA's double keeps the fraction of the day exactly enough:
// a whole JD in one double is only good to 5e-10 day, 3e-9 rad of sidereal time.
double ErfaGmst82(long double jd) {
  const double whole = std::floor(static_cast<double>(jd));
  return eraGmst82(whole, static_cast<double>(jd - whole));
}

void ExpectMatrixNear(const Mat3& m, const double r[3][3], double tolerance, long double jd) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_NEAR(static_cast<double>(m[i][j]), r[i][j], tolerance)
          << "element " << i << j << " at JD " << static_cast<double>(jd);
}

TEST(Nutation, PublishedValuesAtJ2000) {
  // J2000.0: eps0 = 84381.448" exactly; dpsi = -13.923", deps = -5.774" to the 0.001" they are quoted with.
  const NutationAngles n = Nutation(kJ2000);
  EXPECT_NEAR(static_cast<double>(n.eps0), 0.40909280422, 1e-11);
  EXPECT_NEAR(static_cast<double>(n.eps0 / kArcsecToRad), 84381.448, 1e-9);
  EXPECT_NEAR(static_cast<double>(n.dpsi / kArcsecToRad), -13.923, 5e-4);
  EXPECT_NEAR(static_cast<double>(n.deps / kArcsecToRad), -5.774, 5e-4);
}

TEST(Nutation, AgreesWithErfaNut80AndObl80) {
  for (long double jd : Moments()) {
    const NutationAngles n = Nutation(jd);
    double dpsi = 0, deps = 0;
    eraNut80(static_cast<double>(jd), 0, &dpsi, &deps);
    EXPECT_NEAR(static_cast<double>(n.dpsi), dpsi, 1e-12) << static_cast<double>(jd);
    EXPECT_NEAR(static_cast<double>(n.deps), deps, 1e-12) << static_cast<double>(jd);
    EXPECT_NEAR(static_cast<double>(n.eps0), eraObl80(static_cast<double>(jd), 0), 1e-12)
        << static_cast<double>(jd);
  }
}

TEST(Nutation, SeriesHoldsThePublishedTerms) {
  ASSERT_EQ(kNutationTerms.size(), 106u);
  // The series is evaluated from cos and sin of the multiples up to kNutationMaxMultiplier of each argument.
  for (const NutationTerm& term : kNutationTerms)
    for (int m : term.multipliers) EXPECT_LE(std::abs(m), kNutationMaxMultiplier);
  const NutationTerm& first = kNutationTerms[0];
  EXPECT_EQ(first.multipliers, (std::array<int, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(first.s, -17.1996L);
  EXPECT_EQ(first.sDot, -0.01742L);
  EXPECT_EQ(first.c, 9.2025L);
  EXPECT_EQ(first.cDot, 0.00089L);
  const NutationTerm& ninth = kNutationTerms[8];
  EXPECT_EQ(ninth.multipliers, (std::array<int, 5>{2, 0, 0, 2, -2}));
  EXPECT_EQ(ninth.s, -1.3187L);
  EXPECT_EQ(ninth.cDot, -0.00031L);
  // The last term of the published table multiplies l' and D (not l' and Om); eraNut80 agrees, and the 0.0001"
  // it contributes (4.8e-10 rad) is far above the tolerance of the ERFA comparison above.
  const NutationTerm& last = kNutationTerms[105];
  EXPECT_EQ(last.multipliers, (std::array<int, 5>{0, 0, 1, 0, 1}));
  EXPECT_EQ(last.s, 0.0001L);
  EXPECT_EQ(last.c, 0);
}

TEST(Nutation, FundamentalArgumentsKeepTheirSign) {
  // Before 1999 the polynomial of l' is still positive; far back (T = -30) the mean longitude turns negative and
  // must stay negative after the whole turns are taken off.
  const FundamentalAngles past = FundamentalArguments(kJ2000 - 30 * 36525.0L);
  EXPECT_LT(past.moonLongitude, 0);
  EXPECT_GT(past.moonLongitude, -2 * kPi);
  const FundamentalAngles j2000 = FundamentalArguments(kJ2000);
  EXPECT_NEAR(static_cast<double>(j2000.moonLongitude), 218.3164325 * M_PI / 180, 1e-15);
}

TEST(Precession, IdentityAtTheStartingEpoch) {
  for (long double jd0 : {kJ2000, 2433282.4234555134L, 2469807.5L}) {
    const Mat3 p = PrecessionIAU1976(jd0, jd0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(p[i][j], i == j ? 1 : 0);
  }
}

TEST(Precession, AgreesWithErfaPmat76) {
  for (long double jd : Moments()) {
    double r[3][3];
    eraPmat76(static_cast<double>(jd), 0, r);
    ExpectMatrixNear(PrecessionIAU1976(jd, kJ2000), r, 1e-12, jd);
  }
}

TEST(Precession, AgreesWithErfaPrec76FromAnotherEpoch) {
  // A starting epoch other than J2000.0 exercises the T terms; ERFA gives the three angles, composed here as
  // R3(-z) R2(theta) R3(-zeta) with ERFA's own rotations.
  for (long double jd0 : {2433282.4234555134L, 2469807.5L}) {
    for (long double jd : {2415020.5L, 2451545.0L, 2461000.25L}) {
      double zeta = 0, z = 0, theta = 0;
      eraPrec76(static_cast<double>(jd0), 0, static_cast<double>(jd), 0, &zeta, &z, &theta);
      double r[3][3];
      eraIr(r);
      eraRz(-zeta, r);
      eraRy(theta, r);
      eraRz(-z, r);
      ExpectMatrixNear(PrecessionIAU1976(jd, jd0), r, 1e-12, jd);
    }
  }
}

TEST(Frames, CelestialFramesAgreeWithErfa) {
  for (long double jd : Moments()) {
    const double d = static_cast<double>(jd);
    FrameState frames;
    const CelestialMatrices c = CelestialFrames(frames, jd, kJ2000);
    double dpsi = 0, deps = 0;
    eraNut80(d, 0, &dpsi, &deps);
    const double eps0 = eraObl80(d, 0);
    double n[3][3], np[3][3];
    eraNumat(eps0, dpsi, deps, n);
    ExpectMatrixNear(frames.nutationMatrix, n, 1e-12, jd);
    eraPnm80(d, 0, np);
    ExpectMatrixNear(c.celestialToTrue, np, 1e-12, jd);
    // GAST = GMST (IAU 1982) + equation of the equinoxes dpsi cos eps0.
    double gast = ErfaGmst82(jd) + dpsi * std::cos(eps0);
    double difference = static_cast<double>(c.gast) - gast;
    difference -= 2 * M_PI * std::round(difference / (2 * M_PI));
    EXPECT_NEAR(difference, 0, 1e-12) << d;
    EXPECT_EQ(c.gast, frames.gast);
    // The ecliptic matrix is R1(eps0).
    EXPECT_NEAR(static_cast<double>(frames.meanEclipticMatrix[1][2]), std::sin(eps0), 1e-15);
  }
}

// A J2000.0 star seen from a site: the frame chain against ERFA's own chain (eraPnm80 to true of date, hour angle
// from GAST and the east longitude, eraHd2ae with the geodetic latitude).
TEST(Frames, HorizonOfASiteAgreesWithErfaHd2ae) {
  const TSite site = DefaultSite();
  struct Star {
    double ra, dec;  // J2000.0, radians
  };
  const Star stars[] = {{0.6622, 1.5579}, {1.7677, -0.2917}, {4.8737, 0.6769}, {3.0, -0.9}, {5.9, 0.1}};
  for (long double jd : {2451545.0L, 2460000.3L, 2461394.71L}) {
    FrameState frames;
    ObserverFrames(frames, site, jd, kJ2000, 'S');
    const double d = static_cast<double>(jd);
    double np[3][3];
    eraPnm80(d, 0, np);
    double dpsi = 0, deps = 0;
    eraNut80(d, 0, &dpsi, &deps);
    const double last = ErfaGmst82(jd) + dpsi * std::cos(eraObl80(d, 0)) +
                        static_cast<double>(site.Longitude) * M_PI / 180;
    for (const Star& s : stars) {
      double p[3], q[3], raTrue = 0, decTrue = 0, az = 0, el = 0;
      eraS2c(s.ra, s.dec, p);
      eraRxp(np, p, q);
      eraC2s(q, &raTrue, &decTrue);
      eraHd2ae(last - raTrue, decTrue, static_cast<double>(site.Latitude) * M_PI / 180, &az, &el);

      const Vec3 u = SphToCart(1, s.dec * 180 / M_PI, s.ra * 180 / M_PI);
      const Vec3 h = MatMulVec(frames.horizonMatrix, MatMulVec(frames.celestialToTrueMatrix, u));
      const long double myEl = std::asin(h.z);
      long double myAz = std::atan2(-h.y, h.x);
      double azDifference = static_cast<double>(myAz) - az;
      azDifference -= 2 * M_PI * std::round(azDifference / (2 * M_PI));
      EXPECT_NEAR(static_cast<double>(myEl), el, 1e-11);
      EXPECT_NEAR(azDifference * std::cos(el), 0, 1e-11);
    }
  }
}

TEST(Frames, ObserverPositionAndHorizonAreConsistent) {
  const TSite site = DefaultSite();
  FrameState frames;
  ObserverFrames(frames, site, 2461394.71L, kJ2000, 'S');
  // The observer is the site turned back by the Earth's rotation: same length, in kilometres.
  EXPECT_NEAR(static_cast<double>(VecNorm(frames.observerPosition)),
              static_cast<double>(VecNorm({site.X, site.Y, site.Z}) / 1000), 1e-9);
  // The horizon matrix is a rotation: rows orthonormal, determinant +1 (north x west = zenith).
  const Mat3& h = frames.horizonMatrix;
  const Vec3 north{h[0][0], h[0][1], h[0][2]}, west{h[1][0], h[1][1], h[1][2]}, zenith{h[2][0], h[2][1], h[2][2]};
  const Vec3 cross = VecCross(north, west);
  EXPECT_NEAR(static_cast<double>(VecNorm(cross - zenith)), 0, 1e-15);
  EXPECT_NEAR(static_cast<double>(VecDot(north, west)), 0, 1e-15);
  // The zenith lies within the angle of the vertical (geodetic minus geocentric latitude, ~0.19 deg here) of the
  // observer's position.
  const long double angle = std::acos(VecCosAngle(zenith, frames.observerPosition)) * kRadToDeg;
  EXPECT_GT(angle, 0.15);
  EXPECT_LT(angle, 0.2);
}

TEST(Frames, ViewStatesDecideWhatChanges) {
  const TSite zvenigorod = DefaultSite();
  TSite elsewhere = zvenigorod;
  elsewhere.Latitude = -30;
  elsewhere.Longitude = 290;
  const long double jd = 2461394.71L;

  // 'L': the satellite's frame, rows second, third, first; the site plays no part.
  LookObserver look;
  look.position = {7000, 1, 2};
  look.orbitalFrame.m = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};
  FrameState a, b;
  ObserverFrames(a, zvenigorod, jd, kJ2000, 'L', &look);
  ObserverFrames(b, elsewhere, jd, kJ2000, 'L', &look);
  EXPECT_EQ(a.horizonMatrix.m, b.horizonMatrix.m);
  EXPECT_EQ(a.horizonMatrix.m, (Mat3{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}}).m);
  EXPECT_EQ(a.observerPosition.x, 7000);

  // Another view state: only the two celestial matrices change; the horizon stays as it was.
  FrameState c;
  ObserverFrames(c, zvenigorod, kJ2000, kJ2000, 'S');
  const Mat3 before = c.horizonMatrix;
  ObserverFrames(c, elsewhere, jd, kJ2000, 'X');
  EXPECT_EQ(c.horizonMatrix.m, before.m);
  FrameState d;
  ObserverFrames(d, zvenigorod, jd, kJ2000, 'S');
  EXPECT_EQ(c.celestialToTrueMatrix.m, d.celestialToTrueMatrix.m);
  EXPECT_EQ(c.earthRotationMatrix.m, d.earthRotationMatrix.m);
}

TEST(Frames, HorizonToJ2000InvertsTheChain) {
  FrameState frames;
  ObserverFrames(frames, DefaultSite(), 2461394.71L, kJ2000, 'S');
  // The zenith's declination is close to the site's latitude (precession since J2000.0 and the vertical's tilt
  // are below 0.2 deg at this date).
  const HorizonDirection zenith = HorizonToJ2000(frames, 90, 0);
  EXPECT_NEAR(static_cast<double>(zenith.dec), static_cast<double>(DefaultSite().Latitude), 0.2);
  // Round trip through the chain: a direction of azimuth 123, elevation 34 comes back.
  const HorizonDirection d = HorizonToJ2000(frames, 34, 123);
  const Vec3 u = SphToCart(1, d.dec, d.ra);
  const Vec3 h = MatMulVec(frames.horizonMatrix, MatMulVec(frames.celestialToTrueMatrix, u));
  EXPECT_NEAR(static_cast<double>(VecNorm(h - d.horizon)), 0, 1e-15);
}

TEST(Frames, GalacticAndEclipticRotations) {
  // ERFA's ICRS-to-galactic matrix (eraIcrs2g, the same rotation to 10 digits as the program's).
  double l = 0, b = 0;
  eraIcrs2g(0.4, -0.3, &l, &b);
  const Spherical s = CartToSph(EquatorToGalactic(SphToCart(1, -0.3 * 180 / M_PI, 0.4 * 180 / M_PI)));
  EXPECT_NEAR(static_cast<double>(s.longitude), l, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.latitude), b, 1e-9);
  // The north galactic pole (12h51m26.28s, +27d07'41.7" J2000) lies on the galactic z axis.
  const Vec3 pole = EquatorToGalactic(SphToCart(1, 27.12825, 192.85948));
  EXPECT_NEAR(static_cast<double>(pole.z), 1, 1e-9);
  // The ecliptic pole of date, (0, -sin eps0, cos eps0) in the mean equator, is the ecliptic z axis.
  FrameState frames;
  CelestialFrames(frames, 2461394.71L, kJ2000);
  const long double eps0 = frames.nutation.eps0;
  const Vec3 e = EquatorToEcliptic(frames, {0, -std::sin(eps0), std::cos(eps0)});
  EXPECT_NEAR(static_cast<double>(e.z), 1, 1e-15);
}

}  // namespace
}  // namespace zen
