// Mode 'P' computations of whole requests: the tables' headings and line layouts, the sky-state suppression, the
// step grid of the printed moments, the orbit classes, the refused step and the ephemeris span.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "ephemeris/PassPrediction.h"
#include "orbits/OrbitTestSets.h"
#include "reports/SiteEphemeris.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

std::vector<std::string> Utf8(const TextLines& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(Cp1251ToUtf8(l));
  return out;
}

TEST(TableLines, HeadingsExactly) {
  const std::vector<std::string> passList = {
      " топоцентрические сферические координаты", "  ", " год      I4", " месяц    I3", " день     I3",
      " часы     I4", " минуты   I3", " секунды  F7.3", " азимут (градусы)  F11.3", " высота (градусы)  F10.3"};
  EXPECT_EQ(Utf8(PassListHeading()), passList);
  const std::vector<std::string> spherical = {
      " топоцентрические сферические координаты", "  ", " год      I4", " месяц    I3", " день     I3",
      " часы     I4", " минуты   I3", " секунды  F7.3", " азимут (градусы)  F13.4", " высота (градусы)  F11.4",
      " расстояние (км)   F13.3", "  "};
  EXPECT_EQ(Utf8(SphericalHeading()), spherical);
  const std::vector<std::string> rectangular = {
      "  ", " топоцентрические прямоугольные координаты", "  ", " год      I4", " месяц    I3", " день     I3",
      " часы     I4", " минуты   I3", " секунды  F7.3", " x (км)   F13.3", " y (км)   F13.3", " z (км)   F13.3", "  "};
  EXPECT_EQ(Utf8(RectangularHeading()), rectangular);
}

TEST(TableLines, OneDataLineOfEachTable) {
  // 12 January 1999, 3 h 7 min 5.25 s (the date-time field's own example).
  const long double t = CalendarToJD(12, 1, 1999) + (3 * 3600 + 7 * 60 + 5.25L) / 86400;
  PassPoint point;
  point.moment = t;
  point.place = {5.5L, 7.25L, 1443.2984L};
  point.horizon = {-123.4567L, 1000.5L, 98765.4321L};
  auto with = [&point](char sky, std::uint8_t illumination) {
    PassPoint p = point;
    p.sky = sky;
    p.illumination = illumination;
    return p;
  };
  EXPECT_EQ(Cp1251ToUtf8(PassLine(with('N', 2), Cp1251ToUtf8("x").empty() ? "" : std::string(" восход"_cp))),
            "1999 01 12  03 07 05.250    005.500    07.250  ночь восход  тень");
  EXPECT_EQ(Cp1251ToUtf8(SphericalLine(with('D', 0))),
            "1999 01 12  03 07 05.250     005.5000    07.2500     1443.298  день  ");
  EXPECT_EQ(Cp1251ToUtf8(RectangularLine(with('T', 1))),
            "1999 01 12  03 07 05.250     -123.457     1000.500    98765.432  сумерки  полутень");
  // A negative elevation is zero-filled with the sign first.
  point.place.elevation = -3.5L;
  EXPECT_EQ(Cp1251ToUtf8(SphericalLine(with('N', 0))).substr(24, 24), "     005.5000    -3.5000");
}

class IssRequest : public ::testing::Test {
 protected:
  EphemerisState ephemeris;
  EphemerisRequest request;
  void SetUp() override {
    request.satellite = test::IssSet();
    request.site = DefaultSite();
    request.period = 1 / request.satellite.MeanMotion;
    request.start = request.satellite.Epoch;  // 2018-01-20 21:33 UTC
    request.finish = request.start + 2;
    request.step = 15.0L / 86400;
    request.limit = 10;
  }
  bool OpenRealEphemeris() {
    ephemeris.dataFolders = {test::DataFile("")};
    return OpenEphemeris(ephemeris);
  }
  EphemerisResults Run() {
    EphemerisResults results;
    ComputeSiteEphemeris(MakePassLook(ephemeris.ephemerisAvailable ? &ephemeris : nullptr, request, true,
                                      'S'),
                         request, results);
    return results;
  }
};

