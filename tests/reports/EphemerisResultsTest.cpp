// The results window's texts: the element-set block, the header lines, the nothing-found lines, the captions,
// the appending save, and the pass diagram's layout and picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "orbits/OrbitTestSets.h"
#include "reports/EphemerisHeader.h"
#include "chart/PassDiagram.h"
#include "reports/SiteEphemeris.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/EarthShadow.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

std::vector<std::string> Utf8(const TextLines& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(Cp1251ToUtf8(l));
  return out;
}

TEST(ElementBlock, SevenLinesExactly) {
  TElementSet s = test::IssSet();
  s.DesignatorCode = 9806701;
  s.Epoch = CalendarToJD(12, 1, 1999) + (3 * 3600 + 7 * 60 + 5.25L) / 86400;
  const std::vector<std::string> expected = {"  9806701  ISS (ZARYA)  спутник",
                                             "  ",
                                             "  51190.12992188  эпоха 12.01.1999  03h07m05.250s",
                                             "     15.54190080  среднее движение",
                                             "      0.0003646   эксцентриситет",
                                             "    051.64240     угол наклонения",
                                             "  "};
  EXPECT_EQ(Utf8(ElementSetBlock(s)), expected);
  // A two-line set under SGP4 (their default): one line before the blank one names the theory.
  s.Sgp4Elements = true;
  s.Theory = SatelliteTheory::Sgp4;
  std::vector<std::string> withTheory = expected;
  withTheory.insert(withTheory.end() - 1, "    SGP4/SDP4     теория движения");
  EXPECT_EQ(Utf8(ElementSetBlock(s)), withTheory);
}

TEST(ElementBlock, SevenLinesWhateverTheAgeOfTheSet) {
  // Readers of saved results rely on the block's fixed layout: a set far from its epoch changes nothing in it
  // nor in the header around it (its age is said in the status line and on stderr instead).
  TElementSet s = test::IssSet();
  const TextLines plain = ElementSetBlock(s);
  ASSERT_EQ(plain.size(), 7u);
  for (const char mode : {'P', 'O', 'L'}) {
    EphemerisHeaderInputs in;
    in.mode = mode;
    in.satellite = in.lookSatellite = s;
    in.currentMoment = s.Epoch + 3268;
    const TextLines header = EphemerisHeaderLines(in);
    ASSERT_GE(header.size(), plain.size()) << mode;
    EXPECT_EQ(TextLines(header.begin(), header.begin() + 7), plain) << mode;
    for (const std::string& line : header) EXPECT_EQ(Cp1251ToUtf8(line).find("устарев"), std::string::npos) << mode;
  }
}

TEST(HeaderLines, ModeP) {
  EphemerisHeaderInputs in;
  in.mode = 'P';
  in.satellite = test::IssSet();
  in.site = DefaultSite();
  const TextLines lines = EphemerisHeaderLines(in);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[7], SiteTextRectangular(in.site));
  EXPECT_EQ(lines[8], SiteTextGeodetic(in.site));
  EXPECT_EQ(lines[9], "  ");
}

TEST(HeaderLines, ModesOAndR) {
  EphemerisHeaderInputs in;
  in.mode = 'O';
  in.site.Name = std::string("Луна"_cp);
  const std::vector<std::string> o = Utf8(EphemerisHeaderLines(in));
  ASSERT_EQ(o.size(), 11u);
  EXPECT_EQ(o[7], "  взгляд со спутника на объект");
  EXPECT_EQ(o[9], "        светило   Луна");
  in.mode = 'R';
  in.currentMoment = 2451545.0L;
  const TextLines r = EphemerisHeaderLines(in);
  ASSERT_EQ(r.size(), 4u);  // no element block: date line, the site's two lines, "  "
  EXPECT_EQ(r[0], UtcDateTimeText(2451545.0L));
}

