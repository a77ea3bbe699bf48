// The occultation search seen from a satellite, with a low satellite watching a geostationary one (no planetary
// ephemeris needed), and the Sun and a planet when the generated ephemeris file is present.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ephemeris/SatelliteEvents.h"
#include "frames/ChartObject.h"
#include "frames/FrameState.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"
#include "solarsystem/Ephemeris.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

TElementSet LowSatellite() {
  TElementSet s = test::IssSet();  // without its mean-motion derivative
  s.MeanMotionRate = 0;
  s.CatalogueNumber = 25544;
  s.DesignatorCode = 9806701;
  s.Name = "LOW";
  return s;
}

TElementSet Geostationary() {
  TElementSet s;
  s.CatalogueNumber = 41866;
  s.DesignatorCode = 1605401;
  s.Name = "GEO";
  s.Epoch = 2458139.0L;
  s.Inclination = 0.05L;
  s.Node = 90;
  s.Eccentricity = 0.0002L;
  s.ArgPerigee = 10;
  s.MeanAnomaly = 200;
  s.MeanMotion = 1.00273L;
  return s;
}

// An ephemeris state that finds no file: the satellite-only searches need none.
EphemerisState NoEphemeris() {
  EphemerisState e;
  e.dataFolders = {"/nonexistent-folder"};
  return e;
}

EventRequest SatelliteRequest(long double days) {
  EventRequest r;
  r.satellite = LowSatellite();
  r.otherSatellite = Geostationary();
  r.observedKind = 'S';
  r.period = 1 / r.satellite.MeanMotion;
  r.start = 2458139.5L;
  r.finish = r.start + days;
  r.step = 10.0L / 86400;
  r.limit = 200;
  return r;
}

// Distance of the Earth's centre from the line through S and B, by the cross product (independent of the
// projection HeightOfP uses).
long double CentreToLine(const Vec3& s, const Vec3& b) {
  return VecNorm(VecCross(s, b - s)) / VecNorm(b - s);
}

TEST(SatelliteEvents, HeightOfPMatchesTheDistanceOfTheLineFromTheCentre) {
  EphemerisState ephemeris = NoEphemeris();
  const EventRequest request = SatelliteRequest(1);
  SightLine line = MakeSightLine(request);
  int recomputed = 0;
  for (int i = 0; i < 200; ++i) {
    const long double t = request.start + i * 0.003L;
    const long double h = HeightOfP(line, ephemeris, t);
    const Vec3 s = SatellitePosition(request.satellite, t);
    const Vec3 b = SatellitePosition(request.otherSatellite, t);
    if (!line.recomputed) {
      // The Earth is not in the way: the satellite's distance from the centre stands for "very high".
      EXPECT_NEAR(h, VecNorm(s), 1e-9);
      continue;
    }
    ++recomputed;
    // Surface R (1 - f sin^2 phi) with the line's own latitude; 1e-6 km covers long double rounding.
    const long double sinPhi = line.p.z / VecNorm(line.p);
    const long double surface = 6378.14L * (1 - 0.003352813177896914406L * sinPhi * sinPhi);
    EXPECT_NEAR(h, CentreToLine(s, b) - surface, 1e-6) << "at " << static_cast<double>(t);
  }
  EXPECT_GT(recomputed, 20);
}

TEST(SatelliteEvents, EventsLandOnTheLimbAndAlternate) {
  EphemerisState ephemeris = NoEphemeris();
  const EventRequest request = SatelliteRequest(0.5);
  const std::vector<EventRecord> records = SearchEvents(request, ephemeris);
  // About one occultation per low orbit of 92 minutes in half a day.
  ASSERT_GE(records.size(), 6u);
  ASSERT_LE(records.size(), 9u);
  SightLine line = MakeSightLine(request);
  const long double second = 1.0L / 86400;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const EventRecord& r = records[i];
    EXPECT_LT(r.setMoment, r.riseMoment);
    // Accepted only within 1 km of the limb.
    EXPECT_LE(std::fabs(HeightOfP(line, ephemeris, r.setMoment)), 1.0L);
    EXPECT_LE(std::fabs(HeightOfP(line, ephemeris, r.riseMoment)), 1.0L);
    // Visible a few seconds before the set and after the rise, hidden between.
    EXPECT_GT(HeightOfP(line, ephemeris, r.setMoment - 5 * second), 0);
    EXPECT_LT(HeightOfP(line, ephemeris, (r.setMoment + r.riseMoment) / 2), 0);
    EXPECT_GT(HeightOfP(line, ephemeris, r.riseMoment + 5 * second), 0);
    if (i > 0) {
      EXPECT_GT(r.setMoment, records[i - 1].riseMoment);
    }
    EXPECT_GE(r.setLatitude, -90);
    EXPECT_LE(r.setLatitude, 90);
  }
}

