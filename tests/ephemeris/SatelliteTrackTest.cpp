// Following a satellite with a mount, without a mount: the place of date against ERFA, the track rates, the pass
// found against the pass search, and the controller's commands over whole passes with a mount that follows
// them, including every refusal.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ephemeris/SatelliteTrack.h"
#include "ephemeris/TrackingLooks.h"
#include "orbits/ElementReaders.h"
#include "reports/SiteEphemeris.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

constexpr long double kSecond = 1.0L / 86400;

long double Moment(int day, int month, int year, int h, int m, int s) {
  return CalendarToJD(day, month, year) + (h * 3600 + m * 60 + s) * kSecond;
}

// The bundled element sets and the planetary ephemeris, from the built-in site Zvenigorod.
class Tracking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    elements = std::make_unique<ElementListState>();
    ReadTwoLineFile(*elements, test::DataFile("visual.tle"));
  }
  static void TearDownTestSuite() { elements.reset(); }

  void SetUp() override {
    ASSERT_GT(elements->ElementCount, 300);
    ephemeris.dataFolders = {test::DataFile("")};
    if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  }

  PassLook Look(int catalogueNumber) { return test::TrackingLook(*elements, ephemeris, catalogueNumber); }

  // Runs a controller from t0 for `seconds` with a mount that is where each command puts it one cycle later
  // (optionally turning the declination rate the other way, as a German mount west of its pier may).
  struct Run {
    std::vector<TrackCommand> commands;
    std::string startRefusal;
  };
  Run Follow(TrackController& controller, long double t0, int seconds, bool reversedDec = false) {
    Run run;
    run.startRefusal = controller.Start(t0);
    MountReading mount;
    for (int k = 0; k <= seconds && controller.Phase() != TrackPhase::Stopped; ++k) {
      const long double t = t0 + k * kSecond;
      const TrackCommand command = controller.Step(t, mount);
      if (command.kind != TrackCommand::Kind::None) run.commands.push_back(command);
      if (command.kind == TrackCommand::Kind::Goto) {
        mount = {true, command.target.ra, command.target.dec, false};
        if (command.withRates) mount.ra -= (command.rates.ra - kSiderealRate) / 54000;  // moves on a second
      } else if (command.kind == TrackCommand::Kind::Rates) {
        mount.ra += (kSiderealRate - command.rates.ra) / 54000;
        mount.dec += (reversedDec ? -1 : 1) * command.rates.dec / 3600;
      }
    }
    return run;
  }

  static std::unique_ptr<ElementListState> elements;
  EphemerisState ephemeris;
};
std::unique_ptr<ElementListState> Tracking::elements;

constexpr int kIss = 25544;
constexpr int kElektroL2 = 41105;  // geostationary at 76 E
constexpr int kErbs = 15354;       // a pass of 10 January 2018 that enters the Earth's shadow

// Reference: ERFA. The place's right ascension and declination of date turned into azimuth and elevation with
// ERFA's apparent sidereal time (eraGst94, UTC taken as UT1 as the program takes it) and eraHd2ae for the
// geodetic latitude must give the azimuth and elevation the program finds in its horizon frame. 1" allows for
// the program's equation of the equinoxes without the 1994 terms (below 0.003") and its rounding.
TEST_F(Tracking, PlaceOfDateAgreesWithErfaHourAngle) {
  for (int number : {kIss, kElektroL2, kErbs}) {
    const PassLook look = Look(number);
    for (long double t : {Moment(10, 1, 2018, 23, 55, 0), Moment(10, 1, 2018, 16, 4, 0)}) {
      const MountTarget p = MountTargetAt(look, t);
      const double gast = eraGst94(static_cast<double>(t), 0);
      const double ha = gast + static_cast<double>(look.site.Longitude * kDegToRad - p.ra * 15 * kDegToRad);
      double az = 0, el = 0;
      eraHd2ae(ha, static_cast<double>(p.dec * kDegToRad), static_cast<double>(look.site.Latitude * kDegToRad),
               &az, &el);
      EXPECT_NEAR(el * kRadToDeg * 3600, static_cast<double>(p.elevation * 3600), 1.0) << number;
      const double daz = std::remainder(az * kRadToDeg - static_cast<double>(p.azimuth), 360.0);
      EXPECT_NEAR(daz * std::cos(el) * 3600, 0, 1.0) << number;
      EXPECT_GE(p.ra, 0);
      EXPECT_LT(p.ra, 24);
    }
  }
}

