// zenivard-cli on element messages, Alpha-5 numbers and aged sets: the kinds printed, the same places from a
// two-line set and its message, the Alpha-5 selector, and the stderr line for a set used far from its epoch.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::RunCli;
using test::TempDir;

const std::string kName = "ALPHA GEO";
const std::string kLine1 = "1 B1234U 18079A   18020.50000000 -.00000142  00000-0  00000+0 0  9990";
const std::string kLine2 = "2 B1234   0.0271 268.6318 0001398 252.4461 218.2126  1.00271022 11234";
const std::string kIssTle = test::IssTwoLineText();
const std::string kIssKvn =
    "CCSDS_OMM_VERS = 3.0\nOBJECT_NAME = ISS (ZARYA)\nOBJECT_ID = 1998-067A\nCENTER_NAME = EARTH\n"
    "REF_FRAME = TEME\nTIME_SYSTEM = UTC\nMEAN_ELEMENT_THEORY = SGP4\nEPOCH = 2018-01-20T21:33:14.841216\n"
    "MEAN_MOTION = 15.54190080 [rev/day]\nECCENTRICITY = .0003646\nINCLINATION = 51.6424 [deg]\n"
    "RA_OF_ASC_NODE = 32.9776 [deg]\nARG_OF_PERICENTER = 28.7227 [deg]\nMEAN_ANOMALY = 39.5332 [deg]\n"
    "EPHEMERIS_TYPE = 0\nCLASSIFICATION_TYPE = U\nNORAD_CAT_ID = 25544\nELEMENT_SET_NO = 999\n"
    "REV_AT_EPOCH = 9561\nBSTAR = .3855E-4\nMEAN_MOTION_DOT = .00002078\nMEAN_MOTION_DDOT = 0\n";

TEST(ElementFormatsCli, MessageKindsAndTheSamePlacesAsTheTwoLineSet) {
  TempDir dir;
  const std::string tle = dir.Write("iss.tle", kIssTle), kvn = dir.Write("iss.kvn", kIssKvn);
  const auto fromTle = RunCli({"elements", tle}), fromKvn = RunCli({"elements", kvn});
  ASSERT_EQ(fromKvn.status, 0) << fromKvn.err;
  EXPECT_EQ(fromKvn.out.substr(0, fromKvn.out.find('\n')), "kind OMM-KVN");
  EXPECT_EQ(fromKvn.out.substr(fromKvn.out.find('\n')), fromTle.out.substr(fromTle.out.find('\n')));
  for (const char* moment : {"2018-01-20T00:00", "2018-01-25T12:00"}) {
    const auto a = RunCli({"propagate", tle, "25544", moment, "--velocity"});
    const auto b = RunCli({"propagate", kvn, "25544", moment, "--velocity"});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out) << moment;
  }
  const std::string json =
      dir.Write("iss.json", "[{\"OBJECT_NAME\": \"ISS (ZARYA)\", \"NORAD_CAT_ID\": 25544, \"EPOCH\": \"2018-01-20\"}]");
  const auto bad = RunCli({"elements", json});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find(json + ": record 1 (ISS (ZARYA)): no field MEAN_MOTION"), std::string::npos) << bad.err;
}

TEST(ElementFormatsCli, AlphaFiveSetsReadAndSelect) {
  TempDir dir;
  const std::string named = dir.Write("geo.tle", kName + "\n" + kLine1 + "\n" + kLine2 + "\n");
  const std::string bare = dir.Write("geo2.tle", kLine1 + "\n" + kLine2 + "\n");
  const auto r = RunCli({"elements", named});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n1 111234 1807901 \"ALPHA GEO\" "), std::string::npos) << r.out;
  // Without name lines the name keeps the number as the line gives it.
  EXPECT_NE(RunCli({"elements", bare}).out.find("\"B1234-18020.5000\""), std::string::npos);
  const auto byAlpha = RunCli({"propagate", named, "B1234", "2018-01-21T00:00"});
  const auto byDigits = RunCli({"propagate", named, "111234", "2018-01-21T00:00"});
  ASSERT_EQ(byAlpha.status, 0) << byAlpha.err;
  EXPECT_EQ(byAlpha.out, byDigits.out);
  EXPECT_EQ(RunCli({"propagate", named, "B1235", "2018-01-21T00:00"}).status, 2);
}

// The catalogue number of a two-line set as columns 3-7 write it: digits below 100,000, else the Alpha-5 letter
// (A = 10 ... Z = 33, I and O skipped) and four digits.
std::string FiveColumns(int number) {
  char text[12];  // room for any int, as the format checker counts it
  if (number < 100000) {
    std::snprintf(text, sizeof text, "%05d", number);
  } else {
    const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    std::snprintf(text, sizeof text, "%c%04d", letters[number / 10000 - 10], number % 10000);
  }
  return text;
}

// The line with its number columns replaced and its checksum (column 69) made again.
std::string Renumbered(std::string line, int number) {
  line.replace(2, 5, FiveColumns(number));
  int sum = 0;
  for (std::size_t k = 0; k < 68; ++k) sum += line[k] == '-' ? 1 : std::isdigit(static_cast<unsigned char>(line[k])) ? line[k] - '0' : 0;
  line[68] = static_cast<char>('0' + sum % 10);
  return line;
}

