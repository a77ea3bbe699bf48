// zenivard-cli time and split-angle: the exact lines for a known moment and the bad-input contract (one line on
// stderr naming the value, exit status 2).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

TEST(TimeCli, PrintsEveryLineForJ2000) {
  const auto r = RunCli({"time", "2000-01-01T12:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "jd 2451545.000000000\n"
            "calendar 2000 1 1 43200.000000\n"
            "datetime 2000 01 01  12 00 00.000\n"
            "dotted  01.01.2000  12h00m00.000s\n"
            "date 01  01  2000\n"
            "time 12  00  00.000\n"
            "dayseconds 2000 01 01 43200.0\n"
            "utcline   2000 01 01  12 00 00.000  date in UTC\n"
            "weekday суббота\n"
            "summer no\n"
            "tt-utc 64.184000\n"
            "tt 2451545.000742870\n"
            "tdb 2451545.000742870\n"
            "gmst 4.894961212823\n"
            "chart-date 01.01.2000 \n"
            "chart-time 12h00m00.00s\n"
            "chart-jd юлианская дата 2451545.00 суббота\n"
            "chart-sidereal звёздное время 18h41m50.548s\n");
  EXPECT_EQ(RunCli({"time", "2451545.0"}).out, r.out);
}

TEST(TimeCli, MomentForms) {
  // Julian calendar before the reform: 1582-10-04 is JD 2299159.5.
  EXPECT_NE(RunCli({"time", "1582-10-04"}).out.find("jd 2299159.500000000\n"), std::string::npos);
  EXPECT_NE(RunCli({"time", "2026-12-19T12:30:05.125"}).out.find("datetime 2026 12 19  12 30 05.125\n"),
            std::string::npos);
  const auto now = RunCli({"time", "now"});
  EXPECT_EQ(now.status, 0);
  EXPECT_EQ(now.out.rfind("jd 24", 0), 0u);
}

TEST(TimeCli, BadInputIsOneLineAndStatusTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"time"},
      {"time", "yesterday"},
      {"time", "2026-13-01T00:00"},
      {"time", "2026-02-30"},
      {"time", "2026-02-03T25:00"},
      {"time", "2026-02-03T10:00:61"},
      {"time", "1582-10-10"},
      {"time", "nan"},
      {"time", "2451545", "--bogus"},
      {"split-angle", "1e5000"},
      {"no-such-command"},
  };
  for (const auto& args : bad) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_TRUE(r.out.empty()) << args.back();
    ASSERT_FALSE(r.err.empty()) << args.back();
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_NE(RunCli({"time", "yesterday"}).err.find("'yesterday'"), std::string::npos);
}

TEST(TimeCli, SplitAngle) {
  const auto r = RunCli({"split-angle", "-0.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 0.5 rad = 28.6478897565 deg = 28 38 52.403124; = 1.9098593171 h = 1 54 35.493542
  EXPECT_EQ(r.out, "dms - 28 38 52.403124\nhms - 1 54 35.493542\n");
}

TEST(Cli, HelpAndVersion) {
  const auto help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  // One command a line; the synopsis is the command's own help.
  EXPECT_NE(help.out.find("\n  split-angle "), std::string::npos);
  EXPECT_NE(help.out.find("\n  time "), std::string::npos);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"help", "time"}, std::vector<std::string>{"time", "--help"}}) {
    const auto time = RunCli(args);
    EXPECT_EQ(time.status, 0);
    EXPECT_EQ(time.out.rfind("Usage: zenivard-cli time MOMENT\n", 0), 0u) << time.out;
    EXPECT_NE(time.out.find("\nExamples:\n  zenivard-cli time "), std::string::npos) << time.out;
  }
  const auto unknown = RunCli({"help", "no-such-command"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no-such-command"), std::string::npos);
  const auto version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("zenivard-cli ", 0), 0u);
}

TEST(TimeCli, AnglesAndStepsBeyondATextAreRefused) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"split-angle", "1e9"}, {"split-angle", "-1e300"},
        {"limb", test::DataFile("visual.tle"), "#1", "2018-01-10T18:00", "--step", "1e12"}}) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args.back() << ": " << r.out;
    EXPECT_TRUE(r.out.empty()) << args.back();
    EXPECT_NE(r.err.find(args.back()), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

// Every moment the commands print ("2018-01-20T14:30:03.723Z") reads back as the moment it names: `time` gives
// the same calendar fields, and the text serves as --start.
TEST(TimeCli, PrintedMomentsReadBack) {
  const std::string tle = test::DataFile("visual.tle");
  if (!test::FileReadable(tle) || !test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "no bundled elements or planetary ephemeris";
  const std::string data = test::DataFile("");
  const std::vector<std::vector<std::string>> commands = {
      {"passes", tle, "25544", "--start", "2018-01-20T21:00", "--days", "1", "--format", "csv", "--data-folder", data},
      {"tonight", tle, "--night", "2018-01-20", "--format", "json", "--data-folder", data},
      {"look", tle, "25544", "2018-01-20T21:33:14.841", "--format", "csv", "--data-folder", data}};
  const std::regex iso(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d\.\d{3})Z)");
  std::set<std::string> moments;
  for (const auto& args : commands) {
    const auto r = RunCli(args);
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
    const std::size_t before = moments.size();
    for (std::sregex_iterator m(r.out.begin(), r.out.end(), iso), end; m != end && moments.size() < before + 8; ++m)
      moments.insert(m->str());
    EXPECT_GT(moments.size(), before) << args[0] << " printed no moment";
  }
  for (const std::string& moment : moments) {
    std::smatch f;
    ASSERT_TRUE(std::regex_match(moment, f, iso));
    const auto r = RunCli({"time", moment});
    ASSERT_EQ(r.status, 0) << moment << ": " << r.err;
    const std::string fields = "datetime " + f[1].str() + ' ' + f[2].str() + ' ' + f[3].str() + "  " + f[4].str() +
                               ' ' + f[5].str() + ' ' + f[6].str() + '\n';
    EXPECT_NE(r.out.find(fields), std::string::npos) << moment << " read back as\n" << r.out;
  }
  const auto again = RunCli({"passes", tle, "25544", "--start", *moments.begin(), "--days", "0.5", "--data-folder", data});
  EXPECT_EQ(again.status, 0) << again.err;
}

}  // namespace
}  // namespace zen