// Reference: the pass search of the results window (mode P, refraction off, limit 10 degrees): the rise and the
// set of the tracker's pass are the same crossings, within 0.05 s (both are secant solutions to 0.001 degree).
TEST_F(Tracking, PassWindowIsThePassSearchsPass) {
  const PassLook look = Look(kIss);
  EphemerisRequest request;
  request.satellite = look.satellite;
  request.site = look.site;
  request.period = 1 / look.satellite.MeanMotion;
  request.start = Moment(10, 1, 2018, 18, 0, 0);
  request.finish = request.start + 0.5L;
  request.step = 15 * kSecond;
  request.limit = 10;
  request.visibility = true;
  request.includeDay = true;
  EphemerisResults results;
  ComputeSiteEphemeris(look, request, results);
  ASSERT_FALSE(results.rows.windows.empty());
  const TrackWindow w = FindTrackWindow(look, request.start, TrackLimits{});
  ASSERT_TRUE(w.found);
  EXPECT_FALSE(w.upAtStart);
  EXPECT_NEAR(static_cast<double>((w.start - results.rows.windows[0].rise) * 86400), 0, 0.05);
  EXPECT_NEAR(static_cast<double>((w.end - results.rows.windows[0].set) * 86400), 0, 0.05);
  // From inside the pass the window starts at once and ends at the same set.
  const TrackWindow inside = FindTrackWindow(look, w.start + 60 * kSecond, TrackLimits{});
  EXPECT_TRUE(inside.upAtStart);
  EXPECT_EQ(inside.start, w.start + 60 * kSecond);
  EXPECT_NEAR(static_cast<double>((inside.end - w.end) * 86400), 0, 0.05);
  // A geostationary satellite never sets: the window ends with the searched span.
  const TrackWindow geo = FindTrackWindow(Look(kElektroL2), request.start, TrackLimits{}, 1);
  EXPECT_TRUE(geo.upAtStart);
  EXPECT_EQ(geo.end, request.start + 1);
}

TEST(TrackRates, RatesBetweenPlaces) {
  struct Case {
    long double ra0, dec0, ra1, dec1, seconds, raRate, decRate;
  };
  const Case cases[] = {
      {6, 10, 6, 10, 1, kSiderealRate, 0},                     // a fixed place: the sidereal rate
      {6, 10, 6 + 1.0L / 3600, 10, 1, kSiderealRate - 15, 0},  // one second of time in RA: 15" of axis turn
      {23.9999L, 0, 0.0001L, 0, 2, kSiderealRate - 0.0002L * 54000 / 2, 0},  // across 0 h the short way
      {0.0001L, 0, 23.9999L, 0, 1, kSiderealRate + 0.0002L * 54000, 0},
      {6, 10, 6, 10.5L, 0.5L, kSiderealRate, 3600},
  };
  for (const Case& c : cases) {
    const MountRates r = RatesBetween(c.ra0, c.dec0, c.ra1, c.dec1, c.seconds);
    EXPECT_NEAR(static_cast<double>(r.ra), static_cast<double>(c.raRate), 1e-6);
    EXPECT_NEAR(static_cast<double>(r.dec), static_cast<double>(c.decRate), 1e-6);
  }
  EXPECT_NEAR(static_cast<double>(AngularOffset(1, 0, 2, 0)), 15, 1e-12);
  EXPECT_NEAR(static_cast<double>(AngularOffset(5, 89, 17, 89)), 2, 1e-9);
}

// A geostationary satellite is fixed to the Earth: its right ascension advances with the sidereal rate, so the
// right-ascension axis stands nearly still (the satellite's drift and the light time leave a few 0.01"/s).
TEST_F(Tracking, GeostationaryRatesHoldTheAxisStill) {
  const PassLook look = Look(kElektroL2);
  const long double t = Moment(10, 1, 2018, 18, 0, 0);
  const MountTarget a = MountTargetAt(look, t), b = MountTargetAt(look, t + 10 * kSecond);
  const MountRates r = RatesBetween(a.ra, a.dec, b.ra, b.dec, 10);
  EXPECT_NEAR(static_cast<double>(r.ra), 0, 0.1);
  EXPECT_NEAR(static_cast<double>(r.dec), 0, 0.1);
}

