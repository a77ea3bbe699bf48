// zenivard-cli track: the dry run's commands for a geostationary and a low satellite, the refusals, bad input,
// and a server that is not there.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string& Tle() {
  static const std::string path = test::DataFile("visual.tle");
  return path;
}

bool HaveEphemeris() { return test::FileReadable(test::DataFile("EphemAll.jpl")); }

// Reference: zenivard-cli look (the pass search's look, refraction off) for the moment the goto aims at: the
// same azimuth and elevation to the dry run's 0.001 degree.
TEST(TrackCli, DryRunOfAGeostationarySatellite) {
  if (!HaveEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  const test::CliResult r = RunCli({"track", Tle(), "41105", "--moment", "2018-01-10T18:00", "--duration", "5",
                                    "--dry-run", "--data-folder", test::DataFile("")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 11u) << r.out;
  EXPECT_EQ(lines[0], "satellite 330 ELEKTRO-L 2");
  EXPECT_EQ(lines[1], "GEOGRAPHIC_COORD lat 55.699306 long 36.757528 elev 198.0");
  EXPECT_EQ(lines[2], "TIME_UTC 2018-01-10T18:00:00");
  EXPECT_EQ(lines[3], "pass 2018-01-10T18:00:00 2018-01-12T18:00:00 up");
  const std::regex gotoLine(
      R"(^2018-01-10T18:00:00 goto ra (\d+\.\d{6}) dec ([-+]\d+\.\d{5}) at 2018-01-10T18:00:01 )"
      R"(el (\S+) az (\S+) then rates ra (\S+) dec (\S+)$)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[4], m, gotoLine)) << lines[4];
  const test::CliResult look = RunCli(
      {"look", Tle(), "41105", "2018-01-10T18:00:01", "--refraction", "off", "--data-folder", test::DataFile("")});
  ASSERT_EQ(look.status, 0) << look.err;
  std::smatch az, el;
  ASSERT_TRUE(std::regex_search(look.out, az, std::regex(R"(azimuth (\S+))")));
  ASSERT_TRUE(std::regex_search(look.out, el, std::regex(R"(elevation (\S+))")));
  EXPECT_NEAR(std::stod(m[4].str()), std::stod(az[1].str()), 0.0006) << look.out << lines[4];
  EXPECT_NEAR(std::stod(m[3].str()), std::stod(el[1].str()), 0.0006) << look.out << lines[4];
  // A geostationary satellite holds the right-ascension axis still: rates near 0"/s.
  EXPECT_LT(std::fabs(std::stod(m[5].str())), 0.1);
  for (int k = 5; k <= 9; ++k) {
    EXPECT_EQ(lines[k].substr(0, 20), "2018-01-10T18:00:0" + std::to_string(k - 4) + " ") << lines[k];
    EXPECT_NE(lines[k].find(" rates ra "), std::string::npos) << lines[k];
  }
  EXPECT_EQ(lines[10], "2018-01-10T18:00:05 abort end of the run");
}

// The low pass from before its rise: one goto to the rise (with the pass search's rise moment), then rates each
// second, all above the limit, and the abort at the pass's end.
TEST(TrackCli, DryRunOfAWholeLowPass) {
  if (!HaveEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  const test::CliResult r = RunCli({"track", Tle(), "25544", "--moment", "2018-01-10T23:50", "--duration", "900",
                                    "--dry-run", "--data-folder", test::DataFile("")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 300u);
  EXPECT_EQ(lines[3], "pass 2018-01-10T23:53:03 2018-01-10T23:58:36 rise");
  // Parked before the rise: the rise point's hour angle and declination, so that a mount standing still on its
  // axes meets the satellite there. Its right ascension is the rise's (7.165189 h, the place of the rise) less
  // the sidereal turn from 23:50:00 to the rise (1.00273790935 sidereal seconds a second; the rise's fraction of
  // a second is not printed, hence the tolerance of 1.5 sidereal seconds).
  std::smatch park;
  ASSERT_TRUE(std::regex_match(lines[4], park,
                               std::regex(R"(^2018-01-10T23:50:00 park ra (\d+\.\d{6}) dec -17\.5\d+ )"
                                          R"(rise 2018-01-10T23:53:03 el 10\.000 az \S+$)")))
      << lines[4];
  EXPECT_NEAR(7.165189 - std::stod(park[1].str()), 183.0 * 1.00273790935 / 3600, 1.5 / 3600) << lines[4];
  const std::regex rates(R"(^\S+ rates ra \S+ dec \S+ aim ra \S+ dec \S+ el (\S+) az \S+$)");
  int rateLines = 0;
  for (std::size_t k = 5; k + 1 < lines.size(); ++k) {
    std::smatch m;
    if (std::regex_match(lines[k], m, rates)) {
      ++rateLines;
      EXPECT_GE(std::stod(m[1].str()), 10.0) << lines[k];
    }
  }
  EXPECT_GT(rateLines, 300);
  EXPECT_NE(lines.back().find(" abort стоп: пролёт окончен"), std::string::npos) << lines.back();
  EXPECT_NE(r.err.find("stop: the pass is over"), std::string::npos);
}

// Refusals in the dry run: on stderr and as the abort line.
TEST(TrackCli, RefusalsAreSaid) {
  if (!HaveEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  const test::CliResult shadow = RunCli({"track", Tle(), "ERBS", "--moment", "2018-01-10T16:03:30", "--lit-only",
                                         "--dry-run", "--data-folder", test::DataFile("")});
  // A refusal is no success: exit 1.
  EXPECT_EQ(shadow.status, 1) << shadow.err;
  EXPECT_NE(Lines(shadow.out).back().find(" abort стоп: спутник вошёл в тень Земли"), std::string::npos);
  EXPECT_NE(shadow.err.find("stop: the satellite entered the Earth's shadow"), std::string::npos);
  const test::CliResult sun = RunCli({"track", Tle(), "41105", "--moment", "2018-01-10T18:00", "--sun-distance",
                                      "170", "--dry-run", "--data-folder", test::DataFile("")});
  EXPECT_EQ(sun.status, 1) << sun.err;
  EXPECT_NE(Lines(sun.out).back().find(" abort отказ: до Солнца "), std::string::npos) << sun.out;
  EXPECT_NE(sun.err.find("refused: Sun distance "), std::string::npos);
  const test::CliResult never = RunCli({"track", Tle(), "41105", "--moment", "2018-01-10T18:00", "--min-elevation",
                                        "60", "--dry-run", "--data-folder", test::DataFile("")});
  EXPECT_EQ(never.status, 1);
  EXPECT_NE(never.err.find("no pass above the minimum elevation"), std::string::npos) << never.err;
  // Without the planetary ephemeris no place can be checked against the Sun: nothing is commanded.
  test::TempDir empty;
  const test::CliResult blind = RunCli(
      {"track", Tle(), "41105", "--moment", "2018-01-10T18:00", "--dry-run", "--data-folder", empty.Path()});
  EXPECT_EQ(blind.out.find(" goto "), std::string::npos) << blind.out;
  EXPECT_NE(blind.err.find("refused: the Sun's place is unknown"), std::string::npos) << blind.err;
}

TEST(TrackCli, BadInputAndNoServer) {
  test::TempDir dir;
  dir.Write("none.tle", "JUST A NAME\n");
  const test::CliResult none = RunCli({"track", dir.Path() + "/none.tle", "1", "--dry-run"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no element sets"), std::string::npos) << none.err;
  for (const auto& args : std::vector<std::vector<std::string>>{{"--sun-distance", "200"},
                                                                {"--min-elevation", "-1"},
                                                                {"--min-elevation", "90"},
                                                                {"--duration", "0"},
                                                                {"--max-offset", "0"},
                                                                {"--max-offset", "nan"},
                                                                {"--server", "localhost:99999"},
                                                                {"--server", ":7624"},
                                                                {"--moment", "yesterday"}}) {
    std::vector<std::string> call = {"track", Tle(), "25544", "--dry-run"};
    call.insert(call.end(), args.begin(), args.end());
    const test::CliResult r = RunCli(call);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
    EXPECT_EQ(r.out.find(" goto "), std::string::npos);
    EXPECT_NE(r.err, "");
  }
  // Port 1 of the loopback: nobody listens there.
  const test::CliResult off = RunCli({"track", Tle(), "25544", "--server", "127.0.0.1:1", "--duration", "2"});
  EXPECT_EQ(off.status, 1);
  EXPECT_NE(off.err.find("no link to the INDI server 127.0.0.1:1"), std::string::npos) << off.err;
}

}  // namespace
}  // namespace zen
