// zenivard-cli passes: the same text as the results window's computation, the appending save, the diagram, and
// the bad-input contract.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reports/SiteEphemeris.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::RunCli;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PassCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
  }
  std::string tle = test::DataFile("visual.tle");
  // No planetary ephemeris: every line night and lit, the same for the core computation below.
  std::vector<std::string> base = {"passes", tle, "25544", "--start", "2458139.39808844", "--days", "1",
                                   "--data-folder", "/nonexistent"};
};

TEST_F(PassCli, PrintsTheResultsWindowText) {
  auto args = base;
  args.push_back("--visibility");
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;

  // The dialog's defaults: ISS above 14.1 rev/day gets 15 s, 10 degrees, night only.
  EphemerisRequest request;
  ObservedObject observed;
  PrepareRequestForMode(request, observed, 'P', DefaultSite());
  TElementSet iss = test::IssSet();
  iss.DesignatorCode = 9806701;
  iss.CatalogueNumber = 25544;
  // A two-line set: SGP4/SDP4 by default, as the command takes it.
  iss.Bstar = 0.3855e-4L;
  iss.Sgp4Elements = true;
  EXPECT_EQ(StepValue(ActivateRequest(request, iss, iss.Epoch, 'P')), 15);
  request.visibility = true;
  request.finish = request.start + 1;
  request.step = 15.0L / 86400;
  request.limit = 10;
  EphemerisResults results;
  ComputeSiteEphemeris(MakePassLook(nullptr, request, true, 'S'), request, results);
  std::string expected;
  for (const auto& l : results.lines) expected += Cp1251ToUtf8(l) + "\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_NE(r.out.find(" прохождение  1   продолжительность  "), std::string::npos);
}

TEST_F(PassCli, SaveAppendsTheSameLinesInWindows1251) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/iss.txt";
  auto args = base;
  args.insert(args.end(), {"--save", path});
  const auto first = RunCli(args);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string once = ReadBytes(path);
  std::string expected;
  std::istringstream lines(first.out);
  for (std::string l; std::getline(lines, l);) expected += Utf8ToCp1251(l) + "\r\n";
  EXPECT_EQ(once, expected);
  ASSERT_EQ(RunCli(args).status, 0);
  EXPECT_EQ(ReadBytes(path), once + once);
}

TEST_F(PassCli, DiagramIsAPicture) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/d.png";
  auto args = base;
  args.insert(args.end(), {"--diagram", path, "--diagram-size", "400x300"});
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(path).substr(1, 3), "PNG");
}

TEST_F(PassCli, BadInputIsOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--step", "0"}, {"--step", "-5"}, {"--finish", "2458139.0"}, {"--diagram-size", "big"}, {"--days", "x"}};
  for (const auto& extra : cases) {
    auto args = base;
    if (extra[0] == "--finish") args.resize(5);  // without --days
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << extra[0] << ' ' << extra[1];
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(RunCli({"passes", tle, "no such satellite", "--start", "now"}).status, 2);
  EXPECT_EQ(RunCli({"passes", tle, "25544"}).status, 2);  // no --start
}

}  // namespace
}  // namespace zen