// The whole low pass: one goto to the rise, waiting, then rates every second; every place commanded is above
// the limit and away from the Sun; the pass's end stops it.
TEST_F(Tracking, LowPassFromBeforeTheRiseToItsEnd) {
  const PassLook look = Look(kIss);
  TrackController controller(look, TrackLimits{}, true);
  const long double t0 = Moment(10, 1, 2018, 23, 52, 0);
  const Run run = Follow(controller, t0, 8 * 60);
  ASSERT_EQ(run.startRefusal, "");
  ASSERT_GE(run.commands.size(), 300u);
  const TrackWindow& w = controller.Window();
  EXPECT_FALSE(w.upAtStart);
  // Parked at the rise point: the rise's declination and hour angle, so that the right ascension the mount
  // stands at now turns into the rise's at the rise (1.00273790935 sidereal seconds a second, IAU 1982; the
  // precession over the minutes of the wait is far below 1e-7 h).
  EXPECT_EQ(run.commands[0].kind, TrackCommand::Kind::Park);
  EXPECT_EQ(run.commands[0].utc, t0);
  EXPECT_EQ(run.commands[0].target.utc, w.start);
  const MountTarget rise = controller.PlaceAt(w.start);
  EXPECT_EQ(run.commands[0].target.dec, rise.dec);
  EXPECT_EQ(run.commands[0].target.elevation, rise.elevation);
  EXPECT_NEAR(static_cast<double>(rise.ra - run.commands[0].target.ra),
              static_cast<double>((w.start - t0) * 24 * 1.00273790935L), 1e-9);
  // Nothing more until the rise, then one command a second.
  EXPECT_GE(run.commands[1].utc, w.start - kSecond);
  int rates = 0;
  for (std::size_t k = 1; k + 1 < run.commands.size(); ++k) {
    const TrackCommand& c = run.commands[k];
    EXPECT_NE(c.kind, TrackCommand::Kind::Stop);
    EXPECT_GE(c.target.elevation, 10);
    EXPECT_GE(c.target.sunSeparation, 30);
    EXPECT_NEAR(static_cast<double>((c.target.utc - c.utc) * 86400), static_cast<double>(kTrackLead), 1e-3);
    if (c.kind == TrackCommand::Kind::Rates) ++rates;
  }
  EXPECT_GT(rates, 300);
  EXPECT_EQ(run.commands.back().kind, TrackCommand::Kind::Stop);
  EXPECT_EQ(Cp1251ToUtf8(run.commands.back().reason), "стоп: пролёт окончен");
  EXPECT_GE(run.commands.back().utc, w.end - (kTrackLead + kTrackCycle + 1) * kSecond);
  EXPECT_LE(run.commands.back().utc, w.end);
  EXPECT_EQ(controller.Phase(), TrackPhase::Stopped);
  EXPECT_TRUE(controller.Completed());  // the pass's end: the one stop that is a success
}

// Without custom rates the mount gets a goto of the place half a cycle ahead every second.
TEST_F(Tracking, GotoEachSecondWithoutRates) {
  TrackController controller(Look(kIss), TrackLimits{}, false);
  const long double t0 = Moment(10, 1, 2018, 23, 54, 0);
  const Run run = Follow(controller, t0, 20);
  ASSERT_EQ(run.commands.size(), 21u);
  for (const TrackCommand& c : run.commands) {
    EXPECT_EQ(c.kind, TrackCommand::Kind::Goto);
    EXPECT_FALSE(c.withRates);
    EXPECT_NEAR(static_cast<double>((c.target.utc - c.utc) * 86400), static_cast<double>(kGotoLead), 1e-3);
  }
}

// A mount whose declination moves against the rate: the controller turns the sense and the mount follows.
TEST_F(Tracking, ReversedDeclinationIsFound) {
  TrackController controller(Look(kIss), TrackLimits{}, true);
  const long double t0 = Moment(10, 1, 2018, 23, 54, 0);
  const Run run = Follow(controller, t0, 30, true);
  EXPECT_EQ(controller.DecSense(), -1);
  // After the first few cycles only rates are needed: the mount stays within the correction limit.
  for (std::size_t k = 5; k < run.commands.size(); ++k) EXPECT_EQ(run.commands[k].kind, TrackCommand::Kind::Rates);
}

