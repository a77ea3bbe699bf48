// The generated catalogue files of data/, when present: known bright stars decode right, the deep catalogue opens
// with a sound index and cross-identifies them.
#include <gtest/gtest.h>

#include "stars/StarCatalogue.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

struct KnownStar {
  const char* name;
  int fk5;
  int hip;
  // J2000.0 place at epoch J2000.0 (Hipparcos, as SIMBAD gives it), V, and proper motions (arcseconds per year).
  double ra, dec, v, pmRa, pmDec;
};

// Sirius, Vega, Polaris.
const KnownStar kKnown[] = {
    {"Sirius", 257, 32349, 101.287155, -16.716116, -1.46, -0.546, -1.223},
    {"Vega", 699, 91262, 279.234735, 38.783689, 0.03, 0.201, 0.287},
    {"Polaris", 907, 11767, 37.954561, 89.264109, 1.97, 0.044, -0.012},
};

bool RealFilesPresent() {
  return test::FileReadable(test::DataFile("onlybrs.dat")) && test::FileReadable(test::DataFile("TYC2bin.dat")) &&
         test::FileReadable(test::DataFile("TYC2bin.idr"));
}

int FindByFk5(const CatalogueState& s, int fk5) {
  for (int k = 1; k <= s.brightStarCount; ++k)
    if (s.stars[k].Fk5Number == fk5) return k;
  return 0;
}

TEST(RealCatalogues, KnownBrightStarsDecodeRight) {
  if (!RealFilesPresent()) GTEST_SKIP() << "data/onlybrs.dat or data/TYC2bin.* absent (run scripts/build-data.sh)";
  CatalogueState s;
  ASSERT_TRUE(StartCatalogues(s, test::SourceDir() + "/data"));
  EXPECT_TRUE(s.brightListOpen);
  EXPECT_FALSE(s.deepCatalogueOpen);  // the start-up name TRC1 is not among our files
  LoadBrightList(s);
  EXPECT_TRUE(s.message.empty()) << s.message;
  EXPECT_GT(s.brightStarCount, 5000);
  EXPECT_LE(s.brightStarCount, kStarBufferCapacity);
  for (const KnownStar& k : kKnown) {
    const int n = FindByFk5(s, k.fk5);
    ASSERT_GT(n, 0) << k.name;
    const StarRecord& star = s.stars[n];
    EXPECT_EQ(star.HipNumber, k.hip) << k.name;
    // The builder's source gives places to 0.0001 degree.
    EXPECT_NEAR(star.RaDeg, k.ra, 1e-4) << k.name;
    EXPECT_NEAR(star.DecDeg, k.dec, 1e-4) << k.name;
    // Catalogue V magnitudes differ by a few hundredths between compilations.
    EXPECT_NEAR(star.MagV, k.v, 0.05) << k.name;
    // FK5/Yale proper motions differ from the Hipparcos ones by up to about 0.02 arcsecond per year.
    EXPECT_NEAR(star.PmRa, k.pmRa, 0.03) << k.name;
    EXPECT_NEAR(star.PmDec, k.pmDec, 0.03) << k.name;
  }
}

TEST(RealCatalogues, DeepCatalogueOpensAndCrossIdentifiesKnownStars) {
  if (!RealFilesPresent()) GTEST_SKIP() << "data/onlybrs.dat or data/TYC2bin.* absent (run scripts/build-data.sh)";
  CatalogueState s;
  ASSERT_TRUE(StartCatalogues(s, test::SourceDir() + "/data"));
  LoadBrightList(s);
  ASSERT_TRUE(SwitchDeepCatalogue(s, test::DataFile("TYC2bin.dat"))) << s.message;
  EXPECT_EQ(s.catalogueName, "TYC2");
  EXPECT_GT(s.deepRecordCount, 2000000);
  for (const KnownStar& k : kKnown) {
    // A limit of 9.2 (one of the program's own) keeps the field within the buffer's room after the bright list;
    // unlimited, a polar-cap field overflows it and its last stars land on the last entry.
    const int last = QueryRegion(s, {k.ra, k.dec, 1.5, 1.5, 9.2f, -5.0f}, s.brightStarCount);
    ASSERT_GT(last, s.brightStarCount) << k.name;
    EXPECT_LT(last, kStarBufferCapacity) << k.name;
    int found = 0;
    for (int i = s.brightStarCount + 1; i <= last; ++i)
      if (s.stars[i].HipNumber == k.hip) found = i;
    ASSERT_GT(found, 0) << k.name << ": no deep star took the Hipparcos number";
    EXPECT_EQ(s.stars[found].Fk5Number, k.fk5) << k.name;
    EXPECT_GT(s.stars[found].TycNumber, 0) << k.name;
    EXPECT_EQ(s.stars[FindByFk5(s, k.fk5)].TycNumber, s.stars[found].TycNumber) << k.name;
    EXPECT_LE(s.fieldBrightest, k.v + 0.05) << k.name;
  }
}

}  // namespace
}  // namespace zen
