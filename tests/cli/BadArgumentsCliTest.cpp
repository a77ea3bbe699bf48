// Arguments every command must refuse: one line on stderr naming what is wrong, nothing on stdout, exit status 2.
// Each of these was once taken (exit 0, or a hang of minutes) or refused with a message about something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::RunCli;

struct Refusal {
  std::vector<std::string> args;
  std::string said;  // a part of the message
};

std::vector<Refusal> Refusals() {
  const std::string tle = test::DataFile("visual.tle");
  return {
      {{"geodetic", "1e4000", "0", "0"}, "'1e4000': too large"},
      {{"split-angle", "-1e4000"}, "too large"},
      {{"refraction", "-1e308"}, "bad elevation '-1e308': must be -90.0 to 90.0"},
      {{"passes", tle, "#1", "--start", "2018-01-10", "--days", "1", "--min-elevation", "1e308"},
       "bad minimum elevation '1e308'"},
      {{"limb", tle, "#1", "2018-01-10T18:00", "--field", "-5"}, "bad field '-5'"},
      {{"events", tle, "#1", "--body", "Солнце", "--start", "2018-01-10", "--days", "1", "--max-height", "-5"},
       "bad max-height '-5'"},
      {{"satellite-list", "/nonexistent/x.tle"}, "'/nonexistent/x.tle' does not exist"},
      {{"date-read", "--format", "2", "abc"}, "bad digits 'abc'"},
      {{"stars", "--ra", "1", "--dec", "1", "--catalogue", ""}, "bad catalogue ''"},
      {{"chart", "2018-01-10T18:00", "--catalogue", ""}, "bad catalogue ''"},
      {{"step-list", "extra"}, "unexpected argument 'extra': the command takes options only"},
      {{"help-page", "extra"}, "unexpected argument 'extra'"},
      {{"time", "-x"}, "unknown option '-x'"},
      {{"split-angle", "-h"}, "unknown option '-h'"},
      // Intervals without an end in sight: refused at once instead of searched for minutes.
      {{"passes", tle, "#1", "--start", "2018-01-10", "--days", "1e9"}, "interval longer than 366 days: days '1e9'"},
      {{"passes", tle, "#1", "--start", "2018-01-10", "--days", "2147483648"}, "interval longer than 366 days"},
      {{"passes", tle, "#1", "--start", "2018-01-10", "--days", "1e308", "--visibility"}, "interval longer than"},
      {{"passes", tle, "#1", "--start", "2018-01-10", "--finish", "2020-01-10"}, "finish '2020-01-10'"},
      {{"events", tle, "#1", "--body", "Солнце", "--start", "2018-01-10", "--days", "1e9"}, "interval longer than"},
  };
}

TEST(BadArgumentsCli, AreRefusedInOneLine) {
  for (const Refusal& r : Refusals()) {
    std::string command;
    for (const std::string& a : r.args) command += a + ' ';
    const test::CliResult result = RunCli(r.args);
    EXPECT_EQ(result.status, 2) << command << "\n" << result.out;
    EXPECT_EQ(result.out, "") << command;
    EXPECT_NE(result.err.find(r.said), std::string::npos) << command << "\n" << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << command << "\n" << result.err;
  }
}

TEST(BadArgumentsCli, NegativeNumbersAndALoneDashStayPositional) {
  EXPECT_EQ(RunCli({"split-angle", "-0.5"}).status, 0);
  EXPECT_EQ(RunCli({"split-angle", "-.5"}).status, 0);
  EXPECT_EQ(RunCli({"refraction", "-1"}).status, 0);
}

TEST(BadArgumentsCli, AnEmptyPictureNameIsRefusedWithoutQtsWords) {
  const test::CliResult r =
      RunCli({"globe", "2018-01-10T18:00", "--elements", test::DataFile("visual.tle"), "--out", ""});
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.err.find("QFSFileEngine"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("cannot write '': no file name"), std::string::npos) << r.err;
}

TEST(BadArgumentsCli, FileNamesAreShownAsTheyAre) {
  test::TempDir dir;
  // Not UTF-8: shown byte for byte in \xHH form, not as "?".
  const std::string odd = dir.Write("bad\xFF.txt", "hello\n");
  const test::CliResult r = RunCli({"elements", odd});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(dir.Path() + "/bad\\xFF.txt  no element sets"), std::string::npos) << r.err;
  // UTF-8 names reach the file system unchanged (they were once turned into Windows-1251 and not found).
  const std::string cyrillic = dir.Write("спутники.tle", test::IssTwoLineText());
  const test::CliResult named = RunCli({"elements", cyrillic});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.out.find("count 1"), std::string::npos) << named.out;
  const test::CliResult missing = RunCli({"elements", dir.Path() + "/нет.tle"});
  EXPECT_NE(missing.err.find(dir.Path() + "/нет.tle"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// Whether a UTF-8 text holds a Cyrillic letter (U+0400 to U+04FF: lead bytes 0xD0 to 0xD3).
bool HoldsCyrillic(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  }
  return false;
}

// The command line's messages are English, those the core makes (the window's Russian texts) included.
TEST(BadArgumentsCli, MessagesOnStderrAreEnglish) {
  test::TempDir dir;
  const std::string tle = test::DataFile("visual.tle");
  const std::string notElements = dir.Write("notes.txt", "just some words\n");
  const std::string badSites = dir.Write("sites.txt", "i sites\r\nzSite          1 abc 20.0 100.0 1 0 0\r\n");
  const std::string noRecord = dir.Write("one.tle", "1 25544U\n2 25544\n");
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  for (const Case& c : std::vector<Case>{
           {{"elements", notElements}, "no element sets"},
           {{"elements", noRecord}, "no element sets"},
           {{"passes", tle, "#1", "--start", "2018-01-10", "--days", "400"}, "interval longer than 366 days"},
           {{"passes", tle, "#1", "--start", "2018-01-10", "--finish", "2018-01-09"}, "strange interval"},
           {{"sites", badSites}, "line 2"},
           {{"track", noRecord, "1", "--dry-run"}, "no element sets"},
       }) {
    const test::CliResult r = RunCli(c.args);
    EXPECT_NE(r.status, 0) << c.args[0];
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args[0] << ": " << r.err;
    EXPECT_FALSE(HoldsCyrillic(r.err)) << c.args[0] << ": " << r.err;
  }
}

}  // namespace
}  // namespace zen
