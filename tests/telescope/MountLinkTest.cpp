// The mount link and the tracker against a real INDI server with its telescope simulator: devices, site and
// time, a geostationary and a low satellite followed over short rehearsals, and the refusals and the link drop
// each stopping the mount. Skipped, with the reason, only where indiserver cannot start.
#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ephemeris/SatelliteTrack.h"
#include "ephemeris/TrackingLooks.h"
#include "orbits/ElementReaders.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "telescope/IndiServerFixture.h"
#include "telescope/SatelliteTracker.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"

namespace zen {
namespace {

constexpr long double kSecond = 1.0L / 86400;
constexpr int kIss = 25544;
constexpr int kElektroL2 = 41105;  // geostationary
const char* const kSimulator = "Telescope Simulator";

long double Moment(int day, int month, int year, int h, int m, int s) {
  return CalendarToJD(day, month, year) + (h * 3600 + m * 60 + s) * kSecond;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class MountLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Started()) GTEST_SKIP() << "no INDI server: " << server.Why();
    elements = std::make_unique<ElementListState>();
    ReadTwoLineFile(*elements, test::DataFile("visual.tle"));
    ephemeris.dataFolders = {test::DataFile("")};
    if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
    ASSERT_EQ(link.Connect("127.0.0.1", server.Port()), "");
    ASSERT_EQ(link.Choose(""), "");
  }

  PassLook Look(int catalogueNumber) { return test::TrackingLook(*elements, ephemeris, catalogueNumber); }

  // Gives the simulator the site and a rehearsal's time before a sync, as the tracker's start will.
  void SyncClock(const TSite& site, long double moment) {
    ASSERT_EQ(link.SendSite(site), "");
    ASSERT_EQ(link.SendTime(moment), "");
    for (int k = 0; k < 30 && link.State().utc != IsoUtcText(moment); ++k) Sleep(0.1);
  }

  // Ticks once a second (on the steady clock) until done(status) or `seconds` have passed; returns the last
  // status.
  template <typename Done>
  TrackStatus TickUntil(SatelliteTracker& tracker, double seconds, Done done) {
    const auto begin = std::chrono::steady_clock::now();
    TrackStatus status;
    for (int k = 0; k <= seconds; ++k) {
      std::this_thread::sleep_until(begin + std::chrono::duration<double>(k));
      status = tracker.Tick(ClockMoment());
      if (done(status)) break;
    }
    return status;
  }

  test::IndiServer server;
  MountLink link;
  std::unique_ptr<ElementListState> elements;
  EphemerisState ephemeris;
};

// A rehearsal's site for a mount that reckons its sky from its own clock: the longitude turned by the sidereal
// time between the rehearsal and the clock (ERFA's IAU 1982 GMST as the reference for the turn), so that the
// mount's local sidereal time now is the site's at the rehearsal. Outside a rehearsal the site is sent as it is.
TEST(MountSite, RehearsalTurnsTheLongitudeBySiderealTime) {
  const TSite site = DefaultSite();
  const long double now = 2461407.5L;  // 2027-01-01 0h UTC
  EXPECT_EQ(MountSite(site, now, now).Longitude, site.Longitude);
  for (const long double rehearsal : {2458129.4L, 2458129.9L, 2461407.25L, 2461408.1L}) {
    const TSite sent = MountSite(site, rehearsal, now);
    EXPECT_EQ(sent.Latitude, site.Latitude);
    EXPECT_GE(sent.Longitude, 0);
    EXPECT_LT(sent.Longitude, 360);
    const double localNow = eraGmst82(2400000.5, static_cast<double>(now - 2400000.5L)) * 180 / M_PI +
                            static_cast<double>(sent.Longitude);
    const double localThen = eraGmst82(2400000.5, static_cast<double>(rehearsal - 2400000.5L)) * 180 / M_PI +
                             static_cast<double>(site.Longitude);
    double apart = std::fmod(std::fabs(localNow - localThen), 360.0);
    apart = std::min(apart, 360 - apart);
    EXPECT_LT(apart, 1e-6) << static_cast<double>(rehearsal);
  }
}

