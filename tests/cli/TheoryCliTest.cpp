// --theory on the commands that propagate, and compare-theories: SGP4 pass moments and designations against
// python3-sgp4 (a frozen table of tests/cli/sgp4_pass_reference.py), the default left as it was, bad input refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "cli/Sgp4PassReference.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

using test::RunCli;

class TheoryCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
  }
  std::string tle = test::DataFile("visual.tle");
};

// A report line "2018 01 20  23 44 49.164 ..." read as its UTC JD and the rest of the line.
struct ReportLine {
  double jd = 0;
  std::string rest;
};
std::vector<ReportLine> DatedLines(const std::string& text) {
  std::vector<ReportLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int year, month, day, hours, minutes;
    double seconds;
    if (!(fields >> year >> month >> day >> hours >> minutes >> seconds) || year < 1900) continue;
    ReportLine r;
    r.jd = static_cast<double>(CalendarToJD(day, month, year)) + (hours * 3600 + minutes * 60 + seconds) / 86400;
    std::getline(fields, r.rest);
    lines.push_back(r);
  }
  return lines;
}

char EventKind(const std::string& rest) {
  if (rest.find("восход") != std::string::npos) return 'R';
  if (rest.find("заход") != std::string::npos) return 'S';
  if (rest.find("кульминация") != std::string::npos) return 'C';
  return ' ';
}

// The largest time difference (s) between the reference events and the report's events of the same kind.
double WorstEventDifference(const std::vector<ReportLine>& lines, char kind) {
  double worst = 0;
  for (const Sgp4PassEvent& e : kGpsPassEvents) {
    if (e.kind != kind) continue;
    double nearest = 1e9;
    for (const ReportLine& l : lines)
      if (EventKind(l.rest) == kind) nearest = std::min(nearest, std::fabs(l.jd - e.jd) * 86400);
    worst = std::max(worst, nearest);
  }
  return worst;
}

// GPS BIIR-2 over the built-in site for two days, refraction off so that the rise and set are at 10 degrees of
// geometric elevation as the reference computes them. The report prints milliseconds; rise and set agree to 5 ms
// (the two differ only by rounding and the root search), the flat culmination to 50 ms. The program's own theory is
// seconds away: the choice did reach the pass search.
TEST_F(TheoryCli, Sgp4PassMomentsOfAGpsSatelliteMatchPython3Sgp4) {
  std::vector<std::string> args = {"passes", tle, "24876", "--start", "2458139.4", "--days", "2", "--visibility",
                                   "--refraction", "off", "--data-folder", "/nonexistent", "--include-day"};
  auto sgp4Args = args;
  sgp4Args.insert(sgp4Args.end(), {"--theory", "sgp4"});
  const auto sgp4 = RunCli(sgp4Args);
  ASSERT_EQ(sgp4.status, 0) << sgp4.err;
  const auto lines = DatedLines(sgp4.out);
  int events = 0;
  for (const ReportLine& l : lines) events += EventKind(l.rest) != ' ';
  EXPECT_EQ(events, static_cast<int>(std::size(kGpsPassEvents)));
  EXPECT_LT(WorstEventDifference(lines, 'R'), 0.005);
  EXPECT_LT(WorstEventDifference(lines, 'S'), 0.005);
  EXPECT_LT(WorstEventDifference(lines, 'C'), 0.05);

  // SGP4/SDP4 is the default for two-line sets; the program's theory, chosen, is seconds away.
  EXPECT_EQ(RunCli(args).out, sgp4.out);
  auto namedArgs = args;
  namedArgs.insert(namedArgs.end(), {"--theory", "fixed-centres"});
  const auto fixed = RunCli(namedArgs);
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_GT(WorstEventDifference(DatedLines(fixed.out), 'R'), 1.0);
}

