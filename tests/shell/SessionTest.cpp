// The shell's session defaults and the moment taken from the clock.
#include "shell/Session.h"

#include <gtest/gtest.h>

#include "time/Calendar.h"

namespace zen {
namespace {

Session ChangedSession() {
  Session s;
  s.viewState = 'L';
  s.refractionOn = false;
  s.magnitudeLimit = 6.2f;
  s.magnitudeFloor = 1;
  s.timeStep = 1;
  s.timeStepIndex = 3;
  s.fieldIndex = 5;
  s.currentSiteIndex = 7;
  s.chart.fieldHalfHeight = 40;
  s.objectChosen = true;
  s.chosenKind = 'S';
  s.chosenName = "ISS";
  s.globeSatelliteCount = 8;
  s.globeSitePicked = true;
  return s;
}

TEST(ResetSessionDefaults, CatalogueDecidesTheField) {
  struct Case {
    OpenCatalogueSources sources;
    long double fieldHalfHeight;
    bool brightListInUse;
  };
  for (const Case& c : {Case{{true, false}, 15.0L, true}, Case{{true, true}, 15.0L, true},
                        Case{{false, true}, 1.5L, false}}) {
    Session s = ChangedSession();
    ASSERT_TRUE(ResetSessionDefaults(s, 2, c.sources));
    EXPECT_EQ(s.chart.fieldHalfHeight, c.fieldHalfHeight);
    EXPECT_EQ(s.brightListInUse, c.brightListInUse);
    EXPECT_EQ(s.magnitudeLimit, 25.0f);
    EXPECT_EQ(s.magnitudeFloor, -5.0f);
    EXPECT_EQ(s.viewState, 'S');
    EXPECT_TRUE(s.refractionOn);
    EXPECT_EQ(s.timeStep, 1.0L / 24);
    EXPECT_EQ(s.timeStepIndex, 18);
    EXPECT_FALSE(s.objectChosen);
    EXPECT_EQ(s.chosenKind, ' ');
    EXPECT_TRUE(s.chosenName.empty());
    EXPECT_EQ(s.globeSatelliteCount, 0);
    EXPECT_FALSE(s.globeSitePicked);
  }
}

TEST(ResetSessionDefaults, OnlyStartUpResetsSiteAndFieldIndex) {
  Session s = ChangedSession();
  ResetSessionDefaults(s, 2, {true, false});
  EXPECT_EQ(s.fieldIndex, 5);
  EXPECT_EQ(s.currentSiteIndex, 7);
  ResetSessionDefaults(s, 0, {true, false});
  EXPECT_EQ(s.fieldIndex, 1);
  EXPECT_EQ(s.currentSiteIndex, 1);
}

TEST(ResetSessionDefaults, NoCatalogueChangesNothing) {
  Session s = ChangedSession();
  EXPECT_FALSE(ResetSessionDefaults(s, 0, {false, false}));
  EXPECT_EQ(s.viewState, 'L');
  EXPECT_EQ(s.chart.fieldHalfHeight, 40);
  EXPECT_EQ(s.chosenName, "ISS");
}

TEST(Session, StartFoldersAndWindowDefaults) {
  Session s;
  SetStartFolders(s, "/home/observer/zen");
  EXPECT_EQ(s.elementsFolder, "/home/observer/zen");
  EXPECT_EQ(s.resultsFolder, "/home/observer/zen");
  EXPECT_EQ(s.sitesFolder, "/home/observer/zen");
  EXPECT_TRUE(s.catalogueFolder.empty());  // the folder the deep catalogue is found in
  EXPECT_EQ(s.lastMouseX, -100);
  EXPECT_TRUE(s.skipFirstPaint);
  EXPECT_FALSE(s.closing);
}

TEST(MomentFromClock, SecondsDroppedAndOffsetsTaken) {
  // Zvenigorod's defaults: zone 2 h + decree 1 h. Expected values from CalendarToJD of the local date (Meeus,
  // checked by the calendar tests) and plain hour arithmetic; exact in extended precision to 1e-9 day.
  const long double offset = 3.0L / 24;
  // Winter, 23:59:59 local: 23:59 local, 20:59 UT.
  const long double winter = MomentFromClock({2026, 1, 15, 23, 59, 59}, offset, true);
  EXPECT_NEAR(static_cast<double>(winter - (CalendarToJD(15, 1, 2026) + (20 + 59 / 60.0L) / 24)), 0, 1e-9);
  // Summer (July): one hour more off when the site keeps summer time.
  const long double summer = MomentFromClock({2026, 7, 15, 12, 30, 0}, offset, true);
  EXPECT_NEAR(static_cast<double>(summer - (CalendarToJD(15, 7, 2026) + 8.5L / 24)), 0, 1e-9);
  const long double noSummer = MomentFromClock({2026, 7, 15, 12, 30, 0}, offset, false);
  EXPECT_NEAR(static_cast<double>(noSummer - summer), 1.0 / 24, 1e-9);
}

}  // namespace
}  // namespace zen