TEST_F(MountLinkTest, DevicesSiteAndTime) {
  const std::vector<std::string> devices = link.TelescopeDevices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0], kSimulator);
  EXPECT_EQ(link.Device(), kSimulator);
  MountState state = link.State();
  EXPECT_TRUE(state.serverUp);
  EXPECT_TRUE(state.deviceUp);
  EXPECT_TRUE(state.reading.valid);
  EXPECT_TRUE(state.customRates);  // the simulator offers TELESCOPE_TRACK_RATE and TRACK_CUSTOM

  const TSite site = DefaultSite();
  const long double t = Moment(10, 1, 2018, 18, 0, 0);
  ASSERT_EQ(link.SendSite(site), "");
  ASSERT_EQ(link.SendTime(t), "");
  for (int k = 0; k < 30; ++k) {
    state = link.State();
    if (state.utc == "2018-01-10T18:00:00" && std::fabs(state.latitude - 55.699306) < 1e-5) break;
    Sleep(0.1);
  }
  EXPECT_EQ(state.utc, "2018-01-10T18:00:00");
  EXPECT_NEAR(state.latitude, static_cast<double>(site.Latitude), 1e-6);
  EXPECT_NEAR(state.longitude, static_cast<double>(site.Longitude), 1e-6);
  EXPECT_NEAR(state.elevation, static_cast<double>(site.Height), 1e-6);

  // Names the server does not have, and a port nobody listens on, are said.
  EXPECT_EQ(Cp1251ToUtf8(link.Choose("No Such Mount", 1)), "на сервере нет телескопа No Such Mount");
  MountLink other;
  EXPECT_NE(other.Connect("127.0.0.1", 1, 1), "");
  EXPECT_FALSE(other.ServerUp());
  EXPECT_NE(other.Goto(1, 1), "");
}

