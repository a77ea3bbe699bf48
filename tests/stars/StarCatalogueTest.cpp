// The star catalogues on small hand-made files: decoding, the cells a field reads, polar caps and the 0-degree
// seam, cross-identification, the full buffer, catalogue naming, damaged indexes and a truncated bright list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "text/Cp1251.h"
#include "stars/CatalogueFixture.h"
#include "stars/StarCatalogue.h"
#include "frames/Vector.h"
#include "stars/StarNames.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

using test::BrightFixtureStar;
using test::DeepFixture;
using test::DeepFixtureStar;
using test::TempDir;

// Writes NAMEbin.dat / NAMEbin.idr and, when given, onlybrs.dat into dir.
void WriteCatalogue(const TempDir& dir, const std::string& name, const DeepFixture& deep) {
  dir.Write(name + "bin.dat", deep.dat);
  dir.Write(name + "bin.idr", deep.idr);
}

std::string Utf8(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

// Deep record numbers of stars starCount..first+1 of the buffer.
std::set<int> DeepNumbers(const CatalogueState& s, int first, int last) {
  std::set<int> numbers;
  for (int k = first + 1; k <= last; ++k) numbers.insert(s.stars[k].TycNumber + s.stars[k].TrcNumber);
  return numbers;
}

TEST(StarRecords, BrightRecordDecodesLittleEndianFieldsAndScales) {
  // Negative proper motions and magnitudes check the sign of the 16- and 32-bit fields.
  const BrightFixtureStar sirius{32349, 257, 101.287155, -16.716116, -0.55300, -1.20500, -1.431, -1.440};
  CatalogueState s;
  const std::string bytes = test::BrightRecordBytes(sirius);
  ASSERT_EQ(bytes.size(), kBrightRecordSize);
  DecodeBrightRecord(s, reinterpret_cast<const unsigned char*>(bytes.data()));
  EXPECT_EQ(s.currentStar.HipNumber, 32349);
  EXPECT_EQ(s.currentStar.Fk5Number, 257);
  EXPECT_EQ(s.currentStar.TycNumber, 0);
  EXPECT_EQ(s.currentStar.TrcNumber, 0);
  // The file holds whole milliarcseconds: 1 mas = 2.8e-7 degree.
  EXPECT_NEAR(s.currentStar.RaDeg, 101.287155, 3e-7);
  EXPECT_NEAR(s.currentStar.DecDeg, -16.716116, 3e-7);
  EXPECT_NEAR(s.currentStar.PmRa, -0.553, 1e-12);
  EXPECT_NEAR(s.currentStar.PmDec, -1.205, 1e-12);
  EXPECT_FLOAT_EQ(s.currentStar.MagB, -1.431f);
  EXPECT_FLOAT_EQ(s.currentStar.MagV, -1.440f);
}

TEST(StarRecords, DeepRecordReadsOnlyItsSixFieldsAndNamesTheRecordByCatalogue) {
  const DeepFixtureStar star{359.9, -89.9, -0.0123, 0.3210, 12.345, -0.5};
  const std::string bytes = test::DeepRecordBytes(star);
  ASSERT_EQ(bytes.size(), kDeepRecordSize);
  for (const char* name : {"TYC2", "TRC1"}) {
    CatalogueState s;
    s.catalogueName = name;
    DecodeDeepRecord(s, reinterpret_cast<const unsigned char*>(bytes.data()), 4711, 0);
    const bool tycho = std::string(name) == "TYC2";
    EXPECT_EQ(s.currentStar.TycNumber, tycho ? 4711 : 0) << name;
    EXPECT_EQ(s.currentStar.TrcNumber, tycho ? 0 : 4711) << name;
    EXPECT_EQ(s.currentStar.HipNumber, 0);
    EXPECT_NEAR(s.currentStar.RaDeg, 359.9, 3e-7);
    EXPECT_NEAR(s.currentStar.DecDeg, -89.9, 3e-7);
    EXPECT_NEAR(s.currentStar.PmRa, -0.0123, 1e-12);  // 0.1 mas per year units
    EXPECT_NEAR(s.currentStar.PmDec, 0.3210, 1e-12);
    EXPECT_FLOAT_EQ(s.currentStar.MagB, 12.345f);
    EXPECT_FLOAT_EQ(s.currentStar.MagV, -0.5f);
  }
}

TEST(StarNames, FortyTwoNamesOfElevenCharacters) {
  std::set<int> numbers;
  for (int i = 0; i < kStarNameCount; ++i) {
    EXPECT_EQ(StarNames()[i].name.size(), kStarNameLength) << StarNames()[i].fk5;
    numbers.insert(StarNames()[i].fk5);
  }
  EXPECT_EQ(numbers.size(), 42u);
  EXPECT_EQ(Utf8(std::string(StarNameByFk5(257))), "    Сириус ");
  EXPECT_EQ(Utf8(std::string(StarNameByFk5(224))), "Бетельгейзе");
  EXPECT_EQ(Utf8(std::string(StarNameByFk5(907))), "  Полярная ");
  EXPECT_TRUE(StarNameByFk5(0).empty());
  EXPECT_TRUE(StarNameByFk5(258).empty());
}

struct PiecesCase {
  const char* what;
  double ra, dec, w, h;
  int firstBand, lastBand;
  std::vector<std::pair<int, int>> cells;  // the pieces of every band
};

TEST(RegionPieces, BandsAndCellsOfAField) {
  const std::vector<PiecesCase> cases = {
      {"seam below 0: 358-359 and 0-4", 1, 0, 1.5, 1.5, 87, 93, {{358, 359}, {0, 4}}},
      {"seam above 360: 356-359 and 0-2", 359, 0, 1.5, 1.5, 87, 93, {{356, 359}, {0, 2}}},
      {"range ending at cell 360 ends at 359", 357, 0, 1.5, 1.5, 87, 93, {{354, 359}}},
      {"plain field", 100, 20.2, 1.5, 1.5, 107, 113, {{96, 103}}},
      {"north polar cap at +89.5", 10, 89.5, 1.5, 1.5, 175, 179, {{0, 359}}},
      {"south polar cap at -89.5", 10, -89.5, 1.5, 1.5, 0, 5, {{0, 359}}},
      {"wider than 60 degrees of right ascension: all cells", 10, 86, 1.5, 1.5, 173, 179, {{0, 359}}},
      {"pole itself", 0, 90, 1.5, 1.5, 175, 179, {{0, 359}}},
  };
  for (const PiecesCase& c : cases) {
    const std::vector<CellPiece> pieces = RegionPieces({c.ra, c.dec, c.w, c.h});
    ASSERT_EQ(pieces.size(), (c.lastBand - c.firstBand + 1) * c.cells.size()) << c.what;
    std::size_t i = 0;
    for (int band = c.firstBand; band <= c.lastBand; ++band)
      for (const auto& [first, last] : c.cells) {
        EXPECT_EQ(pieces[i].band, band) << c.what;
        EXPECT_EQ(pieces[i].firstCell, first) << c.what;
        EXPECT_EQ(pieces[i].lastCell, last) << c.what;
        ++i;
      }
  }
}

// A deep catalogue opened from a temporary folder (no bright list unless written).
struct OpenedCatalogue {
  TempDir dir;
  DeepFixture deep;
  CatalogueState state;
  OpenedCatalogue(const std::vector<DeepFixtureStar>& stars, const std::vector<BrightFixtureStar>& bright = {},
                  const std::string& name = "TRC1")
      : deep(test::MakeDeepCatalogue(stars)) {
    WriteCatalogue(dir, name, deep);
    if (!bright.empty()) dir.Write("onlybrs.dat", test::BrightListBytes(bright));
  }
  bool Start() {
    const bool ok = StartCatalogues(state, dir.Path());
    LoadBrightList(state);
    return ok;
  }
};

TEST(QueryRegion, SeamFieldReadsCells358To359And0To4Only) {
  OpenedCatalogue c({{358.5, 0.2, 0, 0, 9, 9},
                     {359.9, -0.3, 0, 0, 9, 9},
                     {0.1, 0.5, 0, 0, 9, 9},
                     {3.5, -0.5, 0, 0, 9, 9},
                     // Within four half-widths of the centre, but in cells the field does not read.
                     {5.5, 0.0, 0, 0, 9, 9},
                     {357.5, 0.0, 0, 0, 9, 9}});
  ASSERT_TRUE(c.Start());
  ASSERT_TRUE(c.state.deepCatalogueOpen);
  const int last = QueryRegion(c.state, {1, 0, 1.5, 1.5}, 0);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(c.state.recordsRead, 4);  // only the records of the two pieces
  std::set<int> expected;
  for (auto [ra, dec] : {std::pair{358.5, 0.2}, {359.9, -0.3}, {0.1, 0.5}, {3.5, -0.5}})
    expected.insert(test::FixtureRecordAt(c.deep, ra, dec));
  EXPECT_EQ(DeepNumbers(c.state, 0, last), expected);
}

TEST(QueryRegion, NorthPolarCapAtPlus89_5ReadsBands175To179InEveryCell) {
  OpenedCatalogue c({{200.0, 88.2, 0, 0, 9, 9},   // band 178, across the pole from the centre
                     {0.5, 85.5, 0, 0, 9, 9},     // band 175, 4 degrees from the centre
                     {120.0, 89.9, 0, 0, 9, 9},   // band 179
                     {0.5, 84.9, 0, 0, 9, 9}});   // band 174: not read though within the tangent-plane window
  ASSERT_TRUE(c.Start());
  const int last = QueryRegion(c.state, {0.5, 89.5, 1.5, 1.5}, 0);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(c.state.recordsRead, 3);
  EXPECT_EQ(DeepNumbers(c.state, 0, last).count(test::FixtureRecordAt(c.deep, 0.5, 84.9)), 0u);
}

TEST(QueryRegion, MagnitudeWindowAndFieldExtremes) {
  OpenedCatalogue c({{100.0, 20.0, 0, 0, 3.0, 2.5},
                     {100.2, 20.1, 0, 0, 9.0, 8.0},
                     {100.4, 20.2, 0, 0, 12.0, 11.5},
                     {101.0, 20.3, 0, 0, 14.0, 13.0}});
  ASSERT_TRUE(c.Start());
  StarField field{100.2, 20.2, 1.5, 1.5, 11.5f, 3.0f};
  const int last = QueryRegion(c.state, field, 0);
  // 2.5 is brighter than the floor, 13.0 fainter than the limit; 11.5 equals the limit and is taken.
  EXPECT_EQ(last, 2);
  EXPECT_FLOAT_EQ(c.state.fieldBrightest, 2.5f);
  EXPECT_FLOAT_EQ(c.state.fieldFaintest, 13.0f);
  // The extremes only move outwards.
  QueryRegion(c.state, {100.2, 20.2, 0.1, 0.1}, 0);
  EXPECT_FLOAT_EQ(c.state.fieldBrightest, 2.5f);
  EXPECT_FLOAT_EQ(c.state.fieldFaintest, 13.0f);
  // After a reset a narrow field sets them afresh.
  ResetFieldMagnitudes(c.state);
  QueryRegion(c.state, {100.4, 20.2, 0.02, 0.02}, 0);
  EXPECT_FLOAT_EQ(c.state.fieldBrightest, 11.5f);
  EXPECT_FLOAT_EQ(c.state.fieldFaintest, 11.5f);
}

TEST(QueryRegion, StarsOnTheFarSideOfTheSkyAreNotTaken) {
  // With a field wide enough to read every band and cell, the antipode of the centre projects onto the centre
  // of the tangent plane; it must not be taken.
  OpenedCatalogue c({{10.0, 0.0, 0, 0, 9, 9}, {190.0, 0.0, 0, 0, 9, 9}});
  ASSERT_TRUE(c.Start());
  const int last = QueryRegion(c.state, {10.0, 0.0, 40, 50}, 0);
  EXPECT_EQ(c.state.recordsRead, 2);
  ASSERT_EQ(last, 1);
  EXPECT_NEAR(c.state.stars[1].RaDeg, 10.0, 1e-6);
}

struct CrossCase {
  const char* what;
  double deepV;
  double offset;  // degrees added to both coordinates of the deep star
  bool matched;
};

TEST(CrossIdentification, DeepStarBelow7_5AtABrightStarsPlaceSharesNumbers) {
  const std::vector<CrossCase> cases = {
      {"V 7.49 at the same place", 7.49, 0, true},
      {"V 7.5 is not looked up", 7.5, 0, false},
      {"0.0009 degree away", 7.0, 0.0009, true},
      {"0.0011 degree away", 7.0, 0.0011, false},
  };
  for (const CrossCase& k : cases) {
    const BrightFixtureStar bright{54061, 417, 165.932, 61.751, -0.134, -0.035, 2.85, 1.79};
    OpenedCatalogue c({{165.932 + k.offset, 61.751 + k.offset, 0, 0, 8.1, k.deepV}}, {bright}, "TYC2");
    ASSERT_TRUE(StartCatalogues(c.state, c.dir.Path()));
    LoadBrightList(c.state);
    ASSERT_EQ(c.state.brightStarCount, 1);
    ASSERT_TRUE(SwitchDeepCatalogue(c.state, c.dir.Path() + "/TYC2bin.dat"));
    const int last = QueryRegion(c.state, {165.9, 61.7, 1.5, 1.5}, c.state.brightStarCount);
    ASSERT_EQ(last, 2) << k.what;
    const StarRecord& deep = c.state.stars[2];
    const StarRecord& star1 = c.state.stars[1];
    EXPECT_EQ(deep.TycNumber, 0);  // the only record of the file is record 0
    if (k.matched) {
      EXPECT_EQ(deep.HipNumber, 54061) << k.what;
      EXPECT_EQ(deep.Fk5Number, 417) << k.what;
      EXPECT_FLOAT_EQ(star1.MagV, static_cast<float>(k.deepV)) << k.what;
      EXPECT_FLOAT_EQ(star1.MagB, 8.1f) << k.what;
    } else {
      EXPECT_EQ(deep.HipNumber, 0) << k.what;
      EXPECT_EQ(deep.Fk5Number, 0) << k.what;
      EXPECT_FLOAT_EQ(star1.MagV, 1.79f) << k.what;
      EXPECT_FLOAT_EQ(star1.MagB, 2.85f) << k.what;
    }
    EXPECT_EQ(star1.HipNumber, 54061);
  }
}

TEST(CrossIdentification, BrightStarTakesTheDeepRecordNumber) {
  // Two deep stars in one cell so that the matched one is record 1, not 0 (0 would not tell).
  const BrightFixtureStar bright{11767, 907, 37.9546, 89.2641, 0.038, -0.015, 2.6, 1.97};
  OpenedCatalogue c({{37.1, 89.1, 0, 0, 11, 10.5}, {37.9546, 89.2641, 0, 0, 2.6, 2.0}}, {bright}, "TYC2");
  ASSERT_TRUE(StartCatalogues(c.state, c.dir.Path()));
  LoadBrightList(c.state);
  ASSERT_TRUE(SwitchDeepCatalogue(c.state, c.dir.Path() + "/TYC2bin.dat"));
  QueryRegion(c.state, {37.95, 89.26, 1.5, 1.5}, 1);
  const int record = test::FixtureRecordAt(c.deep, 37.9546, 89.2641);
  ASSERT_EQ(record, 1);
  EXPECT_EQ(c.state.stars[1].TycNumber, 1);
  EXPECT_EQ(c.state.stars[1].TrcNumber, 0);
  EXPECT_FLOAT_EQ(c.state.stars[1].MagV, 2.0f);
}

TEST(StarBuffer, FullBufferOverwritesTheLastEntry) {
  // A bright list of 23780 records keeps 23777, the last slot holding the last record; deep stars added to a
  // full buffer land on entry 23777 one after another.
  std::vector<BrightFixtureStar> bright(23780);
  for (int i = 0; i < 23780; ++i) bright[i] = {i + 1, 0, 10.0 + i * 0.01, -30.0, 0, 0, 7, 7};
  OpenedCatalogue c({{200.0, 10.0, 0, 0, 9, 9}, {200.1, 10.1, 0, 0, 9, 9}, {200.2, 10.2, 0, 0, 9, 9.5}}, bright);
  ASSERT_TRUE(c.Start());
  EXPECT_EQ(c.state.brightStarCount, 23777);
  EXPECT_EQ(c.state.stars[23777].HipNumber, 23780);
  EXPECT_EQ(c.state.stars[23776].HipNumber, 23776);
  const int last = QueryRegion(c.state, {200.1, 10.1, 1.5, 1.5}, c.state.brightStarCount);
  EXPECT_EQ(last, 23777);
  EXPECT_EQ(c.state.starsOverwritten, 3);
  EXPECT_EQ(c.state.stars[23777].HipNumber, 0);
  EXPECT_EQ(c.state.stars[23777].TrcNumber, test::FixtureRecordAt(c.deep, 200.2, 10.2));
  EXPECT_FLOAT_EQ(c.state.stars[23777].MagV, 9.5f);
  // Out-of-range numbers are refused, not written.
  EXPECT_FALSE(PutStar(c.state, 0));
  EXPECT_FALSE(PutStar(c.state, 23778));
  EXPECT_FALSE(GetStar(c.state, 23778));
}

TEST(Catalogues, StartLooksForTrc1AndServesTheBrightListWithoutIt) {
  const BrightFixtureStar vega{91262, 699, 279.2347, 38.7837, 0.201, 0.287, 0.0, 0.03};
  OpenedCatalogue c({{279.0, 38.5, 0, 0, 9, 9}}, {vega}, "TYC2");
  EXPECT_TRUE(c.Start());
  EXPECT_TRUE(c.state.brightListOpen);
  EXPECT_FALSE(c.state.deepCatalogueOpen);
  EXPECT_EQ(c.state.catalogueName, "TRC1");
  EXPECT_EQ(c.state.brightStarCount, 1);
  EXPECT_EQ(ChartStarField(c.state, {279, 38.5, 15, 15}, true), 1);
  EXPECT_EQ(QueryRegion(c.state, {279, 38.5, 1.5, 1.5}, 1), 1);  // no deep catalogue: nothing added
}

// Each file is looked for on its own through the search folders: the bright list in one folder and the deep
// catalogue in the next are both opened (before, the first folder holding either was kept, and the deep catalogue
// of the second folder was never opened).
TEST(Catalogues, BrightListAndDeepCatalogueInDifferentSearchFoldersBothOpen) {
  const BrightFixtureStar vega{91262, 699, 279.2347, 38.7837, 0.201, 0.287, 0.0, 0.03};
  TempDir empty, brightFolder, deepFolder;
  brightFolder.Write("onlybrs.dat", test::BrightListBytes({vega}));
  WriteCatalogue(deepFolder, "TRC1", test::MakeDeepCatalogue({{50.0, 10.0, 0, 0, 9, 9}}));
  for (const bool brightFirst : {true, false}) {
    CatalogueState s;
    s.searchFolders = brightFirst ? std::vector<std::string>{brightFolder.Path() + "/", deepFolder.Path() + "/"}
                                  : std::vector<std::string>{deepFolder.Path() + "/", brightFolder.Path() + "/"};
    ASSERT_TRUE(StartCatalogues(s, empty.Path())) << brightFirst;
    EXPECT_TRUE(s.brightListOpen) << brightFirst;
    EXPECT_TRUE(s.deepCatalogueOpen) << brightFirst;
    EXPECT_EQ(s.catalogueFolder, deepFolder.Path()) << brightFirst;
    EXPECT_EQ(s.deepCataloguePath, deepFolder.Path() + "/TRC1bin.dat") << brightFirst;
  }
  // A .dat whose index lies in another folder is no catalogue: the index is taken from the .dat's folder only.
  TempDir datOnly, idrOnly;
  const DeepFixture deep = test::MakeDeepCatalogue({{50.0, 10.0, 0, 0, 9, 9}});
  datOnly.Write("TRC1bin.dat", deep.dat);
  idrOnly.Write("TRC1bin.idr", deep.idr);
  CatalogueState split;
  split.searchFolders = {datOnly.Path() + "/", idrOnly.Path() + "/"};
  EXPECT_FALSE(StartCatalogues(split, empty.Path()));
}

TEST(Catalogues, NeitherSourceMeansNoCatalogues) {
  TempDir dir;
  CatalogueState s;
  EXPECT_FALSE(StartCatalogues(s, dir.Path()));
  EXPECT_FALSE(s.brightListOpen);
  EXPECT_FALSE(s.deepCatalogueOpen);
}

TEST(Catalogues, PickingTyc2binDatInAnyFolderNamesTheCatalogueTyc2) {
  OpenedCatalogue start({{50.0, 10.0, 0, 0, 9, 9}});  // TRC1, found at start
  ASSERT_TRUE(start.Start());
  ASSERT_TRUE(start.state.deepCatalogueOpen);
  EXPECT_EQ(QueryRegion(start.state, {50, 10, 1.5, 1.5}, 0), 1);
  EXPECT_EQ(start.state.stars[1].TycNumber, 0);
  EXPECT_EQ(start.state.stars[1].TrcNumber, 0);

  TempDir other;
  std::filesystem::create_directories(other.Path() + "/deep/er");
  const DeepFixture tycho =
      test::MakeDeepCatalogue({{50.0, 10.0, 0, 0, 9, 9}, {50.1, 10.1, 0, 0, 9, 9}, {50.2, 10.2, 0, 0, 9, 9}});
  other.Write("deep/er/tyc2bin.dat", tycho.dat);
  other.Write("deep/er/tyc2bin.idr", tycho.idr);
  ASSERT_TRUE(SwitchDeepCatalogue(start.state, other.Path() + "/deep/er/tyc2bin.dat"));
  EXPECT_EQ(start.state.catalogueName, "TYC2");
  EXPECT_EQ(start.state.catalogueFolder, other.Path() + "/deep/er");
  EXPECT_EQ(start.state.deepCataloguePath, other.Path() + "/deep/er/tyc2bin.dat");
  const int last = QueryRegion(start.state, {50.1, 10.1, 1.5, 1.5}, 0);
  ASSERT_EQ(last, 3);
  EXPECT_EQ(start.state.stars[3].TycNumber, 2);
  EXPECT_EQ(start.state.stars[3].TrcNumber, 0);
}

TEST(Catalogues, PickedCatalogueWithoutIndexOrWithABadNameChangesNothing) {
  OpenedCatalogue start({{50.0, 10.0, 0, 0, 9, 9}});
  ASSERT_TRUE(start.Start());
  TempDir other;
  other.Write("TYC2bin.dat", start.deep.dat);  // no .idr
  other.Write("ab.dat", start.deep.dat);
  for (const std::string& pick : {other.Path() + "/TYC2bin.dat", other.Path() + "/ab.dat",
                                  other.Path() + "/nothing.dat"}) {
    EXPECT_FALSE(SwitchDeepCatalogue(start.state, pick)) << pick;
    EXPECT_FALSE(start.state.message.empty()) << pick;
    EXPECT_TRUE(start.state.deepCatalogueOpen);
    EXPECT_EQ(start.state.catalogueName, "TRC1");
    EXPECT_EQ(start.state.deepCataloguePath, start.dir.Path() + "/TRC1bin.dat");
  }
  EXPECT_EQ(QueryRegion(start.state, {50, 10, 1.5, 1.5}, 0), 1);
}

struct DamageCase {
  const char* what;
  void (*damage)(std::vector<std::int32_t>& entries);
  std::size_t cutBytes;  // bytes cut from the end of the index file
  const char* reason;    // part of the message, UTF-8
};

TEST(Catalogues, DamagedIndexIsRefusedWithTheReason) {
  // Three records in band 100.
  const std::vector<DeepFixtureStar> stars = {
      {10.5, 10.5, 0, 0, 9, 9}, {20.5, 10.5, 0, 0, 9, 9}, {30.5, 10.5, 0, 0, 9, 9}};
  const std::vector<DamageCase> cases = {
      {"entry smaller than the one before",
       [](std::vector<std::int32_t>& e) { e[100 * 360 + 21] = e[100 * 360 + 20] - 1; }, 0, "меньше предыдущего"},
      {"negative first entry", [](std::vector<std::int32_t>& e) { e[0] = -1; }, 0, "отрицателен"},
      {"band of more than 65535 records",
       [](std::vector<std::int32_t>& e) {
         for (int i = 101 * 360; i < 64801; ++i) e[i] += 65536;
       },
       0, "больше 65535"},
      {"entry past the end of the .dat", [](std::vector<std::int32_t>& e) { e[64800] += 1; }, 0, "за концом файла"},
      {"index cut short", [](std::vector<std::int32_t>&) {}, 4, "64800 элементов вместо 64801"},
  };
  for (const DamageCase& k : cases) {
    DeepFixture deep = test::MakeDeepCatalogue(stars);
    k.damage(deep.entries);
    std::string idr = test::IndexBytes(deep.entries);
    idr.resize(idr.size() - k.cutBytes);
    TempDir dir;
    dir.Write("TRC1bin.dat", deep.dat);
    dir.Write("TRC1bin.idr", idr);
    dir.Write("onlybrs.dat", test::BrightListBytes({{1, 0, 10, 10, 0, 0, 5, 5}}));
    CatalogueState s;
    EXPECT_TRUE(StartCatalogues(s, dir.Path())) << k.what;  // the bright list still serves
    EXPECT_FALSE(s.deepCatalogueOpen) << k.what;
    EXPECT_NE(Utf8(s.message).find(k.reason), std::string::npos) << k.what << ": " << Utf8(s.message);
    EXPECT_NE(Utf8(s.message).find("повреждён"), std::string::npos) << k.what;
    EXPECT_EQ(QueryRegion(s, {10.5, 10.5, 1.5, 1.5}, 0), 0) << k.what;

    // Picked later, the damaged catalogue is refused and the open one kept.
    OpenedCatalogue good({{50.0, 10.0, 0, 0, 9, 9}});
    ASSERT_TRUE(good.Start());
    dir.Write("TYC2bin.dat", deep.dat);
    dir.Write("TYC2bin.idr", idr);
    EXPECT_FALSE(SwitchDeepCatalogue(good.state, dir.Path() + "/TYC2bin.dat")) << k.what;
    EXPECT_TRUE(good.state.deepCatalogueOpen) << k.what;
    EXPECT_EQ(good.state.catalogueName, "TRC1") << k.what;
    EXPECT_NE(Utf8(good.state.message).find(k.reason), std::string::npos) << k.what;
  }
}

TEST(Catalogues, TruncatedBrightListReadsItsWholeRecords) {
  TempDir dir;
  std::string bytes = test::BrightListBytes(
      {{1, 0, 10, 10, 0, 0, 5, 5}, {2, 0, 20, 20, 0, 0, 6, 6}, {3, 257, 30, 30, 0, 0, 7, 7}});
  bytes += bytes.substr(0, 10);
  dir.Write("onlybrs.dat", bytes);
  CatalogueState s;
  ASSERT_TRUE(StartCatalogues(s, dir.Path()));
  LoadBrightList(s);
  EXPECT_EQ(s.brightStarCount, 3);
  EXPECT_EQ(s.stars[3].Fk5Number, 257);
  EXPECT_NE(Utf8(s.message).find("10 байт"), std::string::npos) << Utf8(s.message);
  EXPECT_FALSE(s.brightFile.IsOpen());
}

TEST(Catalogues, BrightListWithoutAWholeRecordIsNotOpened) {
  for (const std::size_t size : {std::size_t{0}, kBrightRecordSize - 1}) {
    TempDir dir;
    dir.Write("onlybrs.dat", test::BrightListBytes({{1, 0, 10, 10, 0, 0, 5, 5}}).substr(0, size));
    CatalogueState s;
    EXPECT_FALSE(StartCatalogues(s, dir.Path())) << size;
    EXPECT_FALSE(s.brightListOpen) << size;
    EXPECT_EQ(s.brightStarCount, 0) << size;
    EXPECT_EQ(Utf8(s.message), "onlybrs.dat: нет ни одной записи, файл не открыт") << size;
    LoadBrightList(s);
    EXPECT_EQ(s.brightStarCount, 0) << size;
  }
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(CrossIdentification, RightAscensionIsComparedAcrossTheSeam) {
  // 0.0004 degree apart across 0h: the same star, though the plain difference is 359.9996.
  const test::BrightFixtureStar bright{118000, 0, 359.9998, 5.0, 0, 0, 7.0, 6.5};
  OpenedCatalogue c({{0.0002, 5.0, 0, 0, 7.1, 6.6}}, {bright});
  ASSERT_TRUE(c.Start());
  ASSERT_EQ(QueryRegion(c.state, {0.0, 5.0, 1.5, 1.5}, 1), 2);
  EXPECT_EQ(c.state.stars[2].HipNumber, 118000);
  EXPECT_FLOAT_EQ(c.state.stars[1].MagV, 6.6f);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(QueryRegion, WindowIsFourHalfSizesOnTheTangentPlane) {
  // Stars placed by the inverse gnomonic projection of frames/Vector.h just inside and just outside 4 half-sizes
  // (0.8 degree for half-sizes of 0.2), all in cells the field reads.
  const long double rad = kDegToRad;
  const std::vector<std::pair<long double, long double>> inside = {{0.79 * rad, 0}, {0, 0.79 * rad}, {-0.79 * rad, 0}};
  const std::vector<std::pair<long double, long double>> outside = {{0.81 * rad, 0}, {0, 0.81 * rad}};
  std::vector<DeepFixtureStar> stars;
  for (const auto& list : {inside, outside})
    for (const auto& [xi, eta] : list) {
      const SkyPoint p = GnomonicInverse(20, 100, eta, xi);
      stars.push_back({static_cast<double>(p.ra), static_cast<double>(p.dec), 0, 0, 9, 9});
    }
  OpenedCatalogue c(stars);
  ASSERT_TRUE(c.Start());
  const int last = QueryRegion(c.state, {100, 20, 0.2, 0.2}, 0);
  EXPECT_EQ(c.state.recordsRead, 5);
  EXPECT_EQ(last, 3);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(CrossIdentification, FirstMatchingBrightStarInBufferOrderWins) {
  // Both bright stars lie within 0.001 degree of the deep star; the second is nearer and lower in declination,
  // but the first in buffer order takes the numbers.
  const std::vector<BrightFixtureStar> bright = {{1001, 11, 120.0, 20.0008, 0, 0, 6, 6},
                                                 {1002, 12, 120.0, 19.9999, 0, 0, 6, 6}};
  OpenedCatalogue c({{120.0, 20.0, 0, 0, 7.2, 7.0}}, bright);
  ASSERT_TRUE(c.Start());
  ASSERT_EQ(QueryRegion(c.state, {120, 20, 1.5, 1.5}, 2), 3);
  EXPECT_EQ(c.state.stars[3].HipNumber, 1001);
  EXPECT_EQ(c.state.stars[3].Fk5Number, 11);
  EXPECT_FLOAT_EQ(c.state.stars[1].MagV, 7.0f);
  EXPECT_FLOAT_EQ(c.state.stars[2].MagV, 6.0f);
  // Only the first bright star is looked at when the query is told of one bright star.
  c.state.stars[1].HipNumber = 1001;
  ASSERT_EQ(QueryRegion(c.state, {120, 20, 1.5, 1.5}, 1), 2);
  EXPECT_EQ(c.state.stars[2].HipNumber, 1001);
}

}  // namespace
}  // namespace zen
