// The satellite choice of the commands that need a satellite: the element-set chooser and its "папка".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "orbits/ElementReaders.h"
#include "shell/SatelliteChoice.h"
#include "text/Cp1251.h"
#include "shell/Session.h"
#include "support/FakeDialogHost.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

const std::string kTwoLines = test::IssTwoLineText("\r\n");

TEST(SatelliteChoice, ChosenSetIsReturned) {
  Session session;
  ElementListState elements;
  ReplaceElementList(elements, std::vector<TElementSet>(2));
  elements.ElementList[1].Name = "LAGEOS 1";
  test::FakeDialogHost host;
  host.elementAnswers = {{true, 2, false}};
  const auto chosen = ChooseSatellite(host, session, elements);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->Name, "LAGEOS 1");
}

TEST(SatelliteChoice, CancelGivesNothing) {
  Session session;
  ElementListState elements;
  test::FakeDialogHost host;
  host.elementAnswers = {{false, -1, false}};
  EXPECT_FALSE(ChooseSatellite(host, session, elements).has_value());
  // A number outside the list (an empty list "chosen") is no choice either.
  host.elementAnswers = {{true, 1, false}};
  EXPECT_FALSE(ChooseSatellite(host, session, elements).has_value());
}

TEST(SatelliteChoice, FolderButtonReadsAnotherFileAndShowsTheChooserAgain) {
  test::TempDir dir, empty;
  const std::string path = dir.Write("iss.tle", kTwoLines);
  const std::string junk = dir.Write("junk.txt", "nothing here\r\n");
  Session session;
  session.startFolder = session.elementsFolder = empty.Path();
  ElementListState elements;
  test::FakeDialogHost host;
  host.elementAnswers = {{false, -1, true}, {false, -1, true}, {true, 1, false}};
  host.folderAnswers = {{true, dir.Path()}, {true, dir.Path()}};
  host.fileAnswers = {{true, false, junk}, {true, false, path}};
  const auto chosen = ChooseSatellite(host, session, elements);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->CatalogueNumber, 25544);
  EXPECT_EQ(host.elementChooserShown, 3);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], junk + std::string("  нет элементов"_cp));
  EXPECT_EQ(elements.ElementFileName, path);
}

TEST(SatelliteChoice, FolderButtonReadsAnElementMessage) {
  test::TempDir dir, empty;
  const std::string path = dir.Write(
      "iss.xml",
      "<?xml version=\"1.0\"?><ndm><omm><body><segment><metadata><OBJECT_NAME>ISS (ZARYA)</OBJECT_NAME>"
      "</metadata><data><meanElements><EPOCH>2018-01-20T21:33:14.841216</EPOCH><MEAN_MOTION>15.54190080"
      "</MEAN_MOTION><ECCENTRICITY>.0003646</ECCENTRICITY><INCLINATION>51.6424</INCLINATION><RA_OF_ASC_NODE>"
      "32.9776</RA_OF_ASC_NODE><ARG_OF_PERICENTER>28.7227</ARG_OF_PERICENTER><MEAN_ANOMALY>39.5332</MEAN_ANOMALY>"
      "</meanElements><tleParameters><NORAD_CAT_ID>25544</NORAD_CAT_ID><BSTAR>.3855E-4</BSTAR><MEAN_MOTION_DOT>"
      ".00002078</MEAN_MOTION_DOT><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></tleParameters></data></segment></body>"
      "</omm></ndm>");
  const std::string tle = dir.Write("iss.tle", kTwoLines);
  Session session;
  session.startFolder = session.elementsFolder = empty.Path();
  ElementListState fromTle;
  ReadElementFile(fromTle, tle, DetectElementFormat(tle));
  ElementListState elements;
  test::FakeDialogHost host;
  host.elementAnswers = {{false, -1, true}, {true, 1, false}};
  host.folderAnswers = {{true, dir.Path()}};
  host.fileAnswers = {{true, false, path}};
  const auto chosen = ChooseSatellite(host, session, elements);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(chosen->Name, "ISS (ZARYA)");
  EXPECT_EQ(chosen->Epoch, fromTle.ElementList[0].Epoch);
  EXPECT_EQ(chosen->MeanMotion, fromTle.ElementList[0].MeanMotion);
}

}  // namespace
}  // namespace zen
