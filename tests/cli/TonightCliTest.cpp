// zenivard-cli tonight: the CSV and JSON outputs parse and carry the same passes, sorted, with ISO 8601 moments;
// the bad-input contract.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

class TonightCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
    if (!test::FileReadable(test::DataFile("EphemAll.jpl"))) GTEST_SKIP() << "no planetary ephemeris in data/";
  }
  std::string tle = test::DataFile("visual.tle");
  std::vector<std::string> Args(const std::string& format) {
    return {"tonight", tle, "--night", "2018-01-20", "--format", format, "--data-folder", test::DataFile("")};
  }
};

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

TEST_F(TonightCli, JsonAndCsvParseAndAgree) {
  const test::CliResult json = RunCli(Args("json"));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json rows = nlohmann::json::parse(json.out);
  ASSERT_TRUE(rows.is_array());
  ASSERT_GT(rows.size(), 50u);
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  std::string previous;
  for (const auto& row : rows) {
    for (const char* key : {"start", "culmination", "end"})
      EXPECT_TRUE(std::regex_match(row[key].get<std::string>(), iso)) << row[key];
    // ISO moments of one format sort as text.
    EXPECT_LE(previous, row["start"].get<std::string>());
    previous = row["start"].get<std::string>();
    EXPECT_LE(row["start"].get<std::string>(), row["culmination"].get<std::string>());
    EXPECT_LE(row["culmination"].get<std::string>(), row["end"].get<std::string>());
    EXPECT_GE(row["culmination_elevation"].get<double>(), 10 - 1e-6);
    EXPECT_GE(row["culmination_elevation"].get<double>(), row["start_elevation"].get<double>() - 1e-6);
    EXPECT_TRUE(row["magnitude"].is_null());  // visual.tle carries no standard magnitudes
    EXPECT_TRUE(row["ends_in_shadow"].is_boolean());
    EXPECT_GT(row["range_km"].get<double>(), 100);
    EXPECT_TRUE(row["catalogue"].is_number_integer());
  }

  const test::CliResult csv = RunCli(Args("csv"));
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Every record ends in CR LF (RFC 4180), none in a bare LF.
  std::string csvText = csv.out;
  ASSERT_GE(csvText.size(), 2u);
  EXPECT_EQ(csvText.substr(csvText.size() - 2), "\r\n");
  std::size_t records = 0;
  for (std::size_t at = csvText.find('\n'); at != std::string::npos; at = csvText.find('\n', at + 1)) {
    EXPECT_EQ(csvText[at - 1], '\r') << "bare LF at byte " << at;
    ++records;
  }
  EXPECT_EQ(records, rows.size() + 1);
  csvText.erase(std::remove(csvText.begin(), csvText.end(), '\r'), csvText.end());
  std::istringstream in(csvText);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = SplitCsv(line);
  const std::vector<std::string> expected = {
      "catalogue",   "name",          "start",    "start_azimuth", "start_elevation",
      "culmination", "culmination_azimuth", "culmination_elevation", "end", "end_azimuth",
      "end_elevation", "range_km",    "magnitude", "ends_in_shadow", "orbit", "magnitude_estimated"};
  EXPECT_EQ(header, expected);
  std::size_t n = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitCsv(line);
    ASSERT_EQ(f.size(), header.size()) << line;
    ASSERT_LT(n, rows.size());
    EXPECT_EQ(std::stoll(f[0]), rows[n]["catalogue"].get<long long>());
    EXPECT_EQ(f[1], rows[n]["name"].get<std::string>());
    EXPECT_EQ(f[2], rows[n]["start"].get<std::string>());
    EXPECT_NEAR(std::stod(f[7]), rows[n]["culmination_elevation"].get<double>(), 1e-3);
    EXPECT_EQ(f[12], "");
    EXPECT_TRUE(f[13] == "true" || f[13] == "false");
    ++n;
  }
  EXPECT_EQ(n, rows.size());
}

TEST_F(TonightCli, FiltersAndBadInput) {
  std::vector<std::string> args = Args("json");
  args.insert(args.end(), {"--match", "ISS*"});
  const test::CliResult iss = RunCli(args);
  ASSERT_EQ(iss.status, 0) << iss.err;
  for (const auto& row : nlohmann::json::parse(iss.out)) EXPECT_EQ(row["name"].get<std::string>().substr(0, 3), "ISS");
  args = Args("json");
  args.insert(args.end(), {"--orbit", "high"});
  for (const auto& row : nlohmann::json::parse(RunCli(args).out)) EXPECT_EQ(row["orbit"], "high");

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"tonight", tle, "--format", "xml"},
        std::vector<std::string>{"tonight", tle, "--night", "2018-01-20", "--start", "2018-01-20"},
        std::vector<std::string>{"tonight", tle, "--start", "2018-01-20"},
        std::vector<std::string>{"tonight", tle, "--orbit", "middle"},
        std::vector<std::string>{"tonight", test::DataFile("no-such.tle"), "--data-folder", test::DataFile("")}}) {
    const test::CliResult r = RunCli(bad);
    EXPECT_EQ(r.status, 2) << bad[2];
    EXPECT_FALSE(r.err.empty());
  }
}