// Each refusal stops the tracking with its reason: a limit raised above the satellite or a Sun distance that
// takes in the whole sky during the pass, a pass that enters the shadow when lit passes are asked for, and any
// place when the Sun's place is unknown.
TEST_F(Tracking, RefusalsStopTheTracking) {
  struct Case {
    int satellite;
    long double t0;
    TrackLimits changed;  // the limits from the 5th second on
    const char* reason;
  };
  TrackLimits high;
  high.minElevation = 60;
  TrackLimits sun;
  sun.sunDistance = 179;
  TrackLimits lit;
  lit.litOnly = true;
  const Case cases[] = {
      {kElektroL2, Moment(10, 1, 2018, 18, 0, 0), high, "отказ: высота 17.6° ниже минимальной 60.0°"},
      {kIss, Moment(10, 1, 2018, 23, 54, 0), sun, "отказ: до Солнца"},
      {kErbs, Moment(10, 1, 2018, 16, 3, 30), lit, "стоп: спутник вошёл в тень Земли"},
  };
  for (const Case& c : cases) {
    TrackController controller(Look(c.satellite), TrackLimits{}, true);
    ASSERT_EQ(controller.Start(c.t0), "");
    MountReading mount;
    TrackCommand last;
    int k = 0;
    for (; k < 120 && controller.Phase() != TrackPhase::Stopped; ++k) {
      if (k == 5) controller.SetLimits(c.changed);
      last = controller.Step(c.t0 + k * kSecond, mount);
      if (last.kind == TrackCommand::Kind::Goto || last.kind == TrackCommand::Kind::Rates)
        mount = {true, last.target.ra, last.target.dec, false};
    }
    EXPECT_EQ(last.kind, TrackCommand::Kind::Stop) << c.satellite;
    EXPECT_EQ(Cp1251ToUtf8(last.reason).rfind(c.reason, 0), 0u) << Cp1251ToUtf8(last.reason);
    if (c.satellite == kErbs) {
      // Stopped at the first cycle whose places ahead reach the shadow, not later.
      const long double stop = last.utc;
      EXPECT_EQ(MountTargetAt(Look(kErbs), stop + (kTrackLead + kTrackCycle) * kSecond).illumination, 2);
      EXPECT_NE(MountTargetAt(Look(kErbs), stop - kSecond + (kTrackLead + kTrackCycle) * kSecond).illumination, 2);
    } else {
      EXPECT_EQ(k, 6) << c.satellite;  // at once after the change
    }
    EXPECT_EQ(controller.Step(last.utc + kSecond, mount).kind, TrackCommand::Kind::None);  // and stays stopped
    EXPECT_FALSE(controller.Completed()) << c.satellite;  // a refusal is no success
  }
  // Without the planetary ephemeris the Sun's distance cannot be checked: nothing is commanded.
  PassLook blind = Look(kElektroL2);
  blind.ephemeris = nullptr;
  TrackController controller(blind, TrackLimits{}, true);
  ASSERT_EQ(controller.Start(Moment(10, 1, 2018, 18, 0, 0)), "");
  const TrackCommand c = controller.Step(Moment(10, 1, 2018, 18, 0, 0), MountReading{});
  EXPECT_EQ(c.kind, TrackCommand::Kind::Stop);
  EXPECT_EQ(Cp1251ToUtf8(c.reason), "отказ: положение Солнца неизвестно (нет эфемериды)");
}

// Before the rise the place of the rise is checked too: a satellite that will rise in the Sun's glare is refused
// without any goto; no pass at all and limits out of range are said by Start.
TEST_F(Tracking, StartRefusals) {
  TrackLimits sun;
  sun.sunDistance = 179;
  TrackController glare(Look(kIss), sun, true);
  ASSERT_EQ(glare.Start(Moment(10, 1, 2018, 23, 50, 0)), "");
  const TrackCommand c = glare.Step(Moment(10, 1, 2018, 23, 50, 0), MountReading{});
  EXPECT_EQ(c.kind, TrackCommand::Kind::Stop);
  EXPECT_EQ(glare.Phase(), TrackPhase::Stopped);

  TrackLimits high;
  high.minElevation = 80;
  TrackController never(Look(kElektroL2), high, true);
  EXPECT_EQ(Cp1251ToUtf8(never.Start(Moment(10, 1, 2018, 18, 0, 0), 1)),
            "нет пролёта выше минимальной высоты в ближайшие сутки");
  EXPECT_EQ(never.Phase(), TrackPhase::Stopped);
  TrackLimits bad;
  bad.minElevation = -5;
  TrackController wrong(Look(kElektroL2), bad, true);
  EXPECT_NE(wrong.Start(Moment(10, 1, 2018, 18, 0, 0)), "");
  // The user's stop.
  TrackController user(Look(kElektroL2), TrackLimits{}, true);
  ASSERT_EQ(user.Start(Moment(10, 1, 2018, 18, 0, 0)), "");
  const TrackCommand stop = user.Stop(Moment(10, 1, 2018, 18, 0, 1), "стоп"_cp.data());
  EXPECT_EQ(stop.kind, TrackCommand::Kind::Stop);
  EXPECT_EQ(user.Phase(), TrackPhase::Stopped);
}

// Reference: published calendar dates (the INDI TIME_UTC form).
TEST(TrackText, IsoUtcText) {
  EXPECT_EQ(IsoUtcText(2451545.0L), "2000-01-01T12:00:00");
  EXPECT_EQ(IsoUtcText(Moment(10, 1, 2018, 23, 59, 59) + 0.6L * kSecond), "2018-01-11T00:00:00");
  EXPECT_EQ(IsoUtcText(Moment(28, 2, 2024, 23, 59, 59)), "2024-02-28T23:59:59");
}

TEST(TrackClockTest, RehearsalShift) {
  const TrackClock clock = TrackClock::RehearseAt(2458129.25L, 2461394.0L);
  EXPECT_NEAR(static_cast<double>(clock.Read(2461394.0L)), 2458129.25, 1e-9);
  EXPECT_NEAR(static_cast<double>((clock.Read(2461394.0L + 10 * kSecond) - 2458129.25L) * 86400), 10, 1e-4);
  EXPECT_EQ(TrackClock{}.Read(2461394.5L), 2461394.5L);
}

}  // namespace
}  // namespace zen
