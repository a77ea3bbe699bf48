// The aiming point, the limb listing and the objects of a chosen chart field.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frames/ChartObject.h"
#include "ephemeris/LimbListing.h"
#include "frames/FrameState.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

TEST(AzElText, SplitsBothAngles) {
  struct Case {
    long double first, second;
    const char* text;
  };
  // The worked example of the format, a zero and a northern latitude.
  const Case cases[] = {{123.5L, -5.25L, "123 30 00.0  -05 15 00.0"},
                        {0, 0, "000 00 00.0  +00 00 00.0"},
                        {359.5L, 89.75L, "359 30 00.0  +89 45 00.0"}};
  for (const Case& c : cases) {
    std::string text = "x";
    AzElText(text, c.first, c.second);
    EXPECT_EQ(text, std::string("x") + c.text);
  }
}

TEST(AimingPoint, TangentLineAndScatteringAngle) {
  // Orbital and Earth-fixed axes taken as the true-of-date axes, satellite on the x axis at 7000 km.
  const Mat3 identity;
  const Vec3 e{-7000, 0, 0};  // satellite -> centre
  // Looking along y: the nearest point is the satellite itself, 7000 - 6378.14 km up, over longitude 0.
  AimingPoint a = AimingPointOf({0, 1, 0}, e, identity, identity, true);
  EXPECT_NEAR(static_cast<double>(a.height), 7000 - 6378.14, 1e-9);
  EXPECT_NEAR(static_cast<double>(a.longitude), 0, 1e-12);
  EXPECT_NEAR(static_cast<double>(a.latitude), 0, 1e-12);
  // From the surface point (6378.14, 0, 0) the satellite lies 621.86 km straight up and the object along y: the
  // vectors T = (621.86, 0, 0) and W = T + u with u = (0, 1, 0) make the angle atan(1 / 621.86).
  EXPECT_NEAR(static_cast<double>(a.scatteringAngle), std::atan(1 / 621.86) * 180 / M_PI, 1e-9);

  // Straight down through the Earth: the nearest point is the centre, far below the threshold radius: -100.
  a = AimingPointOf({-1, 0, 0}, e, identity, identity, true);
  EXPECT_EQ(a.scatteringAngle, -100);
  // A line grazing 60 km below the surface (6318.14 km from the centre) is below the threshold too.
  // The line from S = (7000, 0, 0) through the tangent point Q = (r^2 / 7000, r sqrt(1 - r^2 / 7000^2), 0).
  const long double r = 6318.14L;
  const Vec3 q{r * r / 7000, r * std::sqrt(1 - r * r / 49e6L), 0};
  a = AimingPointOf(q - Vec3{7000, 0, 0}, e, identity, identity, true);
  EXPECT_NEAR(static_cast<double>(a.height), static_cast<double>(r - 6378.14L), 1e-6);
  EXPECT_EQ(a.scatteringAngle, -100);
}

TElementSet LookSatellite() {
  TElementSet s = test::IssSet();  // without its mean-motion derivative
  s.MeanMotionRate = 0;
  s.CatalogueNumber = 25544;
  s.DesignatorCode = 9806701;
  s.Name = "LOOK";
  return s;
}

EphemerisState NoEphemeris() {
  EphemerisState e;
  e.dataFolders = {"/nonexistent-folder"};
  return e;
}

// A catalogue star placed at (azimuth, elevation) of the look-from satellite's orbital frame at moment t.
StarRecord StarAt(const TElementSet& look, long double t, long double azimuth, long double elevation, float magV,
                  std::int32_t hip) {
  const SatelliteStateVector state = SatelliteState(look, t);
  const LookObserver observer{state.position, OrbitalFrame(state.position, state.velocity)};
  FrameState frames;
  ObserverFrames(frames, DefaultSite(), t, kJ2000, 'L', &observer);
  const HorizonDirection d = HorizonToJ2000(frames, elevation, azimuth);
  StarRecord star;
  star.RaDeg = d.ra;
  star.DecDeg = d.dec;
  star.MagV = magV;
  star.HipNumber = hip;
  star.Fk5Number = 12;
  return star;
}

