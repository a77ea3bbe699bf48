// The shell's session defaults and the moment taken from the clock.
#include "shell/Session.h"

#include <gtest/gtest.h>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"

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

TEST(Session, StartFolders) {
  Session s;
  SetStartFolders(s, "/home/observer/zen");
  EXPECT_EQ(s.elementsFolder, "/home/observer/zen");
  EXPECT_EQ(s.resultsFolder, "/home/observer/zen");
  EXPECT_EQ(s.sitesFolder, "/home/observer/zen");
  EXPECT_TRUE(s.catalogueFolder.empty());  // the folder the deep catalogue is found in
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

TEST(MomentFromClock, AUtcReadingIsTakenAsItIsWithItsSeconds) {
  // The computer's clock counts UTC: neither the site's zone nor its summer time applies, and the seconds stay
  // (12:30:05 UTC must not become 09:30 or 12:30:00).
  const long double offset = 3.0L / 24;
  for (const bool summer : {false, true}) {
    const long double moment = MomentFromClock({2026, 7, 19, 12, 30, 5, true}, offset, summer);
    EXPECT_NEAR(static_cast<double>(moment - (CalendarToJD(19, 7, 2026) + (12.5L + 5 / 3600.0L) / 24)), 0, 1e-9);
  }
}

TEST(ReadUtcClock, AgreesWithTheSystemClockInUtc) {
  // ClockMoment reads std::chrono's system clock, an independent path to the same UTC.
  const long double before = ClockMoment();
  const long double read = MomentFromClock(ReadUtcClock(), 3.0L / 24, true);
  const long double after = ClockMoment();
  EXPECT_GE(static_cast<double>(read), static_cast<double>(before) - 1.5 / 86400);
  EXPECT_LE(static_cast<double>(read), static_cast<double>(after) + 1.5 / 86400);
}

TEST(ResetSession, StartUpTakesTheBuiltInSiteAndTheClock) {
  Session s = ChangedSession();
  const LocalClock clock{2026, 12, 20, 9, 45, 30};
  ASSERT_TRUE(ResetSession(s, 0, {true, false}, clock));
  EXPECT_EQ(s.currentSite.Number, 1872);
  EXPECT_EQ(s.currentSite.Name, std::string("Звенигород"_cp));
  EXPECT_EQ(s.siteList.SiteCount, 1);
  EXPECT_EQ(s.currentSiteIndex, 1);
  // Zone 2 h + decree 1 h; December: no summer time. 09:45 local is 06:45 UT.
  EXPECT_EQ(s.siteSettings.localOffset, 3.0L / 24);
  EXPECT_TRUE(s.siteSettings.summerTimeUsed);
  EXPECT_NEAR(static_cast<double>(s.currentMoment - (CalendarToJD(20, 12, 2026) + 6.75L / 24)), 0, 1e-9);
  // The centre looks where the equator crosses the meridian: due south, 90 - latitude high.
  EXPECT_EQ(s.chart.centreAzimuth, 180);
  EXPECT_NEAR(static_cast<double>(s.chart.centreElevation), static_cast<double>(90 - s.currentSite.Latitude),
              1e-15);
  // The frames are those of the site at that moment: the zenith row of the horizon matrix is the site's
  // vertical, about 55.7 degrees from the equator (geodetic latitude of Zvenigorod).
  EXPECT_NEAR(static_cast<double>(s.currentSite.Latitude), 55.7, 0.05);
  FrameState expected;
  ObserverFrames(expected, s.currentSite, s.currentMoment, kJ2000, 'S');
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(s.frames.horizonMatrix[i][j], expected.horizonMatrix[i][j]);
}

TEST(ResetSession, LaterResetsKeepTheSite) {
  Session s;
  ASSERT_TRUE(ResetSession(s, 0, {true, true}, {2026, 6, 1, 12, 0, 0}));
  TSite south = SiteFromPoint("south", -89.8L, 10);
  s.currentSite = south;
  s.currentSiteIndex = 4;
  ASSERT_TRUE(ResetSession(s, 2, {false, true}, {2026, 6, 1, 12, 0, 0}));
  EXPECT_EQ(s.currentSite.Name, "south");
  EXPECT_EQ(s.currentSiteIndex, 4);
  // A globe point keeps no summer time; its zone at longitude 10 is trunc((10 + 15) / 15) = 1 h, so 12:00
  // local is 11:00 UT.
  EXPECT_FALSE(s.siteSettings.summerTimeUsed);
  EXPECT_NEAR(static_cast<double>(s.currentMoment - (CalendarToJD(1, 6, 2026) + 11.0L / 24)), 0, 1e-9);
  // Southern site: the centre looks north, 90 + latitude = 0.2 high, raised to the deep field's 1.5 - 1.
  EXPECT_EQ(s.chart.fieldHalfHeight, 1.5L);
  EXPECT_EQ(s.chart.centreAzimuth, 0);
  EXPECT_EQ(s.chart.centreElevation, 0.5L);
}

TEST(ResetSession, SiteOnTheEquatorLooksNorthAtTheZenith) {
  Session s;
  s.currentSite = SiteFromPoint("equator", 0, 30);
  ASSERT_TRUE(ResetSession(s, 2, {true, false}, {2026, 3, 1, 0, 0, 0}));
  EXPECT_EQ(s.chart.centreAzimuth, 0);
  EXPECT_EQ(s.chart.centreElevation, 90);
}

}  // namespace
}  // namespace zen
