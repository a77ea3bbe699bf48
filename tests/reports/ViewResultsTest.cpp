// The results texts of modes O, L, Q and R as the results window shows them.
#include <gtest/gtest.h>

#include "frames/ChartObject.h"
#include "reports/ViewResults.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "stars/StarCatalogue.h"
#include "time/Calendar.h"

namespace zen {
namespace {

// Builds every test satellite from the same elements except the mean anomaly, so two calls give
// objects that differ only in their place along one orbit.
TElementSet Low(long double meanAnomaly) {
  TElementSet s;
  s.Name = "LOW";
  s.DesignatorCode = 9806701;
  s.Epoch = 2458139.4L;
  s.Inclination = 51.64L;
  s.Node = 33;
  s.Eccentricity = 0.0004L;
  s.ArgPerigee = 28;
  s.MeanAnomaly = meanAnomaly;
  s.MeanMotion = 15.54L;
  return s;
}

// Names a folder that is not expected to exist, so the test does not depend on planetary files
// installed on the machine.
EphemerisState NoEphemeris() {
  EphemerisState e;
  e.dataFolders = {"/nonexistent-folder"};
  return e;
}

TEST(ViewResults, EventsOfACompanionNeverHiddenSayNoEvents) {
  // A companion one degree behind on the same orbit (some 120 km away) is never behind the Earth.
  EphemerisRequest request;
  request.satellite = Low(40);
  request.otherSatellite = Low(39);
  request.otherSatellite.Name = "NEAR";
  request.site.Name = "NEAR";
  // The period is in days: 1 / 15.54 is about 0.0644 day, or 92.7 minutes.
  request.period = 1 / request.satellite.MeanMotion;
  request.start = 2458139.5L;
  // 0.3 day covers about 4.7 revolutions, so an event recurring once per orbit would fall inside
  // the span.
  request.finish = request.start + 0.3L;
  request.step = 1.0L / 86400;
  request.limit = 200;
  ObservedObject observed{'S', 0};
  EphemerisState ephemeris = NoEphemeris();
  const EventResults r = ComputeEventResults(request, observed, ephemeris);
  EXPECT_TRUE(r.events.empty());
  // The count stays at zero although header and closing texts are present in lines; it does not
  // count those.
  EXPECT_EQ(r.results.lineCount, 0);
  ASSERT_GE(r.results.lines.size(), 3u);
  EXPECT_EQ(r.results.lines.front(), "  ");
  EXPECT_EQ(Cp1251ToUtf8(r.results.lines[8]), "  взгляд со спутника на объект");
  EXPECT_EQ(Cp1251ToUtf8(r.results.lines[10]), "        спутник   NEAR");
  EXPECT_EQ(Cp1251ToUtf8(r.results.lines.back()), "  нет событий");
  EXPECT_EQ(r.results.lines[r.results.lines.size() - 2], "  ");
}

TEST(ViewResults, FieldFromTheSiteInsertsAfterTheSiteLines) {
  ChartObjectList objects;
  ChartObject moon;
  moon.kind = 'P';
  moon.number = 10;
  moon.name = std::string("Луна"_cp);
  moon.drawn = true;
  moon.x = 50;
  moon.y = 50;
  moon.distance = 384400;
  AppendObject(objects, moon);
  FieldObjectsInput field;
  field.objects = &objects;
  // The selection runs from 40 to 60 on both axes, so the Moon drawn at (50, 50) lies inside it.
  field.rect = {40, 60, 40, 60};
  field.chart.plotBox = {0, 100, 0, 100};
  EphemerisHeaderInputs header;
  header.mode = kModeFieldFromSite;
  header.currentSite = DefaultSite();
  header.currentMoment = 2458139.5L;
  const EphemerisResults r = ComputeFieldResults(header, ViewBlockInput{}, field);
  EXPECT_EQ(r.lineCount, 1);
  // Ten lines: a blank at 0, moment and site at 1 to 3, the field block at 4 to 7, the Moon's row
  // at 8 and a closing blank at 9. ASSERT stops the test before a shorter result is indexed.
  ASSERT_EQ(r.lines.size(), 1u + 3 + 4 + 1 + 1);
  EXPECT_EQ(r.lines[0], "  ");
  EXPECT_EQ(r.lines[1], UtcDateTimeText(header.currentMoment));
  EXPECT_EQ(r.lines[3], SiteTextGeodetic(header.currentSite));
  EXPECT_NE(Cp1251ToUtf8(r.lines[4]).find("размер выбранного поля"), std::string::npos);
  // The Moon, entered with kind 'P', is counted among the planets.
  EXPECT_EQ(Cp1251ToUtf8(r.lines[6]), "  1  количество планет");
  EXPECT_NE(Cp1251ToUtf8(r.lines[8]).find("384400.000  Луна"), std::string::npos);
  EXPECT_EQ(r.lines[9], "  ");
}

}  // namespace
}  // namespace zen