TEST(LimbListing, HeadingBlocksStarsAndSatellites) {
  const TElementSet look = LookSatellite();
  const long double t = 2458139.5L;
  LimbListingInput input;
  input.lookSatellite = look;
  input.site = DefaultSite();
  input.moment = t;
  input.step = 1.0L / 86400;  // one second: the stars stay in the field over the 25 blocks
  input.limit = 6;
  input.magnitudeLimit = 6.0f;
  // The limb of a 420 km orbit lies some 20.3 degrees below the horizontal; the stars are placed 3 degrees above
  // it, on the track. One of them is exactly as faint as the limit and is not listed.
  const long double b = std::sqrt(VecDot(SatellitePosition(look, t), SatellitePosition(look, t)) -
                                  6378.14L * 6378.14L);
  const long double limbElevation = std::atan2(6378.14L, b) * 180 / M_PI - 90;
  StarBuffer stars;
  stars[1] = StarAt(look, t, 1, limbElevation + 3, 5.5f, 87937);
  stars[2] = StarAt(look, t, -1, limbElevation + 3, 6.0f, 12345);
  input.stars = &stars;
  input.starCount = 2;
  ElementListState elements;
  std::vector<TElementSet> sets{look};
  ReplaceElementList(elements, sets);
  input.elements = &elements;
  EphemerisState ephemeris = NoEphemeris();

  std::vector<std::string> lines{"  first", "  "};
  LimbListing(lines, input, ephemeris);
  EXPECT_EQ(lines[0], "  first");
  EXPECT_EQ(Cp1251ToUtf8(lines[1]), " взгляд со спутника на точку лимба по курсу");
  EXPECT_EQ(lines[2], "  ");
  EXPECT_EQ(Cp1251ToUtf8(lines[3]), " выходные параметры на текущий момент времени");
  // The star format line announces i8 for the Hipparcos number, and the star lines carry 8 digits.
  EXPECT_EQ(lines[3 + 23], " 1x,f6.3,2x,f7.3,2x,f7.3,2x,f7.3,2x,f8.3,2x,i4,2x,i8,2x,f6.3");
  EXPECT_EQ(Cp1251ToUtf8(lines[3 + 39]), " долгота широта (градусы) высота расстояние (км)");

  int blocks = 0, starLines = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty()) continue;
    ++blocks;
    // Empty line, date, satellite, three Sun lines, two limb lines, then the star count.
    const std::string count = Cp1251ToUtf8(lines[i + 8]);
    ASSERT_EQ(count, " 001  количество звёзд  орбит. коорд. , парам. , зв. вел.") << "block " << blocks;
    const std::string star = lines[i + 9];
    // A (6.3), zd (7.3), lon, lat (7.3), height (8.3), FK5 (4), Hipparcos in 8 digits, magnitude (6.3).
    EXPECT_EQ(star.substr(star.size() - 24), "  0012  00087937  05.500");
    // The first block is the moment the star was placed for; later ones drift with the orbital frame.
    if (blocks == 1) {
      EXPECT_EQ(star.substr(0, 8), " 01.000 ");
    }
    ++starLines;
    // Without an ephemeris no body is listed; the look-from satellite never lists itself.
    EXPECT_EQ(Cp1251ToUtf8(lines[i + 10]), " 000  количество светил  орб. к. , парам. , расст.");
    EXPECT_EQ(Cp1251ToUtf8(lines[i + 11]), " 000  количество спутников  орб. к. , парам. , расст.");
  }
  EXPECT_EQ(blocks, 25);
  EXPECT_EQ(starLines, 25);
}

ChartObject Entry(char kind, int number, int x, int y, long double distance = 1, std::uint8_t state = 0) {
  ChartObject o;
  o.kind = kind;
  o.number = number;
  o.x = x;
  o.y = y;
  o.drawn = true;
  o.azimuth = 123.5L;
  o.elevation = 10.25L;
  o.distance = distance;
  o.state = state;
  return o;
}

struct FieldFixture {
  ChartObjectList objects;
  StarBuffer stars;
  ElementListState elements;
  FieldObjectsInput input;

  FieldFixture() {
    StarRecord s;
    s.TycNumber = 0;
    s.TrcNumber = 4242;
    s.HipNumber = 32349;
    s.Fk5Number = 257;  // Sirius, one of the named stars
    s.RaDeg = 101.287;
    s.DecDeg = -16.716;
    s.MagV = -1.46f;
    stars[1] = s;
    TElementSet a, b;
    a.Name = "FIRST";
    a.DesignatorCode = 9806701;
    b.Name = "SECOND";
    b.DesignatorCode = 1234501;
    ReplaceElementList(elements, {a, b});
    AppendObject(objects, Entry('*', 1, 100, 100));
    AppendObject(objects, Entry('P', 10, 110, 100, 384400));
    AppendObject(objects, Entry('P', 5, 120, 100, 6.0e8L, 1));
    AppendObject(objects, Entry('S', 1, 130, 100, 1500.5L, 2));
    AppendObject(objects, Entry('S', 2, 140, 100, 2500));
    ChartObject hidden = Entry('S', 2, 125, 100);
    hidden.drawn = false;
    AppendObject(objects, hidden);
    AppendObject(objects, Entry('*', 1, 150, 100));  // on the right edge: outside
    input.objects = &objects;
    input.stars = &stars;
    input.elements = &elements;
    input.moment = 2451545.0L;
    input.rect = {90, 150, 50, 150};
    input.chart.plotBox = {0, 400, 0, 300};
    input.chart.fieldHalfWidth = 20;
    input.chart.fieldHalfHeight = 15;
    input.objectChosen = true;
    input.chosenKind = 'S';
    input.chosenDesignator = 1234501;
  }
};

