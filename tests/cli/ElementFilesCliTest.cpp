// zenivard-cli on element files as the providers publish them and on hostile ones: whole names and their
// selectors, "0 NAME" lines, UTF-8 names, lines cut short, check digits, standard input as "-", and devices, pipes,
// folders, deep XML and bad JSON records refused or passed over with a message, never a crash or a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <string>

#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::RunCli;
using test::TempDir;

// Bound by reference because these lines are only read here; a test that needs a damaged line
// makes its own copy first.
const std::string& kIss1 = test::kIssLine1;
const std::string& kIss2 = test::kIssLine2;
const std::string kHst1 = "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991";
const std::string kHst2 = "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135";
const char* const kMoment = "2018-01-21T00:00";

// The search resumes one character after a match, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A name line is written over the same ISS set, then checked in the listing and as a selector. The
// run selected by number 25544 serves as the reference for the run selected by name.
TEST(ElementFilesCli, NamesAreKeptWholeAndSelectedWhole) {
  struct Case {
    const char* what;
    std::string nameLine;  // bytes of the file's name line
    std::string printed;   // the name as the CLI prints it (UTF-8)
    // Equal to the printed name in all the rows, so a name copied from the listing must select its
    // set.
    std::string selector;
  };
  // Given as escapes since this source is UTF-8. D1 opens a two-byte UTF-8 sequence and EF cannot
  // continue one, so the bytes are not valid UTF-8.
  const std::string cp1251Sputnik = "\xD1\xEF\xF3\xF2\xED\xE8\xEA";  // "Спутник" in the code page
  // The expected names lose the leading "0 ", the padding and the byte order mark. The snowman,
  // which Windows-1251 cannot hold, is expected as "?", also in the selector. A \x escape takes in
  // all the hex digits after it, so a name beginning with a Latin A to F could not follow one
  // directly.
  const Case cases[] = {
      {"a \"0 NAME\" line", "0 ISS (ZARYA)", "ISS (ZARYA)", "ISS (ZARYA)"},
      {"a name beyond 16 letters", "COSMOS 2432 (719)", "COSMOS 2432 (719)", "COSMOS 2432 (719)"},
      {"a 24-letter name padded", "SL-16 R/B(2) DEB (ZENIT)  ", "SL-16 R/B(2) DEB (ZENIT)", "SL-16 R/B(2) DEB (ZENIT)"},
      {"UTF-8 without a mark", "Спутник «Ы» ☃ 2", "Спутник «Ы» ? 2", "Спутник «Ы» ? 2"},
      {"UTF-8 with a mark", "\xEF\xBB\xBFСпутник-2", "Спутник-2", "Спутник-2"},
      {"the code page", cp1251Sputnik + " 3", "Спутник 3", "Спутник 3"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string tle = dir.Write("n.tle", c.nameLine + "\n" + kIss1 + "\n" + kIss2 + "\n");
    const auto list = RunCli({"elements", tle});
    ASSERT_EQ(list.status, 0) << c.what << ": " << list.err;
    // The quotes and the spaces around them belong to the match, so a name cut short or left
    // padded fails.
    EXPECT_NE(list.out.find(" \"" + c.printed + "\" "), std::string::npos) << c.what << ":\n" << list.out;
    const auto byName = RunCli({"propagate", tle, c.selector, kMoment});
    const auto byNumber = RunCli({"propagate", tle, "25544", kMoment});
    ASSERT_EQ(byName.status, 0) << c.what << ": " << byName.err;
    EXPECT_EQ(byName.out, byNumber.out) << c.what;
    // Equal outputs alone would also pass if both runs printed the same wrong name.
    EXPECT_NE(byName.out.find("satellite 1 \"" + c.printed + "\""), std::string::npos) << byName.out;
  }
}

TEST(ElementFilesCli, LinesCutShortAreRefusedAndCheckDigitsCounted) {
  TempDir dir;
  // HST's line 2 ends inside its mean motion (column 60): the set is refused, with the line's number.
  const std::string cut = dir.Write("cut.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" +
                                                   kHst2.substr(0, 60) + "\n");
  const auto r = RunCli({"elements", cut});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("count 1\n"), std::string::npos) << r.out;
  // stderr is in English.
  EXPECT_NE(r.err.find(cut + ": line 6 is shorter than its fields, the set is not read"), std::string::npos) << r.err;
  // Two lines with wrong check digits: their sets are read, and the count is said once for the file.
  std::string iss1 = kIss1, hst2 = kHst2;
  // Just the last column changes, so the fields stay readable and the check digit is the one thing
  // wrong.
  iss1.back() = '0';
  hst2.back() = '0';
  const std::string digits = dir.Write("digits.tle", "ISS\n" + iss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + hst2 + "\n");
  const auto d = RunCli({"elements", digits});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_NE(d.out.find("count 2\n"), std::string::npos) << d.out;
  EXPECT_EQ(Count(d.err, "check digit"), 1u) << d.err;
  EXPECT_NE(d.err.find("the check digit does not match in lines: 2"), std::string::npos) << d.err;
  // The good file says nothing.
  EXPECT_EQ(RunCli({"elements", dir.Write("good.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n")}).err, "");
}

