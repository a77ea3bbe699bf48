// zenivard-cli track against the INDI server with its telescope simulator: the device found, the mode, the
// commands sent and the status lines, and the abort at the end of the run. Then against a small fake server
// for what the simulator cannot do: a stalled server, a flood, a dropped link, NaN coordinates, a mount that
// stops following: each stops the mount within its bound, says why and exits 1; a pass run to its end exits 0.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>

#include "support/TestPaths.h"
#include "telescope/IndiServerFixture.h"

namespace zen {
namespace {

TEST(TrackCliServer, RehearsalOfAGeostationarySatellite) {
  test::IndiServer server;
  if (!server.Started()) GTEST_SKIP() << "no INDI server: " << server.Why();
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  const test::CliResult r = test::RunCli(
      {"track", test::DataFile("visual.tle"), "41105", "--server", "127.0.0.1:" + std::to_string(server.Port()),
       "--moment", "2018-01-10T18:00", "--duration", "4", "--data-folder", test::DataFile("")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 9u) << r.out;
  EXPECT_EQ(lines[0], "satellite 330 ELEKTRO-L 2");
  EXPECT_EQ(lines[1], "device Telescope Simulator");
  EXPECT_EQ(lines[2], "mode rates");
  EXPECT_EQ(lines[3], "pass 2018-01-10T18:00:00 2018-01-12T18:00:00 up");
  // The first command is the goto to the satellite, then a status line a second for five seconds (the slew
  // from the simulator's pole takes longer), then the abort at the end of the run.
  EXPECT_TRUE(
      std::regex_match(lines[4], std::regex(R"(^2018-01-10T18:00:0[01] goto ra 6\.63\d+ dec -7\.56\d+ .*)")))
      << lines[4];
  int status = 0;
  for (const std::string& line : lines)
    if (std::regex_match(line,
                         std::regex(R"(^2018-01-10T18:00:0\d телескоп: ELEKTRO-L 2: (наводится|ведёт), смещение \d+\.\d'$)")))
      ++status;
  EXPECT_GE(status, 4) << r.out;
  EXPECT_NE(r.out.find(" abort стоп: время вышло\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("stop: the time is up"), std::string::npos) << r.err;
}

// The faults of the link, each against the fake server. The bound is the wall time of the whole run from its
// start (connection about 0.5 s, the fault 1 s after the device's connection, then the watchdog's 3 s where it
// waits, and the abort's wait for the mount to stand still, at most 2.5 s). A NaN, a flood and a dropped link
// stop at the next cycle.
struct FaultCase {
  const char* mode;
  const char* reason;   // the status line's reason (the program's text)
  const char* english;  // the stderr line (stderr is in English)
  double boundSeconds;
  bool abortReceived;  // the server still hears the abort
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.mode; }

class TrackFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TrackFaultTest, StopsTheMountAndFails) {
  const FaultCase& c = GetParam();
  if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  test::FakeIndiServer server(c.mode, 1);
  ASSERT_TRUE(server.Started()) << server.Why();
  const auto begin = std::chrono::steady_clock::now();
  const test::CliResult r = test::RunCli(
      {"track", test::DataFile("visual.tle"), "41105", "--server", "127.0.0.1:" + std::to_string(server.Port()),
       "--moment", "2018-01-10T18:00", "--duration", "30", "--data-folder", test::DataFile("")});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find(c.english), std::string::npos) << r.err;
  EXPECT_NE(r.out.find(std::string(" abort ") + c.reason), std::string::npos) << r.out;
  EXPECT_LT(seconds, c.boundSeconds) << r.out;
  EXPECT_EQ(r.out.find("время вышло"), std::string::npos) << r.out;
  if (c.abortReceived) {
    EXPECT_NE(server.Received().find("TELESCOPE_ABORT_MOTION ABORT"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TrackFaultTest,
    ::testing::Values(FaultCase{"silent", "стоп: телескоп не сообщает координаты дольше 3 с",
                                "stop: no coordinates from the telescope for over 3 s", 9, true},
                      FaultCase{"flood", "стоп: сервер INDI шлёт слишком много сообщений, связь разорвана",
                                "stop: the INDI server sends too many messages, the link is dropped", 7, true},
                      FaultCase{"disconnect", "стоп: связь с телескопом потеряна",
                                "stop: the link to the telescope is lost", 5, false},
                      FaultCase{"nan", "стоп: телескоп сообщает неверные координаты",
                                "stop: the telescope reports coordinates that are not finite", 5, true},
                      FaultCase{"stuck", "стоп: телескоп отстал от цели на 10.0° (предел 2.0°) дольше 3 с",
                                "stop: the telescope is off its target by 10.0° (limit 2.0°) for over 3 s", 9, true}),
    [](const ::testing::TestParamInfo<FaultCase>& caseInfo) { return std::string(caseInfo.param.mode); });

// The ISS rehearsed at a moment against a well-behaved fake server, with further arguments.
class TrackFakeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(test::DataFile("EphemAll.jpl")))
      GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
    ASSERT_TRUE(server.Started()) << server.Why();
  }
  test::CliResult TrackIss(const std::string& moment, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"track", test::DataFile("visual.tle"), "25544", "--server",
                                     "127.0.0.1:" + std::to_string(server.Port()), "--moment", moment,
                                     "--data-folder", test::DataFile("")};
    args.insert(args.end(), more.begin(), more.end());
    return test::RunCli(args);
  }
  test::FakeIndiServer server{"good", 0};
};

// A pass run to its end (a rehearsal of the ISS's last seconds above 10°) is the success: exit 0.
TEST_F(TrackFakeServer, PassRunToItsEndSucceeds) {
  const test::CliResult r = TrackIss("2018-01-10T23:58:29");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(" abort стоп: пролёт окончен\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("телескоп: ISS (ZARYA): ведёт, смещение "), std::string::npos) << r.out;
}

// Before a rise the mount is parked at the rise point: a slew that ends standing still (ON_COORD_SET SLEW),
// tracking off, and the status says "ждёт восхода", never "ведёт".
TEST_F(TrackFakeServer, WaitsForTheRiseParked) {
  const test::CliResult r = TrackIss("2018-01-10T23:52:00", {"--duration", "5"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(" park ra "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("телескоп: ISS (ZARYA): ждёт восхода, смещение 0."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ведёт"), std::string::npos) << r.out;
  const std::string received = server.Received();
  EXPECT_NE(received.find("ON_COORD_SET SLEW"), std::string::npos) << received;
  EXPECT_EQ(received.find("TELESCOPE_TRACK_STATE TRACK_ON"), std::string::npos) << received;
}

}  // namespace
}  // namespace zen