// A catalogue of 250,000 sets (the sets of data/visual.tle over and over under new catalogue numbers, Alpha-5
// beyond 99,999) reads whole: no set is left out and nothing is said, where the old fixed arrays kept 23,777.
TEST(ElementFormatsCli, AQuarterMillionSetsReadWhole) {
  const std::string source = test::DataFile("visual.tle");
  if (!test::FileReadable(source)) GTEST_SKIP() << "data/visual.tle is absent";
  std::vector<std::pair<std::string, std::string>> sets;
  {
    std::ifstream in(source, std::ios::binary);
    std::string previous, line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("2 ", 0) == 0 && previous.rfind("1 ", 0) == 0) sets.emplace_back(previous, line);
      previous = line;
    }
  }
  ASSERT_GT(sets.size(), 100u);
  constexpr int kSets = 250000;
  TempDir dir;
  const std::string path = dir.Path() + "/catalogue.tle";
  {
    std::ofstream out(path, std::ios::binary);
    for (int number = 1; number <= kSets; ++number) {
      const auto& [one, two] = sets[static_cast<std::size_t>(number) % sets.size()];
      out << "SAT " << number << "\n" << Renumbered(one, number) << "\n" << Renumbered(two, number) << "\n";
    }
  }
  const auto r = RunCli({"elements", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1)), "kind N\ncount " + std::to_string(kSets));
  // The last set is the 250,000th under its own number (Alpha-5 R0000 in the file).
  EXPECT_NE(r.out.find("\n250000 250000 "), std::string::npos);
  const auto last = RunCli({"propagate", path, "R0000", "2018-01-10T18:00"});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_NE(last.out.find("SAT 250000"), std::string::npos) << last.out;
}

// Physically impossible values of a message are refused with their reason: the only record of the file passed
// over, the file gives no sets (exit 2, the reason on stderr), and nothing is propagated from it.
TEST(ElementFormatsCli, ImpossibleValuesAreRefusedWithTheirReason) {
  struct Case {
    std::string field, value, reason;
  };
  const Case cases[] = {
      {"MEAN_MOTION = 15.54190080 [rev/day]", "MEAN_MOTION = 1e-300",
       "orbit beyond the Earth's sphere of influence, mean motion in rev/day: 1e-300"},
      {"MEAN_MOTION = 15.54190080 [rev/day]", "MEAN_MOTION = 1000", "mean motion outside (0, 20] rev/day: 1000"},
      {"BSTAR = .3855E-4", "BSTAR = 1e308", "BSTAR outside ±1: 1e+308"},
      {"INCLINATION = 51.6424 [deg]", "INCLINATION = 500", "inclination outside 0...180 degrees: 500"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string text = kIssKvn;
    ASSERT_NE(text.find(c.field), std::string::npos) << c.field;
    text.replace(text.find(c.field), c.field.size(), c.value);
    const std::string path = dir.Write("bad.kvn", text);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"elements", path}, {"propagate", path, "25544", "2018-01-21T00:00"}}) {
      const auto r = RunCli(args);
      EXPECT_EQ(r.status, 2) << c.value;
      EXPECT_EQ(r.out, "") << c.value;
      // stderr is in English.
      EXPECT_NE(r.err.find(": record 1 (ISS (ZARYA)): " + c.reason), std::string::npos) << r.err;
    }
  }
}

TEST(ElementFormatsCli, AgedSetsSaidOnStandardError) {
  TempDir dir;
  const std::string tle = dir.Write("iss.tle", kIssTle);
  const auto fresh = RunCli({"look", tle, "25544", "2018-01-10T18:00"});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_EQ(fresh.err.find("element set"), std::string::npos) << fresh.err;
  const auto aged = RunCli({"look", tle, "25544", "2018-02-20T00:00"});
  ASSERT_EQ(aged.status, 0) << aged.err;
  EXPECT_NE(aged.err.find("element set 'ISS (ZARYA)' is used 30.1 days from its epoch (limit 14 days: period below "
                          "225 minutes)"),
            std::string::npos)
      << aged.err;
  EXPECT_EQ(aged.out, RunCli({"look", tle, "25544", "2018-02-20T00:00"}).out);  // stdout as before
  // The README's moment with the bundled file: no set is aged.
  const std::string visual = test::DataFile("visual.tle");
  if (!test::FileReadable(visual) || !test::FileReadable(test::DataFile("onlybrs.dat")))
    GTEST_SKIP() << "data/visual.tle or the star catalogue is absent";
  const test::CurrentFolder inSource(test::SourceDir());
  const auto chart = RunCli({"chart", "2018-01-10T18:00", "--elements", visual, "--size", "320x240"});
  ASSERT_EQ(chart.status, 0) << chart.err;
  EXPECT_EQ(chart.err.find("element sets"), std::string::npos) << chart.err;
  const auto later = RunCli({"chart", "2018-04-10T18:00", "--elements", visual, "--size", "320x240"});
  EXPECT_NE(later.err.find(" of 380 element sets are used further from their epochs than 14 days"), std::string::npos)
      << later.err;
}

}  // namespace
}  // namespace zen
