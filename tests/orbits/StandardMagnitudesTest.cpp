// Standard magnitudes from a qs.mag-layout file and from the radar cross-sections of a SATCAT CSV.
#include <cmath>

#include <gtest/gtest.h>

#include "orbits/ElementReaders.h"
#include "orbits/StandardMagnitudes.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

const char* kQsMag =
    "qs.mag: intrinsic magnitudes\n"
    "25544  -0.5 ISS\n"
    "20580   2.2\n"
    "99999  40.0 refused: no satellite is that faint at 1000 km\n"
    "abc     1.0\n"
    "00694   6.5\n";
const char* kSatcat =
    "OBJECT_NAME,OBJECT_ID,NORAD_CAT_ID,OBJECT_TYPE,OPS_STATUS_CODE,OWNER,LAUNCH_DATE,LAUNCH_SITE,DECAY_DATE,"
    "PERIOD,INCLINATION,APOGEE,PERIGEE,RCS,DATA_STATUS_CODE,ORBIT_CENTER,ORBIT_TYPE\r\n"
    "\"ATLAS CENTAUR 2, R/B\",1963-047A,694,R/B,,US,1963-11-27,AFETR,,100.0,30.3,466,1486,5.2,,EA,ORB\r\n"
    "HST,1990-037B,20580,PAY,+,US,1990-04-24,AFETR,,95.4,28.5,540,535,15.0,,EA,ORB\r\n"
    "TINY,2000-001A,30000,DEB,,US,2000-01-01,AFETR,,95.0,51.0,400,390,1,,EA,ORB\r\n"
    "UNKNOWN RCS,2001-001A,30001,DEB,,US,2001-01-01,AFETR,,95.0,51.0,400,390,,,EA,ORB\r\n"
    "ZERO RCS,2001-001B,30002,DEB,,US,2001-01-01,AFETR,,95.0,51.0,400,390,0,,EA,ORB\r\n";

TEST(StandardMagnitudes, ReadersAndTheirPrecedence) {
  StandardMagnitudeTable table;
  EXPECT_EQ(ReadQsMagText(kQsMag, table), 3);
  EXPECT_EQ(ReadSatcatText(kSatcat, table), 3);
  EXPECT_EQ(ReadSatcatText("NAME,NUMBER\nA,1\n", table), -1);
  // 1 m^2 is magnitude 8 (Matson's relation); ten times the area is 2.5 magnitudes brighter.
  EXPECT_FLOAT_EQ(MagnitudeOfRadarCrossSection(1), 8.0f);
  EXPECT_FLOAT_EQ(table.estimated.at(30000), 8.0f);
  EXPECT_NEAR(table.estimated.at(20580), 8 - 2.5 * std::log10(15.0), 1e-6);
  EXPECT_EQ(table.estimated.count(30001), 0u);
  EXPECT_EQ(table.estimated.count(30002), 0u);

  ElementListState list;
  struct Case {
    std::int32_t number;
    float own;         // the set's own magnitude (99: none)
    float magnitude;   // after
    bool estimated;
  };
  const std::vector<Case> cases = {
      {25544, 99, -0.5f, false},  // observed
      {20580, 99, 2.2f, false},   // observed wins over the estimate
      {694, 99, 6.5f, false},     // leading zeros of the number
      {30000, 99, 8.0f, true},    // only the estimate
      {30001, 99, 99, false},     // neither
      {25544, 3.0f, 3.0f, false}, // the set's own magnitude is kept
  };
  std::vector<TElementSet> sets;
  for (const Case& c : cases) {
    TElementSet s;
    s.CatalogueNumber = c.number;
    s.Magnitude = c.own;
    sets.push_back(s);
  }
  ReplaceElementList(list, sets);
  EXPECT_EQ(ApplyStandardMagnitudes(list, table), 4);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FLOAT_EQ(list.ElementList[i].Magnitude, cases[i].magnitude) << cases[i].number;
    EXPECT_EQ(list.ElementList[i].MagnitudeEstimated, cases[i].estimated) << cases[i].number;
  }
}

TEST(StandardMagnitudes, TextOfTheLists) {
  EXPECT_EQ(MagnitudeText(5.14f, false, 5), "  5.1");
  EXPECT_EQ(MagnitudeText(5.14f, true, 5), " ~5.1");
  EXPECT_EQ(MagnitudeText(-1.25f, true, 5), "~-1.2");
  EXPECT_EQ(MagnitudeText(99, true, 5), "     ");
}

TEST(StandardMagnitudes, FilesBesideTheElementFileAreRead) {
  test::TempDir dir;
  dir.Write("qs.mag", kQsMag);
  dir.Write("satcat.csv", kSatcat);
  const std::string tle = dir.Write("iss.tle", test::IssTwoLineText());
  ElementListState list;
  ReadElementFile(list, tle, DetectElementFormat(tle));
  ASSERT_EQ(list.ElementCount, 1);
  EXPECT_FLOAT_EQ(list.ElementList[0].Magnitude, -0.5f);
}

}  // namespace
}  // namespace zen