TEST_F(IssRequest, DesignationTablesStepOnTheGridAndAboveTheLimit) {
  request.step = 60.0L / 86400;
  request.includeDay = true;
  const EphemerisResults r = Run();
  ASSERT_FALSE(r.rows.windows.empty());
  EXPECT_FALSE(r.rows.highOrbit);
  const std::vector<std::string> lines = Utf8(r.lines);
  EXPECT_EQ(lines[0], "  ");
  const std::regex spherical(R"(^\d{4} \d\d \d\d  \d\d \d\d (\d\d\.\d{3})     \d{3}\.\d{4}    (\d\d\.\d{4})   [ \d]{6}\.\d{3}  (день|сумерки|ночь)  .*$)");
  int sphericalLines = 0, rectangularLines = 0;
  std::vector<std::string> sphericalMoments, rectangularMoments;
  bool inRectangular = false;
  for (const std::string& l : lines) {
    if (l == " топоцентрические прямоугольные координаты") inRectangular = true;
    std::smatch m;
    if (!inRectangular && std::regex_match(l, m, spherical)) {
      ++sphericalLines;
      sphericalMoments.push_back(l.substr(0, 24));
      EXPECT_EQ(m[1].str(), "00.000") << l;  // every moment a whole minute from 12 h
      EXPECT_GT(std::stold(m[2].str()), 10) << l;
    }
    if (inRectangular && l.size() > 24 && std::isdigit(static_cast<unsigned char>(l[0]))) {
      ++rectangularLines;
      rectangularMoments.push_back(l.substr(0, 24));
      EXPECT_EQ(l.substr(18, 6), "00.000") << l;
    }
  }
  EXPECT_GT(sphericalLines, 0);
  // The rectangular table lists the spherical table's moments, none below the minimum elevation; its count is
  // lineCount.
  EXPECT_EQ(rectangularMoments, sphericalMoments);
  EXPECT_EQ(r.lineCount, rectangularLines);
}

TEST_F(IssRequest, NightOnlyDropsDaytimeDesignationsButKeepsPassBlocks) {
  if (!OpenRealEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  // NOAA 15, sun-synchronous: its passes over the site come both by day and by night.
  request.satellite = test::Noaa15Set();
  request.period = 1 / request.satellite.MeanMotion;
  request.includeDay = true;
  const std::string allDay = [&] {
    std::string s;
    for (const auto& l : Utf8(Run().lines)) s += l + "\n";
    return s;
  }();
  ASSERT_NE(allDay.find("  день "), std::string::npos) << "two days of NOAA 15 passes include daytime ones";
  request.includeDay = false;
  for (const auto& l : Utf8(Run().lines)) EXPECT_EQ(l.find("  день "), std::string::npos) << l;
  // The pass list prints every pass whatever the sky.
  request.visibility = true;
  const EphemerisResults list = Run();
  int dayLines = 0;
  for (const auto& l : Utf8(list.lines)) dayLines += l.find("  день ") != std::string::npos;
  EXPECT_GT(dayLines, 0);
  EXPECT_EQ(list.lineCount, static_cast<int>(list.rows.windows.size()));
}

TEST_F(IssRequest, PassListBlocks) {
  request.visibility = true;
  const EphemerisResults r = Run();
  ASSERT_GE(r.rows.windows.size(), 2u);
  const std::vector<std::string> lines = Utf8(r.lines);
  const auto at = std::find(lines.begin(), lines.end(), " высота (градусы)  F10.3");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "  ");
  EXPECT_TRUE(std::regex_match(*(at + 2), std::regex(R"(^ прохождение  1   продолжительность  \d{4}\.\d{3} минуты$)")))
      << *(at + 2);
  EXPECT_TRUE(std::regex_match(*(at + 3), std::regex(R"(^.{24}    \d{3}\.\d{3}    10\.000  ночь восход  $)"))) << *(at + 3);
  EXPECT_NE((at + 4)->find(" кульминация"), std::string::npos);
  EXPECT_NE((at + 5)->find(" заход"), std::string::npos);
  for (const PassRecord& p : r.rows.windows) {
    // A grazing pass may culminate at its rise: the secants stop on successive elevations, not on the limit.
    EXPECT_LE(p.rise, p.culmination);
    EXPECT_LE(p.culmination, p.set);
    EXPECT_LT(p.rise, p.set);
    EXPECT_LT(p.set - p.rise, 0.01L);  // an ISS pass above 10 degrees lasts minutes
  }
}

