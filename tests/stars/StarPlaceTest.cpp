// Apparent places of catalogue stars against ERFA, the in-field rule of both views, centring on a star and the
// field refilled for a chart centre given in the horizon frame.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "frames/FrameState.h"
#include "frames/Vector.h"
#include "sites/Sites.h"
#include "stars/CatalogueFixture.h"
#include "stars/StarPlace.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// 2026-12-20 03:00 UTC at Zvenigorod: Sirius setting in the south-west (elevation -2.5), Vega 22 degrees up in the
// north-east, Polaris at the site's latitude.
constexpr long double kMoment = 2461394.625L;

struct Star {
  const char* name;
  double ra, dec, pmRa, pmDec;  // degrees; arcseconds per year, pmRa times cos dec
};
const Star kStars[] = {
    {"Sirius", 101.287155, -16.716116, -0.546, -1.223},
    {"Vega", 279.234735, 38.783689, 0.201, 0.287},
    {"Polaris", 37.954561, 89.264109, 0.044, -0.012},
};

StarRecord RecordOf(const Star& s) {
  StarRecord r;
  r.RaDeg = s.ra;
  r.DecDeg = s.dec;
  r.PmRa = s.pmRa;
  r.PmDec = s.pmDec;
  return r;
}

// ERFA's barycentric Earth velocity (km/s) at a TT moment: an ephemeris independent of ours.
Vec3 ErfaEarthVelocity(double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0, pvh, pvb);
  const double k = ERFA_DAU / 1000 / 86400;
  return {pvb[1][0] * k, pvb[1][1] * k, pvb[1][2] * k};
}

double AngleBetween(const Vec3& a, const double b[3]) {
  double ad[3] = {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(a.z)};
  double bd[3] = {b[0], b[1], b[2]};
  return eraSepp(ad, bd);
}

TEST(StarPlace, ApparentDirectionAgreesWithErfa) {
  // ERFA: rigorous space motion (eraPmsafe), aberration (eraAb, with the same Earth velocity), IAU 1976/1980
  // precession-nutation (eraPnm80). The frame chain takes the UTC moment as dynamical time; ERFA is given the same.
  FrameState frames;
  ObserverFrames(frames, DefaultSite(), kMoment, kJ2000, 'S');
  StarView view;
  view.moment = kMoment;
  view.aberration = true;
  view.earthVelocity = ErfaEarthVelocity(static_cast<double>(kMoment));
  double pvh[2][3], pvb[2][3];
  eraEpv00(static_cast<double>(kMoment), 0, pvh, pvb);
  double v[3], vv = 0;
  for (int i = 0; i < 3; ++i) {
    v[i] = pvb[1][i] * ERFA_DAU / 86400 / ERFA_CMPS;
    vv += v[i] * v[i];
  }
  double rnpb[3][3];
  eraPnm80(static_cast<double>(kMoment), 0, rnpb);
  for (const Star& s : kStars) {
    double ra2, dec2, pmr2, pmd2, px2, rv2;
    const double pmr = s.pmRa / std::cos(s.dec * ERFA_DD2R) * ERFA_DAS2R, pmd = s.pmDec * ERFA_DAS2R;
    eraPmsafe(s.ra * ERFA_DD2R, s.dec * ERFA_DD2R, pmr, pmd, 0, 0, ERFA_DJ00, 0, static_cast<double>(kMoment), 0,
              &ra2, &dec2, &pmr2, &pmd2, &px2, &rv2);
    double p[3], pab[3], expected[3];
    eraS2c(ra2, dec2, p);
    eraAb(p, v, eraPm(pvh[0]), std::sqrt(1 - vv), pab);
    eraRxp(rnpb, pab, expected);
    const Vec3 got = StarApparentDirection(RecordOf(s), frames, view);
    // 1 mas: linear against rigorous proper motion over 27 years differs by well under that for these stars (the
    // agreement found is below 0.001 mas).
    EXPECT_LT(AngleBetween(got, expected), ERFA_DMAS2R) << s.name;
    EXPECT_NEAR(VecNorm(got), 1.0L, 1e-15L);
  }
}

TEST(StarPlace, AzimuthAndElevationAgreeWithErfaObservedPlace) {
  // eraAtco13 without refraction (pressure 0), UT1 = UTC, no polar motion, at the site's own geodetic latitude
  // and longitude. It includes what the program leaves out (diurnal aberration up to 0.2" here, light deflection,
  // the IAU 2006/2000 models instead of 1976/1980), hence 0.3" (the differences found are below 0.07").
  const TSite site = DefaultSite();
  FrameState frames;
  ObserverFrames(frames, site, kMoment, kJ2000, 'S');
  StarView view;
  view.moment = kMoment;
  view.aberration = true;
  view.earthVelocity = ErfaEarthVelocity(static_cast<double>(kMoment));
  view.refractionOn = false;
  for (const Star& s : kStars) {
    double aob, zob, hob, dob, rob, eo;
    const double pmr = s.pmRa / std::cos(s.dec * ERFA_DD2R) * ERFA_DAS2R, pmd = s.pmDec * ERFA_DAS2R;
    ASSERT_EQ(eraAtco13(s.ra * ERFA_DD2R, s.dec * ERFA_DD2R, pmr, pmd, 0, 0, static_cast<double>(kMoment), 0, 0,
                        static_cast<double>(site.Longitude * kDegToRad), static_cast<double>(site.Latitude * kDegToRad),
                        static_cast<double>(site.Height), 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob, &dob, &rob, &eo),
              0);
    const StarSkyPlace place = StarPlaceOf(RecordOf(s), frames, view);
    const long double elevation = 90 - zob * ERFA_DR2D;
    EXPECT_NEAR(place.elevation, elevation, 0.3 / 3600) << s.name;
    long double dAz = place.azimuth - aob * ERFA_DR2D;
    if (dAz > 180) dAz -= 360;
    if (dAz < -180) dAz += 360;
    EXPECT_LT(std::fabs(dAz) * std::cos(elevation * kDegToRad), 0.3 / 3600) << s.name;
  }
  // With refraction the star stands higher, by about the refraction of its elevation.
  view.refractionOn = true;
  const StarSkyPlace low = StarPlaceOf(RecordOf(kStars[1]), frames, view);
  view.refractionOn = false;
  const StarSkyPlace geometric = StarPlaceOf(RecordOf(kStars[1]), frames, view);
  EXPECT_GT(low.elevation, geometric.elevation);
  EXPECT_NEAR(low.elevation - geometric.elevation, Refraction(geometric.elevation), 1e-12);
}