TEST(ElementFilesCli, StandardInputAsTheElementFile) {
  TempDir dir;
  const std::string text = "ISS (ZARYA)\n" + kIss1 + "\n" + kIss2 + "\nHST\n" + kHst1 + "\n" + kHst2 + "\n";
  const std::string file = dir.Write("two.tle", text);
  test::CliSetup piped;
  piped.stdinPiped = true;
  piped.stdinBytes = text;
  // The first list is spelled out as a vector because a braced range needs one typed element to
  // deduce its type; the others convert to it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"elements", "-"}, {"propagate", "-", "HST", kMoment},
        {"look", "-", "ISS (ZARYA)", kMoment}}) {
    const auto fromPipe = test::RunCliIn(piped, args);
    std::vector<std::string> withFile = args;
    // The file is the argument right after the command in these three cases, so index 1 swaps "-"
    // for the path. Equal outputs then mean that stdout does not depend on where the set came
    // from.
    withFile[1] = file;
    const auto fromFile = RunCli(withFile);
    ASSERT_EQ(fromPipe.status, 0) << args[0] << ": " << fromPipe.err;
    EXPECT_EQ(fromPipe.out, fromFile.out) << args[0];
  }
  // Nothing on standard input: refused, naming "-", and no scratch file is left.
  piped.stdinBytes.clear();
  // stdinPiped is still true, so the command gets an empty pipe. TMPDIR points into dir so that a
  // scratch file left behind would show in the count below.
  piped.environment = {{"TMPDIR", dir.Path()}};
  const auto empty = test::RunCliIn(piped, {"elements", "-"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err.rfind("zenivard-cli elements: -  no element sets", 0), 0u) << empty.err;
  piped.stdinBytes = text;
  // The list is replaced, not extended, so TMPDIR has to be given again. The text passes 100 bytes
  // within its first set.
  piped.environment = {{"TMPDIR", dir.Path()}, {"ZENIVARD_READ_LIMIT", "100"}};
  const auto large = test::RunCliIn(piped, {"elements", "-"});
  EXPECT_EQ(large.status, 2);
  EXPECT_NE(large.err.find("standard input is larger than the 100-byte read limit"), std::string::npos) << large.err;
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1u);  // two.tle
}

TEST(ElementFilesCli, HostileFilesAreRefusedAtOnce) {
  TempDir dir;
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a command
  // that simply opened it would hang this test.
  const std::string fifo = dir.Path() + "/pipe.tle";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A well-formed set of 4 + 70 + 70 = 144 bytes, so the 100-byte limit is the one reason to
  // refuse it.
  const std::string big = dir.Write("big.tle", "ISS\n" + kIss1 + "\n" + kIss2 + "\n");
  struct Case {
    std::string path;
    std::string said;
    std::vector<std::pair<std::string, std::string>> environment;
  };
  const Case cases[] = {{"/dev/zero", "is not a regular file (a device or a pipe)", {}},
                        {fifo, "is not a regular file (a device or a pipe)", {}},
                        {dir.Path(), "is a folder", {}},
                        {big, "is larger than the 100-byte read limit", {{"ZENIVARD_READ_LIMIT", "100"}}}};
  for (const Case& c : cases) {
    for (const char* command : {"elements", "propagate"}) {
      test::CliSetup setup;
      setup.environment = c.environment;
      std::vector<std::string> args = {command, c.path};
      // propagate also needs a selector and a moment; with them present, status 2 comes from the
      // file and not from missing arguments.
      if (std::string(command) == "propagate") args.insert(args.end(), {"1", kMoment});
      const auto r = test::RunCliIn(setup, args);
      EXPECT_EQ(r.status, 2) << c.path;
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.path << ": " << r.err;
    }
  }
}

TEST(ElementFilesCli, DeepXmlAndBadJsonRecords) {
  TempDir dir;
  std::string deep = "<ndm><omm>";
  // A reader that calls itself once per nested element would go 100,000 calls deep here and could
  // exhaust its stack.
  for (int k = 0; k < 100000; ++k) deep += "<a>";
  deep += "1";
  for (int k = 0; k < 100000; ++k) deep += "</a>";
  deep += "</omm></ndm>\n";
  const auto r = RunCli({"elements", dir.Write("deep.xml", deep)});
  EXPECT_EQ(r.status, 2) << r.err;  // read without a crash: its one record lacks every keyword
  EXPECT_NE(r.err.find("no field MEAN_MOTION"), std::string::npos) << r.err;

  const std::string good =
      "{\"OBJECT_NAME\": \"ISS (ZARYA)\", \"NORAD_CAT_ID\": 25544, \"EPOCH\": \"2018-01-20T21:33:14.841216\", "
      "\"MEAN_MOTION\": 15.54190080, \"ECCENTRICITY\": 0.0003646, \"INCLINATION\": 51.6424, \"RA_OF_ASC_NODE\": "
      "32.9776, \"ARG_OF_PERICENTER\": 28.7227, \"MEAN_ANOMALY\": 39.5332, \"BSTAR\": 0.3855e-4, "
      "\"MEAN_MOTION_DOT\": 0.00002078, \"MEAN_MOTION_DDOT\": 0}";
  struct Bad {
    std::string record;
    std::string reason;
  };
  const Bad bad[] = {{"{\"OBJECT_NAME\": \"X\", \"MEAN_MOTION\": 1e400}", "a number out of range: 1e400"},
                     {"{\"OBJECT_NAME\": \"\\ud800\", \"MEAN_MOTION\": 15}", "a lone UTF-16 surrogate in a string"},
                     {"{\"OBJECT_NAME\": \"\xFF\", \"MEAN_MOTION\": 15}", "a byte not allowed in UTF-8"}};
  for (const Bad& b : bad) {
    // The bad record stands between two good ones: a count of 2 shows that reading goes on past
    // it, and "record 2" that records are numbered from 1.
    const std::string path = dir.Write("bad.json", "[" + good + ",\n" + b.record + ",\n" + good + "]");
    const auto j = RunCli({"elements", path});
    ASSERT_EQ(j.status, 0) << b.reason << ": " << j.err;
    EXPECT_NE(j.out.find("count 2\n"), std::string::npos) << j.out;
    EXPECT_NE(j.err.find(path + ": record 2: " + b.reason), std::string::npos) << j.err;
  }
}

}  // namespace
}  // namespace zen