// passes and look: the records behind their texts, as CSV and JSON.
TEST_F(TonightCli, PassesAndLookAsRecords) {
  const std::vector<std::string> passes = {"passes", tle, "25544", "--start", "2018-01-20T21:00", "--days", "1",
                                           "--visibility", "--data-folder", test::DataFile("")};
  std::vector<std::string> args = passes;
  args.insert(args.end(), {"--format", "json"});
  const test::CliResult json = RunCli(args);
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json rows = nlohmann::json::parse(json.out);
  ASSERT_GT(rows.size(), 2u);
  // The text's pass blocks hold the same moments ("YYYY MM DD  hh mm ss.sss" against the ISO form).
  const test::CliResult text = RunCli(passes);
  for (const auto& row : rows) {
    const std::string iso = row["culmination"].get<std::string>();
    const std::string printed = iso.substr(0, 4) + ' ' + iso.substr(5, 2) + ' ' + iso.substr(8, 2) + "  " +
                                iso.substr(11, 2) + ' ' + iso.substr(14, 2) + ' ' + iso.substr(17, 6);
    EXPECT_NE(text.out.find(printed), std::string::npos) << printed;
    EXPECT_TRUE(row["rise_sky"] == "D" || row["rise_sky"] == "T" || row["rise_sky"] == "N");
    EXPECT_TRUE(row["set_illumination"].is_number_integer());
  }
  args = passes;
  args.insert(args.end(), {"--format", "csv"});
  const test::CliResult csv = RunCli(args);
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::istringstream in(csv.out);
  std::string line;
  std::getline(in, line);
  const std::size_t columns = SplitCsv(line).size();
  EXPECT_EQ(columns, 19u);
  std::size_t n = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(SplitCsv(line).size(), columns);
    ++n;
  }
  EXPECT_EQ(n, rows.size());

  const test::CliResult look =
      RunCli({"look", tle, "25544", "2018-01-20T21:38:38", "--format", "json", "--data-folder", test::DataFile("")});
  ASSERT_EQ(look.status, 0) << look.err;
  const nlohmann::json one = nlohmann::json::parse(look.out);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]["catalogue"], 25544);
  EXPECT_EQ(one[0]["moment"], "2018-01-20T21:38:38.000Z");
  EXPECT_GT(one[0]["elevation"].get<double>(), 30);
  EXPECT_EQ(RunCli({"look", tle, "25544", "2018-01-20T21:38:38", "--format", "yaml"}).status, 2);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(TonightAge, SetsPastTheirAgeAreCountedOnStderrWithTheOldest) {
  const std::string tle = test::DataFile("visual.tle");
  if (!test::FileReadable(tle) || !test::FileReadable(test::DataFile("EphemAll.jpl"))) GTEST_SKIP() << "no data";
  struct Case {
    const char* night;
    std::string err;  // empty: nothing said
  };
  // data/visual.tle: epochs of 2018 January; named is the oldest of the sets past their limit (14 or 60 days).
  const std::vector<Case> cases = {
      {"2018-01-21", ""},
      {"2018-02-10",
       "234 of 380 element sets are used further from their epochs than 14 days (periods below 225 minutes) or 60 "
       "days (others); the oldest, 'TERRA', by 22.9 days: zenivard-cli update fetches current sets\n"},
  };
  for (const Case& c : cases) {
    const test::CliResult r =
        test::RunCli({"tonight", tle, "--night", c.night, "--data-folder", test::DataFile("")});
    EXPECT_EQ(r.status, 0) << c.night << r.err;
    EXPECT_EQ(r.err, c.err) << c.night;
  }
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(TonightMagnitudes, ObservedAndEstimatedFillTheColumnAndTheFilter) {
  const std::string visual = test::DataFile("visual.tle");
  if (!test::FileReadable(visual) || !test::FileReadable(test::DataFile("EphemAll.jpl"))) GTEST_SKIP() << "no data";
  // The bundled sets carry no magnitude; beside a copy of them a qs.mag gives INTERCOSMOS 24 one and a SATCAT
  // gives COSMOS 2242 a radar cross-section of 10 m^2, that is magnitude 8 - 2.5 = 5.5 (an estimate).
  test::TempDir dir;
  std::ifstream in(visual, std::ios::binary);
  std::stringstream copy;
  copy << in.rdbuf();
  const std::string tle = dir.Write("visual.tle", copy.str());
  dir.Write("qs.mag", "20261 4.0\n");
  dir.Write("satcat.csv", "OBJECT_NAME,NORAD_CAT_ID,RCS\nCOSMOS 2242,22626,10\n");
  const test::CliResult r = test::RunCli({"tonight", tle, "--night", "2018-01-20", "--magnitude-limit", "12",
                                          "--format", "json", "--data-folder", test::DataFile("")});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = nlohmann::json::parse(r.out);
  ASSERT_FALSE(rows.empty());
  std::set<std::string> names;
  for (const auto& row : rows) {
    names.insert(row["name"].get<std::string>());
    EXPECT_TRUE(row["magnitude"].is_number()) << row;
    EXPECT_EQ(row["magnitude_estimated"].get<bool>(), row["catalogue"] == 22626) << row;
  }
  EXPECT_EQ(names, (std::set<std::string>{"INTERCOSMOS 24", "COSMOS 2242"}));
  const test::CliResult text = test::RunCli({"tonight", tle, "--night", "2018-01-20", "--magnitude-limit", "12",
                                             "--data-folder", test::DataFile("")});
  ASSERT_EQ(text.status, 0) << text.err;
  bool estimateShown = false;
  std::stringstream lines(text.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("COSMOS 2242") != std::string::npos) estimateShown = line.find(" ~") != std::string::npos;
  EXPECT_TRUE(estimateShown) << text.out;
}

}  // namespace
}  // namespace zen