// Frames that leave J2000.0 components as they are, so that directions can be placed by right ascension.
FrameState IdentityFrames() {
  FrameState f;
  f.celestialToTrueMatrix = Mat3{};
  f.horizonMatrix = Mat3{};
  return f;
}

TEST(StarPlace, InFieldWithin60DegreesAndOffTheEarthInTheSatelliteView) {
  struct Case {
    double ra;
    char view;
    bool inField;
  };
  // Centre at right ascension 45 on the equator; in view 'L' the Earth's centre lies at right ascension 90 with
  // an angular radius of 30 degrees.
  const Case cases[] = {
      {100, 'S', true},  {106, 'S', false}, {-14, 'S', true}, {-16, 'S', false},
      {59, 'L', true},   {62, 'L', false},  {62, 'S', true},  {-14, 'L', true},
  };
  CatalogueState state;
  const FrameState frames = IdentityFrames();
  for (const Case& c : cases) {
    StarView view;
    view.moment = kJ2000;
    view.refractionOn = false;
    view.viewState = c.view;
    view.centreVector = SphToCart(1, 0, 45);
    view.nadirInChart = SphToCart(1, 0, 90);
    view.limbAngle = 30;
    state.currentStar = RecordOf({"", c.ra < 0 ? c.ra + 360 : c.ra, 0, 0, 0});
    ASSERT_TRUE(PutStar(state, 7));
    state.currentStar = StarRecord{};
    StarSkyPlace place;
    ASSERT_TRUE(StarAzEl(state, 7, frames, view, place));
    EXPECT_EQ(place.inField, c.inField) << c.ra << ' ' << c.view;
    EXPECT_NEAR(state.currentStar.RaDeg, c.ra < 0 ? c.ra + 360 : c.ra, 1e-12);  // star 7 became currentStar
  }
  StarSkyPlace unused;
  EXPECT_FALSE(StarAzEl(state, 0, frames, StarView{}, unused));
  EXPECT_FALSE(StarAzEl(state, kStarBufferCapacity + 1, frames, StarView{}, unused));
}

TEST(StarPlace, CentreOnStarRaisesTheCentreOnlyInTheSkyView) {
  CatalogueState state;
  const FrameState frames = IdentityFrames();
  // Right ascension 30 on the equator is, in the identity horizon frame, azimuth 330 on the horizon.
  const StarRecord chosen = RecordOf({"", 30, 0, 0, 0});
  for (const char v : {'S', 'L'}) {
    StarView view;
    view.moment = kJ2000;
    view.refractionOn = false;
    view.viewState = v;
    long double azimuth = -1, elevation = -1;
    EXPECT_TRUE(CentreOnStar(state, chosen, frames, view, 15, azimuth, elevation));
    EXPECT_NEAR(azimuth, 330, 1e-9) << v;
    EXPECT_NEAR(elevation, v == 'S' ? 14 : 0, 1e-9) << v;
    EXPECT_NEAR(state.currentStar.RaDeg, 30, 1e-12);
  }
}

TEST(StarPlace, ChartStarFieldFindsTheStarAtTheChartCentre) {
  // A deep star placed at the chart centre (its azimuth and elevation without refraction or aberration, as
  // HorizonToJ2000 removes neither) comes back as the field's centre and is taken into the field.
  test::TempDir dir;
  const test::DeepFixture deep =
      test::MakeDeepCatalogue({{150.25, 30.5, 0, 0, 9, 9}, {150.9, 30.9, 0, 0, 10, 10}, {200, 30.5, 0, 0, 9, 9}});
  dir.Write("TRC1bin.dat", deep.dat);
  dir.Write("TRC1bin.idr", deep.idr);
  CatalogueState state;
  ASSERT_TRUE(StartCatalogues(state, dir.Path()));
  FrameState frames;
  ObserverFrames(frames, DefaultSite(), kMoment, kJ2000, 'S');
  StarView view;
  view.moment = kMoment;
  view.refractionOn = false;
  const StarSkyPlace centre = StarPlaceOf(RecordOf({"", 150.25, 30.5, 0, 0}), frames, view);
  StarField field;
  const Vec3 centreVector = ChartStarField(state, frames, centre.elevation, centre.azimuth, field, false);
  // The frame chain and its transpose: agreement to far below a milliarcsecond.
  EXPECT_NEAR(field.centreRa, 150.25, 1e-7);
  EXPECT_NEAR(field.centreDec, 30.5, 1e-7);
  EXPECT_GT(VecCosAngle(centreVector, centre.direction), 1 - 1e-15);
  EXPECT_EQ(state.starCount, 2);
  // With the bright list in use the buffer keeps the bright stars only (none here).
  ChartStarField(state, frames, centre.elevation, centre.azimuth, field, true);
  EXPECT_EQ(state.starCount, 0);
}

}  // namespace
}  // namespace zen
