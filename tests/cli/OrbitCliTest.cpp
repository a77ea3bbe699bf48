// zenivard-cli elements, propagate, look, fit: the lines they print for known sets and the bad-input contract (one
// line on stderr naming the value, exit status 2).
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include <sstream>

#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::RunCli;

// The three numbers after "name " in the output.
std::vector<double> Numbers(const std::string& out, const std::string& name) {
  const auto p = out.find(name + ' ');
  std::vector<double> v;
  if (p == std::string::npos) return v;
  std::istringstream in(out.substr(p + name.size() + 1, out.find('\n', p) - p - name.size() - 1));
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

class OrbitCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
  }
  std::string tle = test::DataFile("visual.tle");
};

TEST_F(OrbitCli, ElementsListsEverySet) {
  const auto r = RunCli({"elements", tle});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 7), "kind N\n");
  EXPECT_NE(r.out.find("\ncount "), std::string::npos);
  // The ISS line as its two-line set in the file reads (epoch 18020.89808844 = JD 2458139.39808844).
  EXPECT_NE(r.out.find("\n1 25544 9806701 \"ISS (ZARYA)\" 99.00 2458139.39808844 28.722700 32.977600 51.642400 "
                       "0.00036460 39.533200 15.54190080 0.0000207800\n"),
            std::string::npos)
      << r.out.substr(0, 300);
}

TEST_F(OrbitCli, ElementsOfTheOtherFormats) {
  for (const auto& [file, kind] : {std::pair{"sample.irv", "I"}, {"sample-relative.txt", "R"}, {"sample.elm", "K"}}) {
    const auto r = RunCli({"elements", test::DataFile(file)});
    ASSERT_EQ(r.status, 0) << file << ": " << r.err;
    EXPECT_EQ(r.out.substr(0, 7), std::string("kind ") + kind + "\n") << file;
  }
}

// SGP4 (python3-sgp4, TEME) puts the ISS of this set at (3110.330, -2957.458, -5259.040) km, (5.99358, 4.67550,
// 0.91927) km/s at JD 2458139.5; the two theories agree to about 1 km and 1 m/s a few hours from the epoch.
TEST_F(OrbitCli, PropagateSelectorsAndVelocity) {
  const auto byNumber = RunCli({"propagate", tle, "25544", "2458139.5", "--velocity"});
  ASSERT_EQ(byNumber.status, 0) << byNumber.err;
  const auto p = Numbers(byNumber.out, "position"), v = Numbers(byNumber.out, "velocity");
  ASSERT_EQ(p.size(), 3u);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(p[0], 3110.330, 1.5);
  EXPECT_NEAR(p[1], -2957.458, 1.5);
  EXPECT_NEAR(p[2], -5259.040, 1.5);
  EXPECT_NEAR(v[0], 5.99358, 2e-3);
  EXPECT_NEAR(v[1], 4.67550, 2e-3);
  EXPECT_NEAR(v[2], 0.91927, 2e-3);
  const auto byName = RunCli({"propagate", tle, "ISS (ZARYA)", "2018-01-21T00:00"});
  const auto byIndex = RunCli({"propagate", tle, "#1", "2458139.5"});
  EXPECT_EQ(Numbers(byName.out, "position"), p);
  EXPECT_EQ(Numbers(byIndex.out, "position"), p);
  EXPECT_EQ(byName.out.find("velocity"), std::string::npos);
}

