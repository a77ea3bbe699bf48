// Satellites as seen from the observer: light time, the horizon vector against an ERFA composition, phase and
// magnitude, the chart entries, centring the chart on a satellite, the shadow of the satellite looked from and the
// globe satellites' text.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>

#include "frames/Topocentric.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/EarthShadow.h"
#include "support/TestPaths.h"
#include "OrbitTestSets.h"

namespace zen {
namespace {

TEST(SatellitePhase, AngleAtTheSatellite) {
  const Vec3 sun{1.5e8L, 0, 0};
  EXPECT_NEAR(SatellitePhase({1000, 0, 0}, sun), 0, 1e-6);        // between observer and Sun: dark side
  EXPECT_NEAR(SatellitePhase({-1000, 0, 0}, sun), 1, 1e-6);       // Sun behind the observer: full
  EXPECT_NEAR(SatellitePhase({0, 1000, 0}, sun), 0.5, 1e-5);      // at right angles: half
  EXPECT_EQ(SatellitePhase({0, 0, 0}, sun), 1);                   // undefined: taken as full, never NaN
}

TEST(SatelliteMagnitude, StandardDistanceAndLimits) {
  // 10^(15.75/5) = 1412.54 km: at 1412.5 km and full phase the magnitude is the standard one (to 1e-4 mag).
  EXPECT_NEAR(SatelliteMagnitude(1, 1412.5L, 2.2f), 2.2f, 1e-3);
  // Ten times farther: 5 magnitudes fainter; a quarter lit: 2.5 log10 4 = 1.505 fainter.
  EXPECT_NEAR(SatelliteMagnitude(1, 14125, 2.2f), 7.2f, 1e-3);
  EXPECT_NEAR(SatelliteMagnitude(0.25f, 1412.5L, 2.2f), 2.2f + 1.50515f, 1e-3);
  EXPECT_EQ(SatelliteMagnitude(1, 1412.5L, 99), 99);     // no standard magnitude
  EXPECT_EQ(SatelliteMagnitude(1, 1412.5L, 50), 99);
  EXPECT_EQ(SatelliteMagnitude(0.01f, 1412.5L, 2.2f), 99);  // nearly new
  EXPECT_EQ(SatelliteMagnitude(1, 0, 2.2f), 99);
}

TEST(LightTime, OneCorrection) {
  const TElementSet set = test::IssSet();
  const TOrbitTheory theory = InitOrbitTheory(set);
  const Vec3 observer{2000, 1000, 5000};
  const long double t = set.Epoch + 0.3L;
  const LightTimeResult r = LightTimePosition(set, theory, observer, t);
  const long double d = VecNorm(SatellitePosition(set, t) - observer);
  const Vec3 expected = SatellitePosition(set, t - d / 299792.458L / 86400);
  EXPECT_EQ(r.position.x, expected.x);
  EXPECT_EQ(r.fromObserver.z, expected.z - observer.z);
}

// Reference composition from ERFA: apparent sidereal time eraGst94 (UTC for UT, as the program), the site's
// Earth-fixed metres, the geodetic latitude and longitude of the site, and the light-time position of the
// theory. Shared with the program: only the satellite positions. The program's sidereal time leaves out the two
// small terms eqeq94 has since 1994 (0.0026"), 1e-6 degrees at these distances; hence 1e-5 degrees.
TEST(SatelliteHorizon, AgreesWithErfaComposition) {
  const TSite site = DefaultSite();
  const TElementSet set = test::IssSet();
  for (long double t : {2458139.5L, 2458139.6L, 2458139.75L}) {
    FrameState frames;
    const HorizonAndPosition hp = SatelliteHorizonAndPosition(frames, set, site, t);
    const AzElPoint place = HorizonToAzEl(hp.horizon, false);

    const double gast = eraGst94(static_cast<double>(t), 0);
    const long double cg = std::cos(static_cast<long double>(gast)), sg = std::sin(static_cast<long double>(gast));
    const Vec3 siteFixed{site.X / 1000, site.Y / 1000, site.Z / 1000};
    const Vec3 siteTrue{cg * siteFixed.x - sg * siteFixed.y, sg * siteFixed.x + cg * siteFixed.y, siteFixed.z};
    const long double d = VecNorm(SatellitePosition(set, t) - siteTrue);
    const Vec3 p = SatellitePosition(set, t - d / 299792.458L / 86400);
    const Vec3 pFixed{cg * p.x + sg * p.y, -sg * p.x + cg * p.y, p.z};
    const Vec3 rel = pFixed - siteFixed;
    const long double phi = site.Latitude * kDegToRad, lam = site.Longitude * kDegToRad;
    const long double north = -std::sin(phi) * std::cos(lam) * rel.x - std::sin(phi) * std::sin(lam) * rel.y +
                              std::cos(phi) * rel.z;
    const long double east = -std::sin(lam) * rel.x + std::cos(lam) * rel.y;
    const long double up = std::cos(phi) * std::cos(lam) * rel.x + std::cos(phi) * std::sin(lam) * rel.y +
                           std::sin(phi) * rel.z;
    long double az = std::atan2(east, north) * kRadToDeg;
    if (az < 0) az += 360;
    const long double el = std::asin(up / VecNorm(rel)) * kRadToDeg;
    EXPECT_NEAR(place.azimuth, az, 1e-5L) << static_cast<double>(t);
    EXPECT_NEAR(place.elevation, el, 1e-5L) << static_cast<double>(t);
    EXPECT_NEAR(place.length, VecNorm(rel), 1e-4L);
  }
}

GlobeSatellites GlobeWith(const std::vector<Vec3>& earthFixed) {
  GlobeSatellites g;
  g.count = static_cast<int>(earthFixed.size());
  for (std::size_t i = 0; i < earthFixed.size(); ++i) g.earthFixed[i] = earthFixed[i];
  return g;
}

TEST(VisibleSatellitesText, CountsAndWords) {
  // Above the point (0, 0): x > 6378 km is above its horizon plane, x < 6378 below.
  const Vec3 up{7000, 100, 0}, down{-7000, 0, 0};
  struct Case {
    int above, below;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "нет спутников"}, {0, 2, "нет видимости"}, {1, 1, "виден 1 спутник"},  {3, 1, "видно 3 спутника"},
      {6, 0, "видно 6 спут-ков"}, {9, 1, "9"},
  };
  for (const Case& c : cases) {
    std::vector<Vec3> slots(static_cast<std::size_t>(c.above), up);
    slots.insert(slots.end(), static_cast<std::size_t>(c.below), down);
    GlobeSatellites g = GlobeWith(slots);
    EXPECT_EQ(Cp1251ToUtf8(VisibleSatellitesText(g, 0, 0)), c.text);
    if (c.above > 0) {
      EXPECT_GT(g.elevation[0], 80);
    }
  }
}

TEST(PlaceGlobeSatellites, EarthFixedPlaceAndNoneBefore1957) {
  GlobeSatellites g;
  g.count = 1;
  g.sets[0] = test::IssSet();
  const long double t = 2458139.6L;
  PlaceGlobeSatellites(g, {1.5e8L, 0, 0}, t);
  EXPECT_NEAR(g.place[0].length, VecNorm(SatellitePosition(test::IssSet(), t)), 1e-9L);
  EXPECT_LE(std::fabs(g.place[0].latitude), 51.7L);
  g.count = 1;
  PlaceGlobeSatellites(g, {1.5e8L, 0, 0}, 2436000);
  EXPECT_EQ(g.count, 0);
}

class ChartSatellites : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("visual.tle"))) GTEST_SKIP() << "data/visual.tle is absent";
    ReadTwoLineFile(elements, test::DataFile("visual.tle"));
    ephemeris.dataFolders = {test::SourceDir() + "/data"};
    OpenEphemeris(ephemeris);
    sky.currentMoment = 2458139.75L;
    sky.chart.centreElevation = 45;
    sky.chart.centreAzimuth = 180;
    sky.chart.centreX = 400;
    sky.chart.centreY = 300;
    sky.chart.halfWidthPx = 400;
    sky.chart.halfHeightPx = 300;
    sky.chart.fieldHalfWidth = 40;
    sky.chart.fieldHalfHeight = 30;
    sky.chart.plotBox = {0, 800, 0, 600};
    ObserverFrames(frames, DefaultSite(), sky.currentMoment, kJ2000, 'S');
  }
  ElementListState elements;
  EphemerisState ephemeris;
  FrameState frames;
  SatelliteSky sky;
  ChartObjectList list;
};