TEST(FinishLines, NothingFoundAndTheLeadingBlankLine) {
  TextLines lines = {"a"};
  FinishResultLines(lines, 'P', 0);
  EXPECT_EQ(Utf8(lines), (std::vector<std::string>{"  ", "a", "  ", "  нет видимости"}));
  lines = {"a"};
  FinishResultLines(lines, 'O', 0);
  EXPECT_EQ(Cp1251ToUtf8(lines.back()), "  нет событий");
  lines = {"a"};
  FinishResultLines(lines, 'P', 3);
  EXPECT_EQ(lines, (TextLines{"  ", "a"}));
  lines = {"a"};
  FinishResultLines(lines, 'R', 0);  // modes Q and R have no nothing-found line
  EXPECT_EQ(lines.size(), 2u);
}

TEST(Captions, PerMode) {
  const SatEphCaptions p = SatEphCaptionsFor('P', "SAT", "SITE", "LOOK");
  EXPECT_EQ(Cp1251ToUtf8(p.caption), " Прогноз положений ИСЗ");
  EXPECT_EQ(Cp1251ToUtf8(p.leftLabel), " пункт наблюдений - SITE ");
  EXPECT_EQ(Cp1251ToUtf8(p.rightLabel), " объект наблюдений - SAT ");
  const SatEphCaptions l = SatEphCaptionsFor('L', "SAT", "SITE", "LOOK");
  EXPECT_FALSE(l.toggleAndOtherShown);
  EXPECT_EQ(Cp1251ToUtf8(l.leftLabel), " взгляд со спутника - LOOK ");
  EXPECT_EQ(Cp1251ToUtf8(SatEphCaptionsFor('O', "SAT", "Солнце"_cp.data(), "").leftLabel),
            " пункт наблюдений - SAT");
}

TEST(Saving, AppendsInWindows1251WithCrLf) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/result.txt";
  const TextLines lines = {"  ", std::string("  нет видимости"_cp)};
  ASSERT_EQ(AppendResultLines(path, lines), "");
  ASSERT_EQ(AppendResultLines(path, lines), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string once = "  \r\n" + std::string("  нет видимости"_cp) + "\r\n";
  EXPECT_EQ(bytes.str(), once + once);  // both results, one after the other
  EXPECT_EQ(static_cast<unsigned char>(once[6]), 0xED);  // 'н' in Windows-1251
  EXPECT_NE(AppendResultLines(dir.Path() + "/no/such/folder/x.txt", lines), "");
}

TEST(DiagramLayoutTest, ShortUpToEightDaysWithTheMargins) {
  const DiagramLayout six = MakeDiagramLayout(900, 600, 100, 106, 37);
  EXPECT_EQ(six.days, 8);
  EXPECT_TRUE(six.shortDiagram);
  EXPECT_EQ(six.rows, 9);
  EXPECT_EQ(six.dayWidth, (900 - 35) / 8);
  EXPECT_EQ(six.rowHeight, (600 - 60) / 9);
  EXPECT_EQ(six.bottom, 10 + six.rowHeight * 9);
  const DiagramLayout seven = MakeDiagramLayout(900, 600, 100, 107, 37);
  EXPECT_EQ(seven.days, 9);
  EXPECT_FALSE(seven.shortDiagram);
  EXPECT_EQ(seven.rows, 12);
  EXPECT_EQ(MakeDiagramLayout(900, 600, 100, 135, 37).labelStep, 37 / 13 + 1);
}

TEST(DiagramLayoutTest, MarkRadiusAndAxes) {
  EXPECT_EQ(PassMarkRadius(30), 2);
  EXPECT_EQ(PassMarkRadius(30.001L), 3);
  EXPECT_EQ(PassMarkRadius(20), 1);
  EXPECT_EQ(PassMarkRadius(20.5L), 2);
  const DiagramLayout l = MakeDiagramLayout(900, 600, 2451545.0L, 2451560.0L, 0);
  // Longitude 0: local mean noon is 12 h UT (JD x.0) at the bottom, midnight in the middle row.
  EXPECT_EQ(DiagramHourY(l, 2451550.0L + 1e-9L), l.bottom);
  EXPECT_EQ(DiagramHourY(l, 2451550.5L), l.bottom - 6 * l.rowHeight);
  EXPECT_EQ(DiagramHourLabel(l, 0), 12);
  EXPECT_EQ(DiagramHourLabel(l, 6), 24);
  EXPECT_EQ(FirstLocalNoon(l), 2451544.0L);  // the first noon at or after d0 = start - 1
  EXPECT_EQ(Cp1251ToUtf8(DiagramMonthName(9)), "сентябрь");
}