// Molniya and geostationary sets get a designation table (high orbits): its azimuth, elevation (refraction off) and
// range at the reference's moments, to the table's last digit (1e-4 degree, 1e-3 km) with its rounding.
TEST_F(TheoryCli, Sgp4DesignationsOfMolniyaAndGeostationarySetsMatchPython3Sgp4) {
  for (const int number : {8195, 27509}) {
    const auto r = RunCli({"passes", tle, std::to_string(number), "--start", "2458139.5", "--days", "0.1",
                           "--refraction", "off", "--data-folder", "/nonexistent", "--theory", "sgp4",
                           "--include-day"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = DatedLines(r.out);
    int compared = 0;
    for (const Sgp4LookRow& row : kHighOrbitLooks) {
      if (row.number != number) continue;
      for (const ReportLine& l : lines) {
        if (std::fabs(l.jd - row.jd) * 86400 > 0.01) continue;
        std::istringstream fields(l.rest);
        double azimuth, elevation, range;
        ASSERT_TRUE(fields >> azimuth >> elevation >> range) << l.rest;
        EXPECT_NEAR(azimuth, row.azimuth, 1.5e-4) << number;
        EXPECT_NEAR(elevation, row.elevation, 1.5e-4) << number;
        EXPECT_NEAR(range, row.range, 1.5e-3) << number;
        ++compared;
        break;
      }
    }
    EXPECT_EQ(compared, 4) << number;
  }
}

// compare-theories: one line per step; the geostationary set is kilometres apart (the program's theory has no
// lunar and solar terms), the ISS far less; a state-vector set and bad values are refused.
TEST_F(TheoryCli, CompareTheoriesPrintsTheDistanceAtSteps) {
  const auto geo = RunCli({"compare-theories", tle, "27509", "--start", "2018-01-21", "--days", "1", "--step", "7200"});
  ASSERT_EQ(geo.status, 0) << geo.err;
  // Each line: the moment as a JD, then as date and time, then the numbers.
  std::vector<ReportLine> lines;
  {
    std::istringstream in(geo.out);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      ReportLine r;
      std::string date[6];
      if (!(fields >> r.jd) || r.jd < 2400000) continue;
      for (std::string& d : date) fields >> d;
      const auto dated = DatedLines(line.substr(line.find("  ") + 2));
      ASSERT_EQ(dated.size(), 1u) << line;
      EXPECT_NEAR(dated[0].jd, r.jd, 1e-8) << line;
      std::getline(fields, r.rest);
      lines.push_back(r);
    }
  }
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_NEAR(lines[1].jd - lines[0].jd, 7200.0 / 86400, 1e-8);  // the JD printed to 8 decimals
  double largest = 0;
  for (const ReportLine& l : lines) {
    std::istringstream fields(l.rest);
    double distance, radial, along, cross;
    ASSERT_TRUE(fields >> distance >> radial >> along >> cross) << l.rest;
    EXPECT_NEAR(distance, std::sqrt(radial * radial + along * along + cross * cross), 2e-3);
    largest = std::max(largest, distance);
  }
  EXPECT_GT(largest, 1.0);
  EXPECT_LT(largest, 100.0);

  const auto iss = RunCli({"compare-theories", tle, "25544", "--start", "2018-01-21", "--days", "0.25"});
  std::string line;
  ASSERT_EQ(iss.status, 0) << iss.err;
  int steps = 0;
  for (std::istringstream in(iss.out); std::getline(in, line);) steps += line.rfind("2458", 0) == 0;
  EXPECT_EQ(steps, 7);  // hourly by default

  const std::string vectors = test::DataFile("sample.irv");
  if (test::FileReadable(vectors)) {
    const auto refused = RunCli({"compare-theories", vectors, "#1", "--start", "2018-01-21", "--days", "1"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("no SGP4 mean elements"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(RunCli({"compare-theories", tle, "25544", "--start", "2018-01-21", "--days", "1", "--step", "0"}).status, 2);
  EXPECT_EQ(RunCli({"compare-theories", tle, "25544", "--days", "1"}).status, 2);
  EXPECT_EQ(RunCli({"propagate", tle, "25544", "2018-01-21", "--theory", "sgp5"}).status, 2);
}

// The night's visible passes of the whole list follow the choice as the single-satellite search does.
TEST_F(TheoryCli, TonightTakesTheTheory) {
  if (!test::FileReadable(test::DataFile("EphemAll.jpl"))) GTEST_SKIP() << "data/EphemAll.jpl absent";
  const std::vector<std::string> args = {"tonight", tle, "--night", "2018-01-20", "--data-folder",
                                         test::SourceDir() + "/data"};
  auto fixedArgs = args;
  fixedArgs.insert(fixedArgs.end(), {"--theory", "fixed-centres"});
  const auto fixed = RunCli(fixedArgs);
  auto sgp4Args = args;
  sgp4Args.insert(sgp4Args.end(), {"--theory", "sgp4"});
  const auto sgp4 = RunCli(sgp4Args);
  EXPECT_EQ(RunCli(args).out, sgp4.out);  // the default
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  ASSERT_EQ(sgp4.status, 0) << sgp4.err;
  EXPECT_NE(sgp4.out, fixed.out);
  // As many lines: the same passes, their moments and places a little apart.
  EXPECT_EQ(std::count(sgp4.out.begin(), sgp4.out.end(), '\n'), std::count(fixed.out.begin(), fixed.out.end(), '\n'));
  sgp4Args.back() = "sgp";
  EXPECT_EQ(RunCli(sgp4Args).status, 2);
}

// A set SGP4 cannot propagate at the moment (TIANGONG 1, 37820, which came down in April 2018, at 2027-01-01
// 20:00: the model stops with its error code 1) is never given as a position: each command that gives one says so
// on stderr and exits 1 with nothing on stdout; the chart leaves it out (and says how many it left out). The
// program's theory, chosen, still has a position for it (it has no drag).
TEST_F(TheoryCli, ASetThatCannotBePropagatedGivesNoPosition) {
  const std::string moment = "2027-01-01T20:00";
  const std::string said =
      "'TIANGONG 1': cannot be propagated at 2027-01-01T20:00:00.000Z: SGP4: mean eccentricity out of range (error 1)";
  const std::vector<std::vector<std::string>> commands = {
      {"propagate", tle, "37820", moment},
      {"propagate", tle, "37820", moment, "--velocity"},
      {"look", tle, "37820", moment, "--data-folder", "/nonexistent"},
      {"look", tle, "37820", moment, "--format", "json", "--data-folder", "/nonexistent"},
      {"track", tle, "37820", "--moment", moment, "--dry-run", "--data-folder", "/nonexistent"},
      {"passes", tle, "37820", "--start", moment, "--days", "1", "--data-folder", "/nonexistent"},
  };
  for (const auto& args : commands) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 1) << args[0] << r.err;
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find(said + "\n"), std::string::npos) << args[0] << ": " << r.err;
  }
  const auto fixed = RunCli({"propagate", tle, "37820", moment, "--theory", "fixed-centres"});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  // The night's list passes over it (and the other sets of 2018 that SGP4 no longer follows) and counts them.
  if (test::FileReadable(test::DataFile("EphemAll.jpl"))) {
    const auto night = RunCli({"tonight", tle, "--night", "2026-12-31", "--data-folder", test::SourceDir() + "/data"});
    ASSERT_EQ(night.status, 0) << night.err;
    EXPECT_EQ(night.out.find("TIANGONG 1"), std::string::npos);
    EXPECT_NE(night.err.find(" element sets cannot be propagated over the interval and are left out\n"),
              std::string::npos)
        << night.err;
  }
  if (!test::FileReadable(test::DataFile("onlybrs.dat"))) GTEST_SKIP() << "data/onlybrs.dat not built";
  // The chart finds its catalogues in the current folder or its data/ folder.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(test::SourceDir());
  const auto chart = RunCli({"chart", moment, "--elements", tle});
  const auto before = RunCli({"chart", "2018-01-10T18:00", "--elements", tle});
  std::filesystem::current_path(here);
  ASSERT_EQ(chart.status, 0) << chart.err;
  EXPECT_EQ(chart.out.find("\"TIANGONG 1\""), std::string::npos);
  EXPECT_NE(chart.err.find(" element sets cannot be propagated at 2027-01-01T20:00:00.000Z and are left out of the "
                           "chart\n"),
            std::string::npos)
      << chart.err;
  // At the set's own time it is drawn.
  EXPECT_NE(before.out.find("\"TIANGONG 1\""), std::string::npos);
}

// A state-vector file keeps the program's theory whatever --theory says.
TEST_F(TheoryCli, StateVectorSetsKeepTheProgramsTheory) {
  const std::string vectors = test::DataFile("sample.irv");
  if (!test::FileReadable(vectors)) GTEST_SKIP() << "data/sample.irv is absent";
  const auto plain = RunCli({"propagate", vectors, "#1", "2018-01-21T06:00", "--velocity"});
  const auto sgp4 = RunCli({"propagate", vectors, "#1", "2018-01-21T06:00", "--velocity", "--theory", "sgp4"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(sgp4.out, plain.out);
}

}  // namespace
}  // namespace zen
