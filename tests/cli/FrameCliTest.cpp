// zenivard-cli frames, constellation, refraction, geodetic, geocentric and sites: the printed lines, checked
// against ERFA where it has the quantity, and the bad-input contract (one stderr line, exit status 2).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

// "name v1 v2 ..." lines as numbers.
std::map<std::string, std::vector<double>> Fields(const std::string& out) {
  std::map<std::string, std::vector<double>> fields;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    double v = 0;
    while (words >> v) fields[name].push_back(v);
  }
  return fields;
}

TEST(FrameCli, FramesOfTheDefaultSiteAgreeWithErfa) {
  const auto r = RunCli({"frames", "2026-12-20T05:20"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto f = Fields(r.out);
  for (const char* name : {"dpsi", "deps", "eps0", "gast", "precession", "nutation", "celestial-to-true",
                           "earth-rotation", "horizon", "observer", "site"})
    EXPECT_TRUE(f.count(name)) << name;
  const double jd = 2461394.5 + 5 / 24.0 + 20 / 1440.0;
  double dpsi = 0, deps = 0, p[3][3], np[3][3];
  eraNut80(2461394.5, 5 / 24.0 + 20 / 1440.0, &dpsi, &deps);
  const double eps0 = eraObl80(jd, 0);
  // The arcseconds are printed with 9 decimals: 1e-9" is the rounding; ERFA's double adds ~1e-7".
  EXPECT_NEAR(f["dpsi"][0], dpsi * 206264.80624709636, 1e-6);
  EXPECT_NEAR(f["deps"][0], deps * 206264.80624709636, 1e-6);
  EXPECT_NEAR(f["eps0"][0], eps0 * 206264.80624709636, 1e-6);
  const double gast = eraGmst82(2461394.5, 5 / 24.0 + 20 / 1440.0) + dpsi * std::cos(eps0);
  EXPECT_NEAR(f["gast"][0], gast, 1e-11);
  eraPmat76(jd, 0, p);
  eraPnm80(jd, 0, np);
  ASSERT_EQ(f["precession"].size(), 9u);
  ASSERT_EQ(f["celestial-to-true"].size(), 9u);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(f["precession"][k], p[k / 3][k % 3], 1e-12);
    EXPECT_NEAR(f["celestial-to-true"][k], np[k / 3][k % 3], 1e-12);
  }
  // The Earth-rotation matrix is R3(GAST); the observer is 1872 Zvenigorod turned back by it, in km.
  EXPECT_NEAR(f["earth-rotation"][0], std::cos(gast), 1e-12);
  EXPECT_NEAR(f["earth-rotation"][1], std::sin(gast), 1e-12);
  ASSERT_EQ(f["observer"].size(), 3u);
  EXPECT_NEAR(std::hypot(f["observer"][0], f["observer"][1]), std::hypot(2886.365206, 2155.94187), 2e-6);
  EXPECT_EQ(f["observer"][2], 5245.817642);
  EXPECT_NE(r.out.find("\nsite 55.699305557 36.757527778 198.000\n"), std::string::npos) << r.out;
}

TEST(FrameCli, SiteNumberReadsTheDataFolderListByDefault) {
  // As passes and look do: run from the source root, --site 32 is Mauna Kea of data/statfirs.txt.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(test::SourceDir());
  const auto r = RunCli({"frames", "2451545.0", "--site", "32"});
  std::filesystem::current_path(before);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nsite 19.828330000 204.521670000 4160.000\n"), std::string::npos) << r.out;
}

TEST(FrameCli, FramesForAnotherSite) {
  test::TempDir dir;
  const std::string sites = dir.Write(
      "more.txt", "i\r\nzSouth         77  -33.5  18.25  10.0  2 0 0\r\nzNorth         78  60.0  30.0  5.0  3 0 0\r\n");
  const auto r = RunCli({"frames", "2451545.0", "--sites", sites, "--site", "77"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\nsite -33.500000000 18.250000000 10.000\n"), std::string::npos) << r.out;
  const auto g = RunCli({"frames", "2451545.0", "--geodetic", "10,350,0"});
  ASSERT_EQ(g.status, 0) << g.err;
  EXPECT_NE(g.out.find("\nsite 10.000000000 350.000000000 0.000\n"), std::string::npos) << g.out;
  // The horizon's zenith row at the point: (cos phi cos theta, cos phi sin theta, sin phi), theta = GAST + lon.
  auto f = Fields(g.out);
  const double theta = f["gast"][0] + 350 * M_PI / 180;
  EXPECT_NEAR(f["horizon"][6], std::cos(10 * M_PI / 180) * std::cos(theta), 1e-12);
  EXPECT_NEAR(f["horizon"][8], std::sin(10 * M_PI / 180), 1e-12);
}

TEST(FrameCli, ConstellationRefractionAndEllipsoid) {
  EXPECT_EQ(RunCli({"constellation", "2.5303", "89.2641"}).out,
            "abbreviation UMi\nrussian Малая Медведица\nlatin Ursa Minor\n");
  EXPECT_EQ(RunCli({"constellation", "9", "65", "--epoch", "1950"}).out,
            "abbreviation UMa\nrussian Большая Медведица\nlatin Ursa Major\n");
  EXPECT_EQ(RunCli({"constellation", "6.75", "-16.7"}).out, "abbreviation CMa\nrussian Большой Пес\nlatin Canis Major\n");
  EXPECT_EQ(RunCli({"refraction", "90"}).out, "refraction 0.000000000000\n");
  // Nothing below -2 degrees is refracted (it used to be lifted by the horizon's value).
  EXPECT_EQ(RunCli({"refraction", "-5"}).out, "refraction 0.000000000000\n");
  EXPECT_EQ(RunCli({"refraction", "0"}).out.substr(0, 17), "refraction 0.6165");  // 0.6165 deg at the horizon
  EXPECT_EQ(RunCli({"geodetic", "6378144.11", "0", "0"}).out,
            "latitude 0.0000000000\nlongitude 0.0000000000\nheight 0.000000\n");
  EXPECT_EQ(RunCli({"geodetic", "6378.14411", "0", "0"}).out,
            "latitude 0.0000000000\nlongitude 0.0000000000\nheight 0.000000\n");
  EXPECT_EQ(RunCli({"geocentric", "0", "0", "0"}).out, "x 6378144.110000\ny 0.000000\nz 0.000000\n");
  // Round trip through both commands.
  auto xyz = Fields(RunCli({"geocentric", "55.7", "36.8", "200"}).out);
  const auto back = Fields(RunCli({"geodetic", std::to_string(xyz["x"][0]), std::to_string(xyz["y"][0]),
                                   std::to_string(xyz["z"][0])})
                               .out);
  EXPECT_NEAR(back.at("latitude")[0], 55.7, 1e-9);
  EXPECT_NEAR(back.at("longitude")[0], 36.8, 1e-9);
  EXPECT_NEAR(back.at("height")[0], 200, 1e-5);
}

TEST(FrameCli, SitesListing) {
  test::TempDir dir;
  const std::string path = dir.Write("few.txt", "i test\r\nzTest site     42  -33.5  18.25  -12.5  2 0 0\r\n");
  const auto r = RunCli({"sites", path});
  ASSERT_EQ(r.status, 0) << r.err;
  // The built-in site first, then the file's; each as number, name, latitude, longitude, height, zone and the
  // rectangular and geodetic description lines.
  EXPECT_EQ(r.out.substr(0, r.out.find("\n  0042")),
            "1872 Звенигород 55.699305557 36.757527778 198.000 2\n"
            "  1872    2886365.206    2155941.870    5245817.642   Звенигород\n"
            "  1872  02 27 01.8067  +55 41 57.500      00198.000   Звенигород\n"
            "42 Test site -33.500000000 18.250000000 -12.500 2");
  EXPECT_NE(r.out.find("\n  0042    5056259.966    1667304.490    -3500331.276   Test site     \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  0042  01 13 00.0000  -33 30 00.000      -0012.500   Test site     \n"),
            std::string::npos)
      << r.out;
}

TEST(FrameCli, SitesReadsTheDataFolderSiteListByDefault) {
  test::TempDir dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const auto alone = RunCli({"sites"});
  std::filesystem::create_directory("data");
  dir.Write("data/statfirs.txt", "i\r\nzListed         5  10.0  20.0  30.0  1 0 0\r\n");
  const auto listed = RunCli({"sites"});
  std::filesystem::current_path(previous);
  // Without a site list only the built-in site; with data/statfirs.txt its sites after it.
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.out.rfind("1872 Звенигород", 0), 0u);
  EXPECT_EQ(alone.out.find("\n5 "), std::string::npos);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind("1872 Звенигород", 0), 0u);
  EXPECT_NE(listed.out.find("\n5 Listed 10.000000000 20.000000000 30.000 1\n"), std::string::npos) << listed.out;
}

TEST(FrameCli, BadInputIsOneLineAndStatusTwo) {
  test::TempDir dir;
  const std::string notSites = dir.Write("format.txt", "x not a site file\r\n");
  const std::string badNumber = dir.Write("number.txt", "i\r\nzBad           1 55.7 east 200 3 0 0\r\n");
  const std::vector<std::vector<std::string>> bad = {
      {"frames"},
      {"frames", "2451545", "--site", "9999"},
      {"frames", "2451545", "--site", "one"},
      {"frames", "2451545", "--site", "1872", "--geodetic", "1,2,3"},
      {"frames", "2451545", "--geodetic", "1,2"},
      {"frames", "2451545", "--geodetic", "91,2,3"},
      {"frames", "2451545", "--sites", dir.Path() + "/missing.txt"},
      {"frames", "2451545", "--sites", notSites},
      {"constellation", "5"},
      {"constellation", "5", "95"},
      {"constellation", "5", "1", "--epoch", "soon"},
      {"refraction", "high"},
      {"geodetic", "1", "2"},
      {"geocentric", "100", "0", "0"},
      {"sites", notSites},
      {"sites", badNumber},
      {"sites", dir.Path() + "/missing.txt"},
  };
  for (const auto& args : bad) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0] << ' ' << (args.size() > 1 ? args[1] : "");
    EXPECT_TRUE(r.out.empty()) << r.out;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
  EXPECT_NE(RunCli({"sites", notSites}).err.find("format error"), std::string::npos);
  EXPECT_NE(RunCli({"sites", badNumber}).err.find("line 2"), std::string::npos);
}

}  // namespace
}  // namespace zen
