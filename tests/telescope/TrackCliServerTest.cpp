// zenivard-cli track against the INDI server with its telescope simulator: the device found, the mode, the
// commands sent and the status lines, and the abort at the end of the run.
#include <gtest/gtest.h>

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
                         std::regex(R"(^2018-01-10T18:00:0\d телескоп: (наводится|ведёт), смещение \d+\.\d'$)")))
      ++status;
  EXPECT_GE(status, 4) << r.out;
  EXPECT_NE(r.out.find(" abort стоп: время вышло\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("стоп: время вышло"), std::string::npos);
}

}  // namespace
}  // namespace zen