TEST_F(ChartSatellites, OneEntryPerSet) {
  list.objectCount = 5;  // as if the bodies came first
  const int n = ComputeChartSatellites(list, elements, ephemeris, frames, sky);
  ASSERT_EQ(n, elements.ElementCount);
  EXPECT_EQ(list.firstSatelliteObject, 6);
  int above = 0, drawn = 0;
  for (int i = 0; i < n; ++i) {
    const ChartObject& o = list.objects[static_cast<std::size_t>(5 + i)];
    const TElementSet& set = ElementAt(elements, i + 1);
    EXPECT_EQ(o.kind, 'S');
    EXPECT_EQ(o.number, i + 1);
    EXPECT_EQ(o.magnitude, 99);  // visual.tle gives no magnitudes
    EXPECT_GE(o.phase, 0);
    EXPECT_LE(o.phase, 1);
    EXPECT_LE(o.state, 2);
    EXPECT_TRUE(std::isfinite(o.azimuth) && std::isfinite(o.elevation) && o.distance > 0) << set.Name;
    EXPECT_EQ(o.aboveHorizon, o.elevation > 0);
    if (o.drawn) {
      ++drawn;
      EXPECT_GT(VecCosAngle(SphToCartWest(1, o.elevation, o.azimuth), SphToCartWest(1, 45, 180)), 0.5L);
    }
    if (o.x == kOutsideConePixel) {
      EXPECT_FALSE(o.drawn);
    }
    above += o.aboveHorizon;
  }
  // About a quarter to a third of the low satellites and the geostationary ones in view are up at any moment.
  EXPECT_GT(above, n / 20);
  EXPECT_LT(above, n / 2);
  EXPECT_GT(drawn, 0);
}