TEST_F(IssRequest, PassesInProgressAtStartAndAtFinish) {
  request.visibility = true;
  request.finish = request.start + 0.5L;
  const EphemerisResults all = Run();
  ASSERT_GE(all.rows.windows.size(), 2u);
  const PassRecord pass = all.rows.windows[1];
  // Starting at the culmination, the satellite is up: the search goes back 0.4 period and lists the pass whole.
  request.start = pass.culmination;
  const EphemerisResults fromMiddle = Run();
  ASSERT_FALSE(fromMiddle.rows.windows.empty());
  EXPECT_NEAR(fromMiddle.rows.windows[0].rise, pass.rise, 1.0L / 86400);
  EXPECT_LT(fromMiddle.rows.windows[0].rise, request.start);
  // Finishing at the culmination, the pass is completed after finish.
  request.start = all.rows.windows[0].rise - 0.01L;
  request.finish = pass.culmination;
  const EphemerisResults toMiddle = Run();
  ASSERT_EQ(toMiddle.rows.windows.size(), 2u);
  EXPECT_NEAR(toMiddle.rows.windows[1].set, pass.set, 1.0L / 86400);
  EXPECT_GT(toMiddle.rows.windows[1].set, request.finish);
}

TEST_F(IssRequest, SamplingOnSeveralThreadsGivesTheSameText) {
  request.visibility = true;
  request.finish = request.start + 3;
  const PassLook look = MakePassLook(nullptr, request, true, 'S');
  EphemerisResults serial, parallel;
  ComputeSiteEphemeris(look, request, serial, 1);
  ComputeSiteEphemeris(look, request, parallel, 4);
  ASSERT_EQ(serial.rows.windows.size(), parallel.rows.windows.size());
  for (std::size_t k = 0; k < serial.rows.windows.size(); ++k) {
    EXPECT_EQ(serial.rows.windows[k].rise, parallel.rows.windows[k].rise);
    EXPECT_EQ(serial.rows.windows[k].culmination, parallel.rows.windows[k].culmination);
    EXPECT_EQ(serial.rows.windows[k].set, parallel.rows.windows[k].set);
  }
  EXPECT_EQ(serial.lines, parallel.lines);
}

