// Constellation lookup: Roman's (1987) own sample positions, bright stars of known constellations, points on either
// side of a boundary, and the name table of the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "frames/Constellations.h"
#include "frames/Vector.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

std::string_view Lookup(long double raHours, long double decDeg, long double year) {
  return ConstellationOf(raHours * kPi / 12, decDeg * kDegToRad, year);
}

TEST(Constellations, RomansSamplePositionsEquinox1950) {
  // The sample output of Roman's program (CDS VI/42 ReadMe), positions for the equinox 1950.0; they exercise the
  // Newcomb precession to B1875.0 as well as the table.
  struct Case {
    long double ra, dec;
    const char* expected;
  };
  const Case cases[] = {{9.0, 65.0, "UMa"},     {23.5, -20.0, "Aqr"},    {5.12, 9.12, "Ori"},
                        {9.4555, -19.9, "Hya"}, {12.8888, 22.0, "Com"},  {15.6687, -12.1234, "Lib"},
                        {19.0, -40.0, "CrA"},   {6.2222, -81.1234, "Men"}};
  for (const Case& c : cases)
    EXPECT_EQ(Lookup(c.ra, c.dec, 1950), c.expected) << static_cast<double>(c.ra) << ' ' << static_cast<double>(c.dec);
}

TEST(Constellations, KnownStarsAndDirectionsOfJ2000) {
  struct Case {
    long double ra, dec;  // hours, degrees, J2000.0
    const char* expected;
  };
  const Case cases[] = {
      {2.5303, 89.2641, "UMi"},   // Polaris
      {6.7525, -16.7161, "CMa"},  // Sirius
      {18.6156, 38.7837, "Lyr"},  // Vega
      {5.9195, 7.4071, "Ori"},    // Betelgeuse
      {14.2610, 19.1824, "Boo"},  // Arcturus
      {5.2782, 45.9980, "Aur"},   // Capella
      {0, 89, "UMi"},             // the directions listed with the boundary table
      {3, -89.5, "Oct"},
      {5.5, 0, "Ori"},
      {18.6, 38.8, "Lyr"},
      {6.75, -16.7, "CMa"},
      {0, -90, "Oct"},  // the south pole itself (right ascension undefined)
      {0, 90, "UMi"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lookup(c.ra, c.dec, 2000), c.expected) << static_cast<double>(c.ra) << ' ' << static_cast<double>(c.dec);
}

TEST(Constellations, EitherSideOfABoundaryAtB1875) {
  // At the equinox of the table no precession applies, so the rows decide alone: lower declination inclusive,
  // lower right ascension inclusive, upper right ascension exclusive.
  struct Case {
    long double ra, dec;
    const char* expected;
  };
  const Case cases[] = {
      {10, 86.5001, "UMi"}, {10, 86.4999, "Cam"},  // UMi from 86.5 deg between 8 h and 14.5 h
      {8.0001, 87, "UMi"},  {7.9999, 87, "Cep"},   // Cep from 85 deg between 0 h and 8 h
      {4.6166, 0.1, "Tau"}, {4.6168, 0.1, "Ori"},  // Tau / Ori on the equator at 4.6167 h
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lookup(c.ra, c.dec, 1875), c.expected) << static_cast<double>(c.ra) << ' ' << static_cast<double>(c.dec);
}

TEST(Constellations, BadDirectionGivesNoConstellation) {
  EXPECT_EQ(ConstellationOf(std::nanl(""), 0.3, 2000), kNoConstellation);
  EXPECT_EQ(kNoConstellation, " ? ");
}

TEST(Constellations, TablesAreComplete) {
  // The published table: 357 rows, all 88 constellations, the last row the whole sky south of -90 for Octans.
  ASSERT_EQ(kConstellationBoundaries.size(), 357u);
  std::set<int> numbers;
  for (const ConstellationBoundary& row : kConstellationBoundaries) {
    EXPECT_GE(row.number, 1);
    EXPECT_LE(row.number, 88);
    EXPECT_LT(row.lowRa, row.highRa);
    numbers.insert(row.number);
  }
  EXPECT_EQ(numbers.size(), 88u);
  const ConstellationBoundary& last = kConstellationBoundaries.back();
  EXPECT_EQ(kConstellationAbbreviations[last.number - 1], "Oct");
  EXPECT_EQ(last.lowDec, -90);

  // Every abbreviation has exactly one entry in the name table.
  ASSERT_EQ(kConstellationNames.size(), 88u);
  for (std::string_view abbreviation : kConstellationAbbreviations)
    EXPECT_NE(FindConstellationName(abbreviation), nullptr) << abbreviation;
  EXPECT_EQ(FindConstellationName("XYZ"), nullptr);
  const ConstellationName* uma = FindConstellationName("UMa");
  ASSERT_NE(uma, nullptr);
  EXPECT_EQ(uma->russian, "Большая Медведица"_cp);
  EXPECT_EQ(uma->latin, "Ursa Major");
  EXPECT_EQ(FindConstellationName("Vel")->latin, "Velorum");
  EXPECT_EQ(FindConstellationName("Vul")->russian, "Лисички"_cp);
}

}  // namespace
}  // namespace zen