TEST_F(ChartSatellites, ShadowAndPhaseNeedTheEphemeris) {
  if (!ephemeris.ephemerisAvailable) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/setup.sh";
  ComputeChartSatellites(list, elements, ephemeris, frames, sky);
  // Any moment: the low satellites over the night side of the Earth are in its shadow.
  int shadowed = 0;
  for (int i = 0; i < list.objectCount; ++i) shadowed += list.objects[static_cast<std::size_t>(i)].state == kShadow;
  EXPECT_GT(shadowed, 10);
  // Each state is the Earth's shadow at the retarded position.
  const ChartObject& iss = list.objects[0];
  FrameState f;
  const HorizonAndPosition hp = SatelliteHorizonAndPosition(f, ElementAt(elements, 1), DefaultSite(), sky.currentMoment);
  EXPECT_EQ(iss.state, SatelliteShadow(ephemeris, hp.position, sky.currentMoment, frames.celestialToTrueMatrix));
  EXPECT_EQ(LookSatelliteShadow(ephemeris, ElementAt(elements, 1), sky.currentMoment),
            SatelliteShadow(ephemeris, SatellitePosition(ElementAt(elements, 1), sky.currentMoment),
                            sky.currentMoment, frames.celestialToTrueMatrix));
}

// The entries are computed on several threads; the list is the one a single thread makes, entry for entry, with
// either theory (the SGP4 choice moves the entries).
TEST_F(ChartSatellites, ThreadsChangeNothing) {
  std::vector<long double> fixedAzimuths;
  for (const SatelliteTheory theory : {SatelliteTheory::FixedCentres, SatelliteTheory::Sgp4}) {
    SetSatelliteTheory(elements, theory);
    sky.threads = 1;
    list = ChartObjectList{};
    ComputeChartSatellites(list, elements, ephemeris, frames, sky);
    ChartObjectList parallel;
    sky.threads = 7;
    ComputeChartSatellites(parallel, elements, ephemeris, frames, sky);
    ASSERT_EQ(parallel.objectCount, list.objectCount);
    EXPECT_EQ(parallel.firstSatelliteObject, list.firstSatelliteObject);
    int moved = 0;
    for (int i = 0; i < list.objectCount; ++i) {
      const ChartObject& a = list.objects[static_cast<std::size_t>(i)];
      const ChartObject& b = parallel.objects[static_cast<std::size_t>(i)];
      EXPECT_EQ(a.number, b.number);
      EXPECT_EQ(a.azimuth, b.azimuth);
      EXPECT_EQ(a.elevation, b.elevation);
      EXPECT_EQ(a.distance, b.distance);
      EXPECT_EQ(a.phase, b.phase);
      EXPECT_EQ(a.state, b.state);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.drawn, b.drawn);
      if (theory == SatelliteTheory::FixedCentres)
        fixedAzimuths.push_back(a.azimuth);
      else
        moved += a.azimuth != fixedAzimuths.at(static_cast<std::size_t>(i));
    }
    if (theory == SatelliteTheory::Sgp4) {
      EXPECT_GT(moved, list.objectCount / 2);
    }
    EXPECT_EQ(elements.WorkElementSet.Name, ElementAt(elements, elements.ElementCount).Name);
  }
}