// The simulator's coordinates follow the predictions: after the slew from its start at the pole (the
// simulator's goto runs at about 6 degrees a second), or from a degree off, and three cycles within the tolerance,
// the offset from the satellite stays within it: 1' plus what the satellite moves in the simulator's 250 ms
// polling and the tick's timing (0.3 s), and for gotos the half cycle a goto leads by.
struct FollowCase {
  const char* name;
  int satellite;
  long double moment;  // the rehearsal
  bool rates;
  int followSeconds;  // checked after the mount first comes within the tolerance
  bool syncFirst;     // the simulator synced near the satellite first, to spare the suite the long slew
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class FollowTest : public MountLinkTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, MountFollowsThePredictions) {
  const FollowCase& c = GetParam();
  const PassLook look = Look(c.satellite);
  if (c.syncFirst) {
    // The rehearsal's site and time first: the tracker sends them too, and a sync made on the simulator's own
    // clock would be moved by the hours between it and the rehearsal (in right ascension) when they arrive.
    SyncClock(look.site, c.moment);
    // A degree off the place where the tracking begins, so that the tracker still has to close in.
    const MountTarget start = MountTargetAt(look, std::max(c.moment, FindTrackWindow(look, c.moment, {}).start));
    const std::string device = "'Telescope Simulator.";
    const std::string prefix = "indi_setprop -p " + std::to_string(server.Port()) + " ";
    ASSERT_EQ(std::system((prefix + device + "ON_COORD_SET.SYNC=On'").c_str()), 0);
    ASSERT_EQ(std::system((prefix + device + "EQUATORIAL_EOD_COORD.RA;DEC=" + std::to_string(double(start.ra)) +
                           ";" + std::to_string(double(start.dec + 1)) + "'")
                              .c_str()),
              0);
    Sleep(0.5);
  }
  const long double now = ClockMoment();
  SatelliteTracker tracker(link, look, TrackLimits{}, TrackClock::RehearseAt(c.moment, now), c.rates);
  ASSERT_EQ(tracker.Start(now), "");
  EXPECT_EQ(tracker.Controller().CustomRates(), c.rates);
  // The satellite's motion in one second at the rehearsal's start, arcminutes.
  const long double speed =
      AngularOffset(tracker.Controller().PlaceAt(c.moment).ra, tracker.Controller().PlaceAt(c.moment).dec,
                    tracker.Controller().PlaceAt(c.moment + kSecond).ra,
                    tracker.Controller().PlaceAt(c.moment + kSecond).dec) *
      60;
  const double tolerance = static_cast<double>(1 + speed * (0.3L + (c.rates ? 0 : kGotoLead)));
  // Settled: three cycles in a row within the tolerance (the first rates may still find the sense of the
  // simulator's declination axis, which is reversed west of the pier).
  int within = 0;
  const TrackStatus reached = TickUntil(tracker, 45, [&](const TrackStatus& s) {
    const bool in = s.phase == TrackPhase::Tracking && s.offsetArcmin >= 0 && s.offsetArcmin < tolerance;
    within = in ? within + 1 : 0;
    return within >= 3;
  });
  ASSERT_EQ(reached.phase, TrackPhase::Tracking) << Cp1251ToUtf8(reached.Line());
  ASSERT_LT(reached.offsetArcmin, tolerance) << Cp1251ToUtf8(reached.Line());
  double worst = 0;
  int checked = 0;
  TickUntil(tracker, c.followSeconds, [&](const TrackStatus& s) {
    EXPECT_EQ(s.phase, TrackPhase::Tracking) << Cp1251ToUtf8(s.Line());
    // The mount's own report, against the prediction for the rehearsal clock's moment.
    const MountState state = link.State();
    const MountTarget place = tracker.Controller().PlaceAt(tracker.Clock().Read(ClockMoment()));
    const double offset =
        static_cast<double>(AngularOffset(state.reading.ra, state.reading.dec, place.ra, place.dec) * 60);
    worst = std::max(worst, offset);
    ++checked;
    return false;
  });
  EXPECT_GE(checked, c.followSeconds);
  EXPECT_LT(worst, tolerance) << c.name;
  bool sentRates = false;
  for (const std::string& line : tracker.Sent())
    sentRates = sentRates || line.find(" rates ") != std::string::npos;
  EXPECT_EQ(sentRates, c.rates);
  // The user's stop aborts: the simulator stops tracking.
  tracker.Stop(ClockMoment(), std::string("стоп: остановлено пользователем"_cp));
  Sleep(1);
  EXPECT_FALSE(link.State().tracking);
  EXPECT_EQ(tracker.Controller().Phase(), TrackPhase::Stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Rehearsals, FollowTest,
    ::testing::Values(FollowCase{"Geostationary", kElektroL2, Moment(10, 1, 2018, 18, 0, 0), true, 5, false},
                      // From 8 s before the rise: the goto to the rise, the wait, then the pass.
                      FollowCase{"LowWithRates", kIss, Moment(10, 1, 2018, 23, 53, 3), true, 8, true},
                      FollowCase{"LowWithGotos", kIss, Moment(10, 1, 2018, 23, 54, 0), false, 8, true}),
    [](const ::testing::TestParamInfo<FollowCase>& caseInfo) { return caseInfo.param.name; });

// A refusal during the tracking stops the mount: it aborts at once (here during the first slew), stops tracking
// and holds its declination.
struct RefusalCase {
  const char* name;
  TrackLimits limits;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public MountLinkTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, StopsTheMount) {
  const RefusalCase& c = GetParam();
  const long double now = ClockMoment();
  SatelliteTracker tracker(link, Look(kElektroL2), TrackLimits{},
                           TrackClock::RehearseAt(Moment(10, 1, 2018, 18, 0, 0), now));
  ASSERT_EQ(tracker.Start(now), "");
  TickUntil(tracker, 3, [](const TrackStatus&) { return false; });
  ASSERT_TRUE(link.State().reading.slewing);
  tracker.Controller().SetLimits(c.limits);
  const TrackStatus stopped = tracker.Tick(ClockMoment());
  EXPECT_EQ(stopped.phase, TrackPhase::Stopped);
  EXPECT_EQ(Cp1251ToUtf8(stopped.message).rfind(c.reason, 0), 0u) << Cp1251ToUtf8(stopped.message);
  EXPECT_NE(Cp1251ToUtf8(stopped.Line()).find(c.reason), std::string::npos);
  Sleep(1);
  const MountState a = link.State();
  Sleep(1);
  const MountState b = link.State();
  EXPECT_FALSE(b.reading.slewing);
  EXPECT_FALSE(b.tracking);
  EXPECT_NEAR(a.reading.dec, b.reading.dec, 1e-4);  // 0.4": the simulator's axes jitter by 0.005"
  const std::size_t sent = tracker.Sent().size();
  tracker.Tick(ClockMoment());
  EXPECT_EQ(tracker.Sent().size(), sent);  // nothing more is commanded
}

TrackLimits High() {
  TrackLimits l;
  l.minElevation = 45;
  return l;
}
TrackLimits Sun() {
  TrackLimits l;
  l.sunDistance = 179;
  return l;
}

INSTANTIATE_TEST_SUITE_P(Limits, RefusalTest,
                         ::testing::Values(RefusalCase{"BelowMinimumElevation", High(), "отказ: высота"},
                                           RefusalCase{"NearTheSun", Sun(), "отказ: до Солнца"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& caseInfo) { return caseInfo.param.name; });

// A satellite below the horizon for the whole search: nothing is sent but the abort.
TEST_F(MountLinkTest, BelowTheHorizonIsNeverCommanded) {
  TrackLimits limits;
  limits.minElevation = 80;
  const long double now = ClockMoment();
  SatelliteTracker tracker(link, Look(kElektroL2), limits,
                           TrackClock::RehearseAt(Moment(10, 1, 2018, 18, 0, 0), now));
  EXPECT_EQ(Cp1251ToUtf8(tracker.Start(now)), "нет пролёта выше минимальной высоты в ближайшие сутки");
  EXPECT_EQ(tracker.Controller().Phase(), TrackPhase::Stopped);
  EXPECT_TRUE(tracker.Sent().empty());
  Sleep(0.5);
  EXPECT_FALSE(link.State().reading.slewing);
}

// A run before a rise after an earlier run left the mount on custom rates (the rates of an ISS pass, tracking
// on): the new run puts the sidereal rates back, parks the mount at the rise point with tracking off, says
// "ждёт восхода", and the mount stays there: its offset from the park place holds still (the simulator ends a
// slew within about 7' of its target, hence the bound of 10'), where the rates left over moved it about 12' a
// second. The simulator is synced a degree off the park place first, to
// spare the suite its slew from the pole.
TEST_F(MountLinkTest, WaitsForTheRiseParkedWithTheOldRatesCleared) {
  const std::string prefix = "indi_setprop -p " + std::to_string(server.Port()) + " 'Telescope Simulator.";
  ASSERT_EQ(std::system((prefix + "TELESCOPE_TRACK_MODE.TRACK_CUSTOM=On'").c_str()), 0);
  ASSERT_EQ(std::system((prefix + "TELESCOPE_TRACK_STATE.TRACK_ON=On'").c_str()), 0);
  ASSERT_EQ(std::system((prefix + "TELESCOPE_TRACK_RATE.TRACK_RATE_RA;TRACK_RATE_DE=-720.40;-128.02'").c_str()), 0);
  const PassLook look = Look(kIss);
  const long double rehearsal = Moment(10, 1, 2018, 23, 52, 45);  // the rise at 23:53:11
  TrackController probe(look, TrackLimits{}, true);
  ASSERT_EQ(probe.Start(rehearsal), "");
  const MountTarget park = probe.ParkPlaceAt(rehearsal);
  SyncClock(look.site, rehearsal);
  ASSERT_EQ(std::system((prefix + "ON_COORD_SET.SYNC=On'").c_str()), 0);
  ASSERT_EQ(std::system((prefix + "EQUATORIAL_EOD_COORD.RA;DEC=" + std::to_string(double(park.ra)) + ";" +
                         std::to_string(double(park.dec + 1)) + "'")
                            .c_str()),
            0);
  Sleep(0.5);
  const long double now = ClockMoment();
  SatelliteTracker tracker(link, look, TrackLimits{}, TrackClock::RehearseAt(rehearsal, now));
  ASSERT_EQ(tracker.Start(now), "");
  ASSERT_EQ(tracker.Controller().Phase(), TrackPhase::Waiting);
  const TrackStatus waiting = TickUntil(tracker, 15, [](const TrackStatus& s) {
    return Cp1251ToUtf8(s.mountState) == "ждёт восхода" && s.offsetArcmin >= 0 && s.offsetArcmin < 10;
  });
  ASSERT_EQ(Cp1251ToUtf8(waiting.mountState), "ждёт восхода") << Cp1251ToUtf8(waiting.Line());
  ASSERT_LT(waiting.offsetArcmin, 10) << Cp1251ToUtf8(waiting.Line());
  // Three seconds more: it stands still on its axes, tracking off, as the park place moves with the sky.
  const TrackStatus later = TickUntil(tracker, 3, [](const TrackStatus&) { return false; });
  EXPECT_EQ(later.phase, TrackPhase::Waiting);
  EXPECT_EQ(Cp1251ToUtf8(later.mountState), "ждёт восхода");
  EXPECT_NEAR(static_cast<double>(later.offsetArcmin), static_cast<double>(waiting.offsetArcmin), 1)
      << Cp1251ToUtf8(later.Line());
  EXPECT_FALSE(link.State().tracking);
  // The driver holds the sidereal rates again.
  const std::string get = "indi_getprop -1 -p " + std::to_string(server.Port()) +
                          " 'Telescope Simulator.TELESCOPE_TRACK_RATE.TRACK_RATE_RA' 2>/dev/null";
  FILE* pipe = popen(get.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[128] = {0};
  const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(read);
  EXPECT_NEAR(std::atof(buffer), static_cast<double>(kSiderealRate), 0.01) << buffer;
  tracker.Stop(ClockMoment(), std::string("стоп: остановлено пользователем"_cp));
}

// The link gone, either the server (killed) or the server's link to the mount (another client disconnects the
// device): the tracker stops with the reason and commands nothing more.
class LinkDropTest : public MountLinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkDropTest, Stops) {
  const bool killServer = GetParam();
  const long double now = ClockMoment();
  SatelliteTracker tracker(link, Look(kElektroL2), TrackLimits{},
                           TrackClock::RehearseAt(Moment(10, 1, 2018, 18, 0, 0), now));
  ASSERT_EQ(tracker.Start(now), "");
  TickUntil(tracker, 2, [](const TrackStatus&) { return false; });
  if (killServer) {
    server.Kill();
  } else {
    const std::string command =
        "indi_setprop -p " + std::to_string(server.Port()) + " 'Telescope Simulator.CONNECTION.DISCONNECT=On'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  for (int k = 0; k < 20 && (link.State().serverUp && link.State().deviceUp); ++k) Sleep(0.1);
  const TrackStatus status = tracker.Tick(ClockMoment());
  EXPECT_EQ(status.phase, TrackPhase::Stopped);
  EXPECT_EQ(Cp1251ToUtf8(status.message), "стоп: связь с телескопом потеряна");
  EXPECT_EQ(Cp1251ToUtf8(status.mountState), "нет связи");
  const std::size_t sent = tracker.Sent().size();
  tracker.Tick(ClockMoment());
  EXPECT_EQ(tracker.Sent().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkDropTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& caseInfo) {
  return std::string(caseInfo.param ? "ServerKilled" : "DeviceDisconnected");
});

}  // namespace
}  // namespace zen