TEST_F(IssRequest, RowsAreTheSameOnSeveralThreadsAndTheDiagramMarksTheListsCulminations) {
  // With the Sun, by day too: the designation rows take their sky state and illumination on this thread after the
  // looks on others, so a row that kept the frames of another moment would differ here.
  if (!OpenRealEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  // NOAA 15, sun-synchronous: by day, in twilight and at night.
  request.satellite = test::Noaa15Set();
  request.period = 1 / request.satellite.MeanMotion;
  request.includeDay = true;
  const PassLook look = MakePassLook(&ephemeris, request, true, 'S');
  const SitePasses serial = ComputeSitePasses(look, request, 1);
  const SitePasses parallel = ComputeSitePasses(look, request, 4);
  ASSERT_FALSE(serial.passList);
  ASSERT_GT(serial.designations.size(), 64u * 4) << "too few moments to be shared out among threads";
  auto same = [](const PassPoint& a, const PassPoint& b) {
    return a.moment == b.moment && a.place.azimuth == b.place.azimuth && a.place.elevation == b.place.elevation &&
           a.place.length == b.place.length && a.horizon.x == b.horizon.x && a.horizon.y == b.horizon.y &&
           a.horizon.z == b.horizon.z && a.sky == b.sky && a.illumination == b.illumination;
  };
  ASSERT_EQ(serial.designations.size(), parallel.designations.size());
  std::set<char> skies;
  for (std::size_t k = 0; k < serial.designations.size(); ++k) {
    EXPECT_TRUE(same(serial.designations[k], parallel.designations[k])) << k;
    EXPECT_GT(serial.designations[k].place.elevation, request.limit);
    skies.insert(serial.designations[k].sky);
  }
  EXPECT_EQ(skies.size(), 3u) << "the rows should cover day, twilight and night";

  // The same request as a pass list: the same windows, and the culminations the diagram marks in the designation
  // mode (looked at for it) are the list's own rows.
  request.visibility = true;
  const SitePasses list = ComputeSitePasses(look, request, 1);
  ASSERT_TRUE(list.passList);
  ASSERT_EQ(list.windows.size(), serial.windows.size());
  const std::vector<PassPoint> looked = CulminationPoints(look, serial);
  const std::vector<PassPoint> listed = CulminationPoints(look, list);
  ASSERT_EQ(looked.size(), list.passes.size());
  ASSERT_EQ(listed.size(), list.passes.size());
  for (std::size_t k = 0; k < looked.size(); ++k) {
    EXPECT_EQ(serial.windows[k].culmination, list.windows[k].culmination);
    EXPECT_TRUE(same(looked[k], list.passes[k].culmination)) << k;
    EXPECT_TRUE(same(listed[k], list.passes[k].culmination)) << k;
  }
}

TEST_F(IssRequest, HalfDayOrbitClassDependsOnEccentricity) {
  request.satellite.MeanMotion = 2;
  request.period = 0.5L;
  request.satellite.Eccentricity = 0.1L;
  EXPECT_FALSE(Run().rows.highOrbit);
  request.satellite.Eccentricity = 0.3L;
  request.finish = request.start + 0.25L;
  const EphemerisResults high = Run();
  EXPECT_TRUE(high.rows.highOrbit);
  ASSERT_EQ(high.rows.windows.size(), 3u);  // slices from start until the first that ends past finish
  EXPECT_EQ(high.rows.windows[0].rise, request.start);
}

TEST_F(IssRequest, HighSatelliteWithVisibilityGetsTheSphericalTableOnly) {
  request.satellite = test::GeoSet();
  request.period = 1 / request.satellite.MeanMotion;
  request.visibility = true;
  request.includeDay = true;
  request.step = 3600.0L / 86400;
  request.limit = -90;
  const std::vector<std::string> lines = Utf8(Run().lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), " расстояние (км)   F13.3"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), " топоцентрические прямоугольные координаты"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), " высота (градусы)  F10.3"), lines.end());
}

TEST_F(IssRequest, NothingFoundPrintsNoVisibility) {
  request.limit = 89.99L;
  request.finish = request.start + 0.2L;
  const std::vector<std::string> lines = Utf8(Run().lines);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "  нет видимости");
  EXPECT_EQ(lines[lines.size() - 2], "  ");
}

TEST_F(IssRequest, StepOfZeroIsRefusedBeforeComputing) {
  request.step = 0;
  const EphemerisResults r = Run();
  EXPECT_NE(r.message, "");
  EXPECT_TRUE(r.rows.windows.empty());
  EXPECT_EQ(Utf8(r.lines).back(), "  нет видимости");
}

TEST_F(IssRequest, IntervalStopsAtTheEphemerisSpan) {
  if (!OpenRealEphemeris()) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  request.start = ephemeris.endDate - 1.5L;
  request.satellite.Epoch = request.start;  // elements near the request, so that the orbit is the ISS's
  request.finish = ephemeris.endDate + 30;
  const EphemerisResults r = Run();
  EXPECT_NE(r.message, "");
  ASSERT_FALSE(r.rows.windows.empty());
  // Passes are searched only up to one day before the file's end (a pass begun then may finish a little later).
  EXPECT_LT(r.rows.windows.back().rise, ephemeris.endDate - 1 + 0.01L);
}

}  // namespace
}  // namespace zen