TEST(SatelliteEvents, HiddenAtStartStepsBackAndHiddenAtFinishIsDropped) {
  EphemerisState ephemeris = NoEphemeris();
  const EventRequest wide = SatelliteRequest(0.5);
  const std::vector<EventRecord> all = SearchEvents(wide, ephemeris);
  ASSERT_GE(all.size(), 3u);

  // Start in the middle of the second occultation: the search steps back and finds it whole.
  EventRequest hiddenStart = wide;
  hiddenStart.start = (all[1].setMoment + all[1].riseMoment) / 2;
  const std::vector<EventRecord> fromMiddle = SearchEvents(hiddenStart, ephemeris);
  ASSERT_FALSE(fromMiddle.empty());
  EXPECT_NEAR(static_cast<double>(fromMiddle[0].setMoment), static_cast<double>(all[1].setMoment), 1e-7);
  EXPECT_NEAR(static_cast<double>(fromMiddle[0].riseMoment), static_cast<double>(all[1].riseMoment), 1e-7);

  // Finish in the middle of the third: only the first two are complete.
  EventRequest hiddenFinish = wide;
  hiddenFinish.finish = (all[2].setMoment + all[2].riseMoment) / 2;
  EXPECT_EQ(SearchEvents(hiddenFinish, ephemeris).size(), 2u);
}

TEST(SatelliteEvents, HeadingLinesAreExact) {
  const std::vector<std::string> lines = EventHeaderLines();
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(Cp1251ToUtf8(lines[0]), " из центра Земли опущен перпендикуляр");
  EXPECT_EQ(Cp1251ToUtf8(lines[9]), " расстояние точки   P   от поверхности Земли (метры) F12.1");
  EXPECT_EQ(Cp1251ToUtf8(lines[24]), " приводится звёздная величина объекта по формату      F5.1");
  EXPECT_EQ(lines[3], "  ");
  EXPECT_EQ(lines[25], "  ");
}

// The position in the listing of each duration line.
std::vector<std::size_t> DurationLines(const EventListing& listing) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < listing.lines.size(); ++i)
    if (Cp1251ToUtf8(listing.lines[i]).find("продолжительность события") != std::string::npos) at.push_back(i);
  return at;
}

TEST(SatelliteEvents, VisibilityShowsThreeLinesPerEvent) {
  EphemerisState ephemeris = NoEphemeris();
  EventRequest request = SatelliteRequest(0.3);
  request.visibility = true;
  const EventListing listing = ComputeEvents(request, ephemeris);
  ASSERT_GE(listing.lineCount, 2);
  const std::vector<std::size_t> at = DurationLines(listing);
  ASSERT_EQ(at.size(), static_cast<std::size_t>(listing.lineCount));
  for (std::size_t k = 0; k < at.size(); ++k) {
    const std::size_t end = k + 1 < at.size() ? at[k + 1] - 1 : listing.lines.size();  // the next event's "  "
    ASSERT_EQ(end - at[k], 4u);  // "  ", set line, rise line, then the next event's "  "
    EXPECT_EQ(listing.lines[at[k] + 1], "  ");
    const EventRecord& r = listing.records[k];
    EXPECT_EQ(listing.lines[at[k] + 2].substr(0, 18), DateDaySecondsText(r.setMoment));
    EXPECT_EQ(listing.lines[at[k] + 3].substr(0, 18), DateDaySecondsText(r.riseMoment));
    // Duration right-aligned in 18 characters with one decimal.
    const std::string duration = listing.lines[at[k]].substr(0, 18);
    EXPECT_NEAR(std::stod(duration), static_cast<double>((r.riseMoment - r.setMoment) * 86400), 0.051);
  }
  // A satellite line: date 18 + height 12 + 2 x 9 + 11 + 2 x 9 + 2 x 9, then the phase in 7, no magnitude.
  EXPECT_EQ(listing.lines[at[0] + 2].size(), 18u + 12 + 18 + 11 + 18 + 18 + 7);
}