TEST(DarkIntervals, PolarNightIsOneBlockAndADayIsBounded) {
  long double b = 0, e = 0;
  ASSERT_TRUE(DarkInterval([](long double) { return true; }, 10, b, e));
  EXPECT_EQ(b, 10.001L);
  EXPECT_EQ(e, 11 - 0.001L);
  // Dark from 0.31 to 0.69 of the day after noon: bounded by the first 6-minute samples inside and after.
  ASSERT_TRUE(DarkInterval([](long double t) { return t - 10 > 0.31L && t - 10 < 0.69L; }, 10, b, e));
  EXPECT_NEAR(b - 10, 75.0L / 240, 1e-12L);
  EXPECT_NEAR(e - 10, 166.0L / 240, 1e-12L);
  EXPECT_FALSE(DarkInterval([](long double) { return false; }, 10, b, e));  // polar day
}

TEST(PassDiagram, MarksAndShadingOfAnIssRequest) {
  EphemerisState ephemeris;
  ephemeris.dataFolders = {test::DataFile("")};
  if (!OpenEphemeris(ephemeris)) GTEST_SKIP() << "data/EphemAll.jpl absent: run scripts/build-data.sh data";
  EphemerisRequest request;
  request.satellite = test::IssSet();
  request.site = DefaultSite();
  request.period = 1 / request.satellite.MeanMotion;
  request.start = request.satellite.Epoch;
  request.finish = request.start + 1;
  request.step = 15.0L / 86400;
  request.limit = 10;
  request.visibility = true;
  const PassLook look = MakePassLook(&ephemeris, request, true, 'S');
  EphemerisResults results;
  ComputeSiteEphemeris(look, request, results);
  ASSERT_FALSE(results.rows.windows.empty());
  Canvas canvas(900, 600);
  TGraS diagram;
  diagram.DrawPassDiagram(canvas, look, request, results.rows);
  const DiagramLayout& l = diagram.Layout();
  EXPECT_EQ(canvas.Pixel(2, 2), kDiagramBackground);
  // The January night at the site: the plot area is shaded black at local midnight of the first day.
  const long double midnight = FirstLocalNoon(l) + 0.5L;
  EXPECT_EQ(canvas.Pixel(DiagramX(l, midnight), (l.top + l.bottom) / 2), kNightShade);
  // Every pass above the limit has its mark at its culmination, red in the Earth's shadow, yellow lit.
  int marks = 0;
  for (const PassRecord& p : results.rows.windows) {
    const LookResult r = LookAt(look, p.culmination);
    if (!(r.place.elevation > request.limit)) continue;
    const TColor want = LookIllumination(look, r, p.culmination) == kLit ? kLitPass : kShadowPass;
    EXPECT_EQ(canvas.Pixel(DiagramX(l, p.culmination), DiagramElevationY(l, r.place.elevation)), want);
    ++marks;
  }
  EXPECT_GT(marks, 0);
  // The picture says what it shows: in its top left corner the site, the satellite and the span, exactly as
  // that text is written in the diagram's font.
  ASSERT_NE(request.site.Name.back(), ' ');
  const std::string caption = " " + request.site.Name + "   " + request.satellite.Name + "   " +
                              DiagramSpanText(request.start, request.finish) + " ";
  EXPECT_EQ(Cp1251ToUtf8(DiagramSpanText(CalendarToJD(10, 1, 2018), CalendarToJD(15, 1, 2018))),
            "10.01.2018 - 15.01.2018");
  Canvas text(900, 40);
  text.SetFont({"Small Fonts", 7, 0, clBlack});
  text.SetBrushStyle(BrushStyle::Solid);
  text.SetBrushColour(kDiagramBackground);
  text.TextOut(0, 0, caption);
  const int w = text.TextWidth(caption), h = text.TextHeight(caption);
  ASSERT_GT(w, 100);
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (canvas.Pixel(l.left + 3 + x, l.top + 2 + y) != text.Pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zen
