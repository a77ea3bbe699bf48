// zenivard-cli stars on a hand-made catalogue folder: the bright list at start, the deep catalogue picked as
// TYC2bin.dat, the exact line layout and the bad-input contract; star-apparent against ERFA.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>

#include "stars/CatalogueFixture.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

struct StarFolder {
  test::TempDir dir;
  StarFolder() {
    dir.Write("onlybrs.dat", test::BrightListBytes({{32349, 257, 101.287155, -16.716116, -0.553, -1.205, -1.431,
                                                     -1.44},
                                                    {91262, 699, 279.234735, 38.783689, 0.201, 0.287, 0.0, 0.03}}));
    const test::DeepFixture deep = test::MakeDeepCatalogue({{101.287155, -16.716116, -0.0553, -0.1205, -1.431, -1.44},
                                                            {101.5, -16.5, 0.001, -0.002, 10.2, 9.8},
                                                            {279.0, 38.5, 0, 0, 11, 10.5}});
    dir.Write("TYC2bin.dat", deep.dat);
    dir.Write("TYC2bin.idr", deep.idr);
  }
};

TEST(StarsCli, BrightListServesAtStartAndDeepPicksTyc2) {
  StarFolder folder;
  const auto bright = RunCli({"stars", "--ra", "101.3", "--dec", "-16.7", "--data-folder", folder.dir.Path()});
  ASSERT_EQ(bright.status, 0) << bright.err;
  // The bright list runs no regional query: the field extremes keep their reset values.
  EXPECT_EQ(bright.out,
            "count 1\n"
            "fieldBrightest 25.000\n"
            "fieldFaintest -25.000\n"
            "1 0 0 32349 257 101.2871550 -16.7161161 -0.55300 -1.20500 -1.431 -1.440\n");

  const auto deep = RunCli({"stars", "--ra", "101.3", "--dec", "-16.7", "--catalogue", "deep", "--data-folder",
                            folder.dir.Path()});
  ASSERT_EQ(deep.status, 0) << deep.err;
  // Stars 3 and 4 follow the two bright ones; the first deep record is Sirius, cross-identified.
  EXPECT_EQ(deep.out,
            "count 2\n"
            "fieldBrightest -1.440\n"
            "fieldFaintest 9.800\n"
            "3 0 0 32349 257 101.2871550 -16.7161161 -0.05530 -0.12050 -1.431 -1.440\n"
            "4 1 0 0 0 101.5000000 -16.5000000 0.00100 -0.00200 10.200 9.800\n");

  const auto faint = RunCli({"stars", "--ra=101.3", "--dec=-16.7", "--catalogue=deep", "--magnitude-floor=0",
                             "--half-height=0.5", "--half-width=0.5", "--data-folder", folder.dir.Path()});
  ASSERT_EQ(faint.status, 0) << faint.err;
  EXPECT_NE(faint.out.find("count 1\n"), std::string::npos) << faint.out;
  EXPECT_NE(faint.out.find("\n3 1 0 0 0 101.5000000"), std::string::npos) << faint.out;
}