TEST(SatelliteEvents, TablesRunInTimeOrderWithinTheHeightLimit) {
  EphemerisState ephemeris = NoEphemeris();
  EventRequest request = SatelliteRequest(0.1);
  request.limit = 50;
  const EventListing listing = ComputeEvents(request, ephemeris);
  ASSERT_GE(listing.lineCount, 1);
  const std::vector<std::size_t> at = DurationLines(listing);
  const std::size_t end = at.size() > 1 ? at[1] - 1 : listing.lines.size();
  std::string previous;
  int lines = 0;
  for (std::size_t i = at[0] + 2; i < end; ++i) {
    const std::string& line = listing.lines[i];
    const std::string when = line.substr(0, 18);
    EXPECT_LT(previous, when);  // ascending moments (same day, fixed-width texts)
    previous = when;
    EXPECT_LE(std::fabs(std::stod(line.substr(18, 12))), 50000.0);  // metres
    ++lines;
  }
  // At most 20 + 10 lines about the set and 10 + 20 about the rise.
  EXPECT_GT(lines, 4);
  EXPECT_LE(lines, 60);
}

TEST(SatelliteEvents, LimitAboveTheSatelliteDistancePrintsOnlyRecomputedMoments) {
  // With a limit of 100000 km every moment passes the height test; moments at which the Earth is not in the way
  // (P not recomputed, the height standing at the satellite's distance) print nothing.
  EphemerisState ephemeris = NoEphemeris();
  EventRequest request = SatelliteRequest(0.1);
  request.limit = 100000;
  request.step = 120.0L / 86400;
  const EventListing listing = ComputeEvents(request, ephemeris);
  ASSERT_GE(listing.lineCount, 1);
  SightLine line = MakeSightLine(request);
  for (const std::string& text : listing.lines) {
    if (text.size() < 30 || text[0] != '2') continue;
    const long double metres = std::stold(text.substr(18, 12));
    // A recomputed P lies below the satellite, under 430 km up; a moment left unrecomputed would print the
    // satellite's distance from the centre, some 6790 km.
    EXPECT_LT(metres, 1000000.0L) << text;
  }
  std::string text;
  // Far from any event, with the Earth not in the way, no line.
  const long double clear = listing.records[0].setMoment - 0.4L * request.period;
  HeightOfP(line, ephemeris, clear);
  if (!line.recomputed) {
    EXPECT_FALSE(EventLine(line, ephemeris, clear, request.limit, text));
  }
}

TEST(SatelliteEvents, SunAndPlanetLines) {
  const std::string file = test::DataFile("EphemAll.jpl");
  if (!test::FileReadable(file)) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::SourceDir() + "/data"};
  ASSERT_TRUE(OpenEphemeris(ephemeris));
  EventRequest request = SatelliteRequest(0.2);
  request.observedKind = 'P';
  request.observedBody = 11;
  request.visibility = true;
  EventListing sun = ComputeEvents(request, ephemeris);
  ASSERT_GE(sun.lineCount, 2);
  // A low satellite's night lasts roughly 30 to 40 minutes.
  for (const EventRecord& r : sun.records) {
    EXPECT_GT((r.riseMoment - r.setMoment) * 1440, 25);
    EXPECT_LT((r.riseMoment - r.setMoment) * 1440, 45);
  }
  std::vector<std::size_t> at = DurationLines(sun);
  // The Sun: the projected diameter, no phase, no magnitude.
  EXPECT_EQ(sun.lines[at[0] + 2].size(), 18u + 12 + 18 + 11 + 18 + 18 + 8);
  // Sun's projected diameter at the limb: 2 x 696000 km x (distance to P / distance to the Sun), about 2 x 696000
  // x 2300 / 1.47e8 = 22 km for a 420 km orbit (the limb lies some 2300 km away).
  const double diameter = std::stod(sun.lines[at[0] + 2].substr(95, 8));
  EXPECT_GT(diameter, 15);
  EXPECT_LT(diameter, 30);

  request.observedBody = 5;  // Jupiter: diameter, phase near 1 and a magnitude below 25
  EventListing jupiter = ComputeEvents(request, ephemeris);
  ASSERT_GE(jupiter.lineCount, 1);
  at = DurationLines(jupiter);
  const std::string line = jupiter.lines[at[0] + 2];
  ASSERT_EQ(line.size(), 18u + 12 + 18 + 11 + 18 + 18 + 8 + 7 + 5);
  EXPECT_GT(std::stod(line.substr(103, 7)), 0.98);
  const double magnitude = std::stod(line.substr(110, 5));
  EXPECT_GT(magnitude, -3.0);  // Jupiter is between -2.9 and -1.6
  EXPECT_LT(magnitude, -1.5);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// The view block of a satellite with the Sun of a chart entry placed by the test.