TEST(FieldObjects, LinesInReverseOrderBelowTheCountsAndTheSize) {
  FieldFixture f;
  std::vector<std::string> lines{"a", "b", "c", "d"};
  EXPECT_EQ(InsertFieldObjects(lines, 3, f.input), 5);
  ASSERT_EQ(lines.size(), 4u + 5 + 4);
  EXPECT_EQ(lines[2], "c");
  // Size: 60 px of 400 of the 20-degree half-width is 3 degrees; 100 px of 300 of 15 degrees is 5 degrees.
  EXPECT_EQ(Cp1251ToUtf8(lines[3]), "  003 00 00.0  +05 00 00.0  размер выбранного поля");
  EXPECT_EQ(Cp1251ToUtf8(lines[4]), "  2  количество спутников");
  EXPECT_EQ(Cp1251ToUtf8(lines[5]), "  2  количество планет");
  EXPECT_EQ(Cp1251ToUtf8(lines[6]), "  1  количество звёзд");
  // The walk's last entry stands first.
  EXPECT_EQ(Cp1251ToUtf8(lines[7]), "  123 30 00.0  +10 15 00.0  002500.000  1234501  SECOND  центр поля");
  EXPECT_EQ(Cp1251ToUtf8(lines[8]), "  123 30 00.0  +10 15 00.0  001500.500  9806701  FIRST тень");
  // Jupiter in astronomical units (6e8 km / 149597870.691 km), the Moon in km.
  EXPECT_EQ(Cp1251ToUtf8(lines[9]), "  123 30 00.0  +10 15 00.0  004.010752   полутень");
  EXPECT_EQ(Cp1251ToUtf8(lines[10]), "  123 30 00.0  +10 15 00.0  384400.000  ");
  const std::string star = Cp1251ToUtf8(lines[11]);
  EXPECT_EQ(star.rfind("  123 30 00.0  +10 15 00.0  0004242  032349  0257  -1.460  * ", 0), 0u) << star;
  EXPECT_NE(star.find("Большой Пес"), std::string::npos) << star;
  EXPECT_EQ(lines[12], "d");
}

TEST(FieldObjects, EmptyRectangleStillCountsAndSizes) {
  FieldFixture f;
  f.input.rect = {300, 340, 200, 260};
  std::vector<std::string> lines{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  EXPECT_EQ(InsertFieldObjects(lines, 8, f.input), 0);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(Cp1251ToUtf8(lines[9]), "  0  количество спутников");
  EXPECT_EQ(Cp1251ToUtf8(lines[10]), "  0  количество планет");
  EXPECT_EQ(Cp1251ToUtf8(lines[11]), "  0  количество звёзд");
  EXPECT_EQ(lines[12], "8");
}

}  // namespace
}  // namespace zen

#include "ephemeris/SatelliteEvents.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(LimbListing, SunBehindTheEarthHasNoScatteringAngle) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  ASSERT_TRUE(OpenEphemeris(ephemeris));
  // The middle of the satellite's night, from the event search on the Sun, and a minute before sunset, when
  // the line of sight to the Sun grazes the atmosphere a few hundred km up.
  EventRequest night;
  night.satellite = LookSatellite();
  night.observedKind = 'P';
  night.observedBody = 11;
  night.period = 1 / night.satellite.MeanMotion;
  night.start = 2458139.5L;
  night.finish = night.start + 0.2L;
  const std::vector<EventRecord> events = SearchEvents(night, ephemeris);
  ASSERT_FALSE(events.empty());
  LimbListingInput input;
  input.lookSatellite = night.satellite;
  input.site = DefaultSite();
  input.step = 1.0L / 86400;
  for (const auto& [moment, hidden] : {std::pair{(events[0].setMoment + events[0].riseMoment) / 2, true},
                                       std::pair{events[0].setMoment - 60.0L / 86400, false}}) {
    input.moment = moment;
    std::vector<std::string> lines{"  "};
    LimbListing(lines, input, ephemeris);
    std::size_t at = 0;
    while (!lines[at].empty()) ++at;
    const std::string angle = Cp1251ToUtf8(lines[at + 5]);
    if (hidden) {
      // The line of sight to the Sun passes through the Earth, far below 6328.14 km from the centre: no angle,
      // and no marker value printed as one.
      EXPECT_EQ(angle, "     нет  Солнце угол рассеяния");
    } else {
      EXPECT_GE(std::stod(angle), 0.0) << angle;
      EXPECT_LE(std::stod(angle), 180.0) << angle;
    }
  }
}

}  // namespace
}  // namespace zen