TEST(StarsCli, BadInputNamesTheValue) {
  StarFolder folder;
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"stars", "--dec", "10"}, "--ra"},
      {{"stars", "--ra", "10"}, "--dec"},
      {{"stars", "--ra", "361", "--dec", "0"}, "'361'"},
      {{"stars", "--ra", "10", "--dec", "-91"}, "'-91'"},
      {{"stars", "--ra", "10", "--dec", "0", "--half-height", "0"}, "half-height '0'"},
      {{"stars", "--ra", "10", "--dec", "0", "--catalogue", "tycho"}, "'tycho'"},
      {{"stars", "--ra", "10", "--dec", "0", "--magnitude-limit", "faint"}, "'faint'"},
  };
  for (const auto& [args, named] : cases) {
    auto withFolder = args;
    withFolder.insert(withFolder.end(), {"--data-folder", folder.dir.Path()});
    const auto r = RunCli(withFolder);
    EXPECT_EQ(r.status, 2) << named;
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(StarsCli, MissingOrDamagedCataloguesFailWithTheReason) {
  test::TempDir empty;
  const auto none = RunCli({"stars", "--ra", "10", "--dec", "0", "--data-folder", empty.Path()});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no catalogues"), std::string::npos) << none.err;

  StarFolder folder;
  folder.dir.Write("TYC2bin.idr", std::string(64801 * 4 - 8, '\0'));
  const auto damaged =
      RunCli({"stars", "--ra", "10", "--dec", "0", "--catalogue", "deep", "--data-folder", folder.dir.Path()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("is damaged"), std::string::npos) << damaged.err;
}

TEST(StarsCli, BrightListFaultsAreSaidOnce) {
  StarFolder folder;
  const std::string whole = test::BrightListBytes({{1, 0, 10, 10, 0, 0, 5, 5}, {2, 0, 11, 11, 0, 0, 6, 6}});
  folder.dir.Write("onlybrs.dat", whole + whole.substr(0, 7));
  const auto cut = RunCli({"stars", "--ra", "10", "--dec", "10", "--data-folder", folder.dir.Path()});
  EXPECT_EQ(cut.status, 0) << cut.err;
  EXPECT_EQ(cut.err, "zenivard-cli stars: onlybrs.dat: records read 2, the rest of the file (7 bytes) passed over\n");

  folder.dir.Write("onlybrs.dat", "");
  const auto empty =
      RunCli({"stars", "--ra", "10", "--dec", "10", "--catalogue", "bright", "--data-folder", folder.dir.Path()});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_NE(empty.err.find("onlybrs.dat: not one whole record, the file is not opened"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

double FieldValue(const std::string& out, const std::string& name) {
  const auto at = out.find("\n" + name + " ");
  if (at == std::string::npos) return NAN;
  return std::stod(out.substr(at + name.size() + 2));
}

TEST(StarApparentCli, TrueOfDatePlaceAgreesWithErfaWithoutEphemeris) {
  // No ephemeris file in the folder: aberration is left out. ERFA: rigorous proper motion, then IAU 1976/1980
  // precession-nutation at the same moment; 1 mas (the linear proper motion differs by far less for Vega).
  test::TempDir empty;
  const auto r = RunCli({"star-apparent", "--ra", "279.234735", "--dec", "38.783689", "--pmra", "0.201", "--pmdec",
                         "0.287", "2026-12-20T03:00", "--data-folder", empty.Path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("site 1872 Звенигород\naberration off\n"), std::string::npos) << r.out;
  const double jd = 2461394.625;
  double ra2, dec2, pmr2, pmd2, px2, rv2, rnpb[3][3], p[3], q[3];
  eraPmsafe(279.234735 * ERFA_DD2R, 38.783689 * ERFA_DD2R, 0.201 / std::cos(38.783689 * ERFA_DD2R) * ERFA_DAS2R,
            0.287 * ERFA_DAS2R, 0, 0, ERFA_DJ00, 0, jd, 0, &ra2, &dec2, &pmr2, &pmd2, &px2, &rv2);
  eraS2c(ra2, dec2, p);
  eraPnm80(jd, 0, rnpb);
  eraRxp(rnpb, p, q);
  double ra, dec;
  eraC2s(q, &ra, &dec);
  const double cosDec = std::cos(dec);
  EXPECT_NEAR((FieldValue(r.out, "ra") - eraAnp(ra) * ERFA_DR2D) * cosDec, 0, 1e-3 / 3600) << r.out;
  EXPECT_NEAR(FieldValue(r.out, "dec"), dec * ERFA_DR2D, 1e-3 / 3600) << r.out;
  // Vega stands in the north-east, about 22 degrees up, at that moment (refraction adds about 0.04 degree).
  EXPECT_NEAR(FieldValue(r.out, "azimuth"), 52.64, 0.01) << r.out;
  EXPECT_NEAR(FieldValue(r.out, "elevation"), 22.06, 0.01) << r.out;
}

TEST(StarApparentCli, AberrationWithTheEphemerisAndBadInput) {
  if (test::FileReadable(test::DataFile("EphemAll.jpl"))) {
    const auto r = RunCli({"star-apparent", "--ra", "279.234735", "--dec", "38.783689", "--pmra", "0.201",
                           "--pmdec", "0.287", "2026-12-20T03:00", "--data-folder", test::SourceDir() + "/data"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("aberration on\n"), std::string::npos) << r.out;
  }
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"star-apparent", "--ra", "10", "--dec", "0", "--pmra", "0", "2451545"}, "--pmdec"},
      {{"star-apparent", "--ra", "10", "--dec", "99", "--pmra", "0", "--pmdec", "0", "2451545"}, "'99'"},
      {{"star-apparent", "--ra", "10", "--dec", "0", "--pmra", "0", "--pmdec", "0", "yesterday"}, "yesterday"},
      {{"star-apparent", "--ra", "10", "--dec", "0", "--pmra", "0", "--pmdec", "0", "2451545", "--site", "9999"},
       "9999"},
  };
  for (const auto& [args, named] : cases) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << named;
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zen
