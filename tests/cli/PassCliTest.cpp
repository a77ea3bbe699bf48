// zenivard-cli passes: the same text as the results window's computation, the appending save, the diagram, and
// the bad-input contract.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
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

std::vector<std::string> Words(const std::string& line, char separator = ' ') {
  std::vector<std::string> words;
  std::string word;
  for (char c : line + separator) {
    if (c == '\r') continue;
    if (c != separator) {
      word += c;
    } else if (!word.empty() || separator != ' ') {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The moment of a report line's first six words as CSV writes it.
std::string IsoOfLine(const std::vector<std::string>& w) {
  return w[0] + "-" + w[1] + "-" + w[2] + "T" + w[3] + ":" + w[4] + ":" + w[5] + "Z";
}

std::string SkyLetter(const std::string& word) {
  return word == "день" ? "D" : word == "сумерки" ? "T" : word == "ночь" ? "N" : "?" + word;
}

std::string IlluminationCode(const std::vector<std::string>& w, std::size_t at) {
  if (w.size() <= at) return "0";
  return w[at] == "полутень" ? "1" : w[at] == "тень" ? "2" : "?" + w[at];
}

// The CSV of a request and its text, line by line: every row of the designation tables is a line of the spherical
// table and of the rectangular one, in order, and a row of the pass list is a pass block, with the same moments,
// places, sky states and illumination.
TEST_F(PassCli, CsvRowsAreTheLinesTheReportPrinted) {
  // With the planetary ephemeris, by day too: NOAA 15 by day, in twilight and at night.
  std::vector<std::string> args = {"passes", tle, "25338", "--start", "2018-01-20", "--days", "1",
                                   "--include-day", "--data-folder", test::DataFile("")};
  const auto text = RunCli(args);
  ASSERT_EQ(text.status, 0) << text.err;
  args.insert(args.end(), {"--format", "csv"});
  const auto csv = RunCli(args);
  ASSERT_EQ(csv.status, 0) << csv.err;

  std::vector<std::vector<std::string>> spherical, rectangular;
  bool inRectangular = false;
  std::istringstream lines(text.out);
  for (std::string l; std::getline(lines, l);) {
    if (l == " топоцентрические прямоугольные координаты") inRectangular = true;
    if (l.size() > 24 && std::isdigit(static_cast<unsigned char>(l[0])))
      (inRectangular ? rectangular : spherical).push_back(Words(l));
  }
  std::vector<std::vector<std::string>> rows;
  std::istringstream records(csv.out);
  std::string header;
  std::getline(records, header);
  EXPECT_EQ(Words(header, ','), (std::vector<std::string>{"moment", "azimuth", "elevation", "range_km", "x_km",
                                                           "y_km", "z_km", "sky", "illumination"}));
  for (std::string l; std::getline(records, l);)
    if (!Words(l, ',').empty()) rows.push_back(Words(l, ','));
  ASSERT_GT(rows.size(), 100u);
  ASSERT_EQ(spherical.size(), rows.size());
  ASSERT_EQ(rectangular.size(), rows.size());
  std::set<std::string> skies;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto& row = rows[k];
    const auto& s = spherical[k];
    const auto& r = rectangular[k];
    ASSERT_EQ(row.size(), 9u) << k;
    ASSERT_GE(s.size(), 10u) << k;
    ASSERT_GE(r.size(), 10u) << k;
    EXPECT_EQ(row[0], IsoOfLine(s)) << k;
    EXPECT_EQ(row[0], IsoOfLine(r)) << k;
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(std::stold(row[1 + c]), std::stold(s[6 + c])) << k << " column " << c;  // az, el, range
      EXPECT_EQ(std::stold(row[4 + c]), std::stold(r[6 + c])) << k << " column " << c;  // x, y, z
    }
    EXPECT_EQ(row[7], SkyLetter(s[9])) << k;
    EXPECT_EQ(row[7], SkyLetter(r[9])) << k;
    EXPECT_EQ(row[8], IlluminationCode(s, 10)) << k;
    EXPECT_EQ(row[8], IlluminationCode(r, 10)) << k;
    skies.insert(row[7]);
  }
  EXPECT_EQ(skies.size(), 3u);

  // The pass list: a row per pass block, its rise, culmination and set lines (places to the text's three
  // decimals).
  args.resize(args.size() - 2);
  args.push_back("--visibility");
  const auto list = RunCli(args);
  ASSERT_EQ(list.status, 0) << list.err;
  args.insert(args.end(), {"--format", "csv"});
  const auto listCsv = RunCli(args);
  ASSERT_EQ(listCsv.status, 0) << listCsv.err;
  std::vector<std::vector<std::string>> passLines;
  std::istringstream listText(list.out);
  for (std::string l; std::getline(listText, l);)
    if (l.size() > 24 && std::isdigit(static_cast<unsigned char>(l[0]))) passLines.push_back(Words(l));
  std::istringstream listRecords(listCsv.out);
  std::getline(listRecords, header);
  std::size_t passes = 0;
  for (std::string l; std::getline(listRecords, l);) {
    const auto row = Words(l, ',');
    if (row.empty()) continue;
    ASSERT_EQ(row.size(), 19u);
    EXPECT_EQ(row[0], std::to_string(passes + 1));
    ASSERT_LE(3 * passes + 3, passLines.size());
    for (std::size_t m = 0; m < 3; ++m) {
      const auto& w = passLines[3 * passes + m];
      const std::size_t at = 1 + 6 * m;
      ASSERT_GE(w.size(), 10u);
      EXPECT_EQ(row[at], IsoOfLine(w));
      EXPECT_NEAR(static_cast<double>(std::stold(row[at + 1]) - std::stold(w[6])), 0, 0.00051);
      EXPECT_NEAR(static_cast<double>(std::stold(row[at + 2]) - std::stold(w[7])), 0, 0.00051);
      EXPECT_EQ(row[at + 4], SkyLetter(w[8]));
      EXPECT_EQ(row[at + 5], IlluminationCode(w, 10));
    }
    ++passes;
  }
  EXPECT_GT(passes, 0u);
  EXPECT_EQ(3 * passes, passLines.size());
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