// The list has no fixed capacity: every set is appended after the records already there, however many.
TEST_F(ChartSatellites, GrowsPastTheOldFixedCapacity) {
  list.objectCount = 23777 - 10;
  EXPECT_EQ(ComputeChartSatellites(list, elements, ephemeris, frames, sky), elements.ElementCount);
  EXPECT_EQ(list.objectCount, 23777 - 10 + elements.ElementCount);
  EXPECT_EQ(list.objects.back().number, elements.ElementCount);
}

TEST_F(ChartSatellites, NothingBefore1957) {
  sky.currentMoment = 2436116.9L;
  EXPECT_EQ(ComputeChartSatellites(list, elements, ephemeris, frames, sky), 0);
  EXPECT_EQ(list.objectCount, 0);
}

TEST_F(ChartSatellites, ViewFromASatelliteLeavesItOut) {
  // The list: ISS, a copy of the ISS under the same name, HST.
  ElementListState three;
  const TElementSet iss = ElementAt(elements, 1);
  TElementSet hst = test::HstSet();
  ReplaceElementList(three, {iss, iss, hst});
  sky.viewState = 'L';
  sky.lookSatellite = &iss;
  sky.limbAngle = 70;
  sky.limbDistance = 2000;
  ComputeChartSatellites(list, three, ephemeris, frames, sky);
  // Set 1 is the satellite looked from: set 2, of the same name right after it, is listed, then set 3.
  ASSERT_EQ(list.objectCount, 2);
  EXPECT_EQ(list.objects[0].number, 2);
  EXPECT_EQ(list.objects[1].number, 3);
  EXPECT_LT(list.objects[0].distance, 1);  // the copy is where the observer is
}

TEST(CentreOnSatellite, FindsTheNextPassOrGivesUp) {
  const TSite site = DefaultSite();
  FrameState frames;
  SatelliteChartCentre chart;
  chart.currentMoment = 2458139.5L;
  ASSERT_TRUE(CentreOnSatellite(frames, test::IssSet(), site, 'S', true, 30, chart));
  EXPECT_GT(chart.currentMoment, 2458139.5L);
  EXPECT_LT(chart.currentMoment, 2458139.5L + 1.2L);
  EXPECT_GE(chart.centreElevation, 29);
  FrameState check;
  EXPECT_GT(HorizonToAzEl(SatelliteHorizonVector(check, test::IssSet(), site, chart.currentMoment), true).elevation, 0);

  // A geostationary satellite over the Pacific (sub-satellite longitude near 180 + 37 degrees from Zvenigorod).
  TElementSet geo = test::GeoSet();
  geo.Epoch = 2458139.5L;
  const long double gmst = 4.8949612L + 6.300388L * (geo.Epoch - 2451545.0L);  // radians, IAU 1982 to 1e-6
  geo.Node = 0;
  geo.ArgPerigee = 0;
  geo.MeanAnomaly = std::fmod(gmst * kRadToDeg + 180 + 37, 360.0L);
  SatelliteChartCentre far;
  far.currentMoment = 2458139.5L;
  far.centreAzimuth = 12;
  EXPECT_FALSE(CentreOnSatellite(frames, geo, site, 'S', true, 30, far));
  EXPECT_EQ(far.currentMoment, 2458139.5L);
  EXPECT_EQ(far.centreAzimuth, 12);
}

}  // namespace
}  // namespace zen