struct ViewFixture {
  TElementSet look = LowSatellite();
  long double t = 2458139.5L;
  FrameState frames;
  ChartObjectList objects;
  ViewBlockInput input;

  explicit ViewFixture(long double sunElevation) {
    const SatelliteStateVector state = SatelliteState(look, t);
    const LookObserver observer{state.position, OrbitalFrame(state.position, state.velocity)};
    ObserverFrames(frames, DefaultSite(), t, kJ2000, 'L', &observer);
    ChartObject sun;
    sun.kind = 'P';
    sun.number = 11;
    sun.name = std::string("Солнце"_cp);
    sun.azimuth = 30;
    sun.elevation = sunElevation;
    sun.distance = 1.47e8L;
    AppendObject(objects, sun);
    input.satellite = look;
    input.moment = t;
    input.sunElevationText = "h";
    input.objects = &objects;
    input.frames = &frames;
    input.nadirInChart = MatMulVec(frames.horizonMatrix, state.position * -1.0L);
    const long double r = VecNorm(state.position);
    input.limbAngle = std::asin(6378.14L / r) * 180 / M_PI;
    input.limbDistance = std::sqrt(r * r - 6378.14L * 6378.14L);
  }
};

TEST(ViewBlock, LinesAndTheScatteringAngleOnlyAboveMinus90) {
  ViewFixture up(10), down(-89);
  const std::vector<std::string> lit = ViewBlockLines(up.input);
  const std::vector<std::string> hidden = ViewBlockLines(down.input);
  // 4 opening, 3 + 3 vector lines, 4 geographic, 4 Sun, 7 aiming (6 without the angle), 8 limb.
  ASSERT_EQ(lit.size(), 4u + 6 + 4 + 4 + 7 + 8);
  ASSERT_EQ(hidden.size(), lit.size() - 1);
  EXPECT_EQ(Cp1251ToUtf8(lit[1]), "  взгляд со спутника");
  EXPECT_EQ(lit[2], "  h");
  EXPECT_EQ(lit[3], UtcDateTimeText(up.t));
  EXPECT_EQ(Cp1251ToUtf8(lit[15]), "  орбитальная система , Солнце");
  EXPECT_EQ(Cp1251ToUtf8(lit[16]), "  030.000  азимут");
  EXPECT_EQ(Cp1251ToUtf8(lit[17]), "  080.000  зенитное расстояние");
  EXPECT_EQ(Cp1251ToUtf8(lit[19]), "  вектор параметр для объекта Солнце");
  EXPECT_NE(Cp1251ToUtf8(lit[24]).find("угол рассеяния  градусы"), std::string::npos);
  // The geographic place of the satellite agrees with its Earth-fixed position.
  const Spherical g = CartToSphDeg(MatMulVec(up.frames.earthRotationMatrix, SatellitePosition(up.look, up.t)));
  EXPECT_NEAR(std::stod(lit[11].substr(2)), static_cast<double>(g.longitude), 1e-6);
  EXPECT_NEAR(std::stod(lit[12].substr(2)), static_cast<double>(g.latitude), 1e-6);
  // The limb point straight ahead lies on the surface about 20 degrees of arc ahead of the sub-satellite point.
  const double limbLatitude = std::stod(lit.back().substr(2));
  EXPECT_LT(std::fabs(limbLatitude - static_cast<double>(g.latitude)), 21.0);
  EXPECT_EQ(Cp1251ToUtf8(lit[lit.size() - 3]), "  земная система , точка лимба по курсу");
}

}  // namespace
}  // namespace zen