// The fit of the state propagate prints gives back the set to the figures printed (6 decimals of km and km/s).
// The program's theory (chosen) at the epoch and back: its own elements again, the node turned from TEME to the true
// equinox of the epoch by the equation of the equinoxes (ERFA's IAU 1980 nutation and mean obliquity).
TEST_F(OrbitCli, FitOfAPropagatedState) {
  const auto s = RunCli({"propagate", tle, "25544", "2458139.39808844", "--velocity", "--theory", "fixed-centres"});
  const auto p = Numbers(s.out, "position"), v = Numbers(s.out, "velocity");
  ASSERT_EQ(p.size(), 3u);
  auto text = [](double x) {
    std::ostringstream o;
    o.precision(12);
    o << x;
    return o.str();
  };
  const auto r = RunCli({"fit", text(p[0]), text(p[1]), text(p[2]), text(v[0]), text(v[1]), text(v[2]),
                         "2458139.39808844"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NEAR(Numbers(r.out, "inclination")[0], 51.6424, 1e-4);
  double dpsi = 0, deps = 0;
  eraNut80(2400000.5, 58138.89808844, &dpsi, &deps);
  const double equationOfEquinoxes = dpsi * std::cos(eraObl80(2400000.5, 58138.89808844)) * 180 / M_PI;
  EXPECT_NEAR(Numbers(r.out, "node")[0], 32.9776 + equationOfEquinoxes, 1e-4);
  EXPECT_NEAR(Numbers(r.out, "eccentricity")[0], 0.0003646, 2e-6);
  // Perigee and anomaly of a near-circular orbit shift against each other; their sum is the argument of latitude.
  EXPECT_NEAR(Numbers(r.out, "argperigee")[0] + Numbers(r.out, "meananomaly")[0], 28.7227 + 39.5332, 1e-3);
  EXPECT_NEAR(Numbers(r.out, "meanmotion")[0], 15.5419, 1e-3);
  EXPECT_NE(r.out.find("epoch 2458139.39808844\n"), std::string::npos);
}

TEST_F(OrbitCli, LookPrintsThePlaceAndTheStates) {
  const auto r = RunCli({"look", tle, "25544", "2458139.75", "--refraction", "off", "--data-folder",
                         test::SourceDir() + "/data"});
  ASSERT_EQ(r.status, 0) << r.err;
  const double az = Numbers(r.out, "azimuth")[0], el = Numbers(r.out, "elevation")[0];
  EXPECT_GE(az, 0);
  EXPECT_LT(az, 360);
  EXPECT_GE(el, -90);
  EXPECT_LE(el, 90);
  EXPECT_GT(Numbers(r.out, "range")[0], 300);
  EXPECT_NE(r.out.find("\nillumination "), std::string::npos);
  if (test::FileReadable(test::DataFile("EphemAll.jpl"))) {
    // 06 h UTC on 2018 January 21 at Zvenigorod: the Sun is just up (about +1.3 degrees).
    EXPECT_NE(r.out.find("\nsky D\n"), std::string::npos) << r.out;
  }
}

// Names are Windows-1251 in the file and UTF-8 on the command line and in the output.
TEST(OrbitCliNames, CyrillicNamesRoundTrip) {
  test::TempDir dir;
  const std::string file = dir.Write(
      "mir.tle", std::string("\xCC\xC8\xD0\r\n") +  // "МИР" in Windows-1251
                     test::kIssLine1 + "\r\n" + test::kIssLine2 + "\r\n");
  const auto list = RunCli({"elements", file});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("\"МИР\""), std::string::npos) << list.out;
  const auto r = RunCli({"propagate", file, "МИР", "2458139.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("satellite 1 \"МИР\"\n"), std::string::npos) << r.out;
}

TEST(OrbitCliErrors, BadInputIsOneLineAndStatus2) {
  test::TempDir dir;
  const std::string tle = test::DataFile("visual.tle");
  const std::string text = dir.Write("text.txt", "hello\n");
  struct Case {
    std::vector<std::string> args;
    const char* needle;
  };
  const Case cases[] = {
      {{"elements", dir.Path() + "/none.tle"}, "does not exist"},
      {{"elements", text}, "text.txt"},
      {{"propagate", tle, "99999", "2458139.5"}, "'99999'"},
      {{"propagate", tle, "#0", "2458139.5"}, "'0'"},
      {{"propagate", tle, "25544", "yesterday"}, "yesterday"},
      {{"fit", "6900", "0", "0", "0", "11.5", "0", "2458139.5"}, "no bound orbit"},
      {{"fit", "6900", "0", "0", "0", "x", "0", "2458139.5"}, "'x'"},
      {{"look", tle, "25544", "2458139.5", "--refraction", "maybe"}, "maybe"},
  };
  for (const Case& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

}  // namespace
}  // namespace zen
