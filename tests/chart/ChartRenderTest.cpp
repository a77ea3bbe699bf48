// The whole chart drawn for fixed moments with the generated data files, read back at its pixels: a star and a
// planet at the pixels an independent reduction (ERFA) gives, the Moon's phase, a lunar eclipse, the view from a
// satellite, the chart object list and the zenivard-cli chart command.
#include <erfa.h>
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "chart/Canvas.h"
#include "chart/ChartDrawing.h"
#include "chart/ChartFields.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"
#include "shell/ChosenObject.h"
#include "shell/Session.h"
#include "sites/Sites.h"
#include "chart/DrawBodyDisk.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

std::string TrimLeftRight(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

long double Moment(int day, int month, int year, long double hours) {
  return CalendarToJD(day, month, year) + hours / 24;
}

// The window's start-up state with the data folder's catalogues, ephemeris and visual.tle.
struct ChartWorld {
  CatalogueState catalogue;
  EphemerisState ephemeris;
  std::unique_ptr<ElementListState> elements = std::make_unique<ElementListState>();
  std::unique_ptr<Session> session = std::make_unique<Session>();
  ChartView view;
  std::string missing;

  ChartWorld() {
    const std::string data = test::SourceDir() + "/data";
    for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "visual.tle"})
      if (!test::FileReadable(data + "/" + name)) missing = std::string("data/") + name + " is absent";
    if (!missing.empty()) return;
    StartCatalogues(catalogue, data);
    LoadBrightList(catalogue);
    ephemeris.dataFolders = {data};
    OpenEphemeris(ephemeris);
    ReadTwoLineFile(*elements, data + "/visual.tle");
    ResetSession(*session, 0, {catalogue.brightListOpen, catalogue.deepCatalogueOpen}, LocalClock{});
  }

  // The chart for a moment on a window of the size, centred on (azimuth, elevation).
  Canvas Draw(long double moment, long double azimuth, long double elevation, long double fieldHalfHeight,
              int width = 800, int height = 600) {
    Session& s = *session;
    s.currentMoment = moment;
    s.chart.fieldHalfHeight = fieldHalfHeight;
    s.chart.centreAzimuth = azimuth;
    s.chart.centreElevation = elevation;
    Canvas canvas(width, height, clGreen);
    canvas.SetFont(ChartFont());
    ChartSources sources{catalogue, ephemeris, *elements};
    Redraw(canvas, sources, ChartRedrawKind::Whole);
    return canvas;
  }

  // A redraw as the window makes it: the box hidden, the layout (but for a new moment), the model step, the
  // drawing.
  void Redraw(Canvas& canvas, ChartSources& sources, ChartRedrawKind kind) {
    if (view.objectBox.boxVisible) {
      HideInfo(view);
      ForgetHoveredObject(*session);
    }
    if (kind == ChartRedrawKind::Moment) {
      PrepareRedraw(*session, sources, nullptr);
    } else {
      const ChartScale scale = LayOutChart(canvas, view);
      PrepareRedraw(*session, sources, &scale);
    }
    DrawChart(canvas, view, *session, sources, kind);
  }

  const ChartObject* Find(char kind, int number) const {
    const ChartObjectList& list = session->chartObjects;
    for (int k = 0; k < list.objectCount; ++k) {
      const ChartObject& o = list.objects[static_cast<std::size_t>(k)];
      if (o.kind == kind && o.number == number) return &o;
    }
    return nullptr;
  }
};

#define SKIP_WITHOUT_DATA(world) \
  if (!(world).missing.empty()) GTEST_SKIP() << (world).missing << " (run scripts/build-data.sh data)"

// The pixel of an observed azimuth and elevation (radians) by the gnomonic projection about the chart centre,
// written out here afresh: azimuth grows to the right, elevation upwards, scaled to the half-sizes.
std::pair<long double, long double> ExpectedPixel(const ChartProjection& c, double az, double el) {
  const long double a0 = c.centreAzimuth * kDegToRad, e0 = c.centreElevation * kDegToRad;
  const long double cosc = std::sin(e0) * std::sin(el) + std::cos(e0) * std::cos(el) * std::cos(az - a0);
  const long double xi = std::cos(el) * std::sin(az - a0) / cosc * kRadToDeg;
  const long double eta = (std::cos(e0) * std::sin(el) - std::sin(e0) * std::cos(el) * std::cos(az - a0)) / cosc *
                          kRadToDeg;
  return {c.centreX + xi / c.fieldHalfWidth * c.halfWidthPx, c.centreY - eta / c.fieldHalfHeight * c.halfHeightPx};
}

// ERFA's observed place of a direction (ICRS RA and Dec in radians, proper motion in RA as dRA/dt) from the site
// at the UTC moment, with the atmosphere the chart's refraction assumes (993.25 hPa, 0 C, 90 %, 0.5931 um).
std::pair<double, double> ErfaObserved(const TSite& site, long double utc, double ra, double dec, double pmRa,
                                       double pmDec) {
  double aob, zob, hob, dob, rob, eo;
  const double utc1 = 2400000.5, utc2 = static_cast<double>(utc - 2400000.5L);
  eraAtco13(ra, dec, pmRa, pmDec, 0, 0, utc1, utc2, 0, static_cast<double>(site.Longitude * kDegToRad),
            static_cast<double>(site.Latitude * kDegToRad), static_cast<double>(site.Height), 0, 0, 993.25, 0, 0.9,
            0.5931, &aob, &zob, &hob, &dob, &rob, &eo);
  return {aob, 1.5707963267948966 - zob};
}

TEST(ChartRender, StarsAtTheirErfaPixels) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  const long double t = Moment(10, 1, 2018, 18);
  Canvas canvas = world.Draw(t, 180, 34.3L, 15);
  const Session& s = *world.session;
  ASSERT_GT(s.chartObjects.starsOnScreen, 50);
  // The three brightest stars drawn, reduced by ERFA (IAU 2006/2000A, its own refraction): the differences of
  // the models are arcseconds, and a pixel here is 2.6 arcminutes, so the pixel agrees to its rounding.
  std::vector<const ChartObject*> stars;
  for (int k = 0; k < s.chartObjects.objectCount; ++k)
    if (s.chartObjects.objects[static_cast<std::size_t>(k)].kind == '*')
      stars.push_back(&s.chartObjects.objects[static_cast<std::size_t>(k)]);
  std::sort(stars.begin(), stars.end(), [](auto* a, auto* b) { return a->magnitude < b->magnitude; });
  for (std::size_t i = 0; i < 3; ++i) {
    const ChartObject& o = *stars[i];
    const StarRecord& star = world.catalogue.stars[o.number];
    const double dec = static_cast<double>(star.DecDeg * kDegToRad);
    const double pmRa = static_cast<double>(star.PmRa / 3600 * kDegToRad) / std::cos(dec);
    const double pmDec = static_cast<double>(star.PmDec / 3600 * kDegToRad);
    const auto [az, el] = ErfaObserved(s.currentSite, t, static_cast<double>(star.RaDeg * kDegToRad), dec, pmRa, pmDec);
    const auto [x, y] = ExpectedPixel(s.chart, az, el);
    EXPECT_NEAR(o.x, x, 0.6) << "star " << o.number;
    EXPECT_NEAR(o.y, y, 0.6) << "star " << o.number;
    // Drawn there in the colour of its colour index.
    EXPECT_EQ(canvas.Pixel(o.x, o.y), StarColour(star.MagB - star.MagV)) << "star " << o.number;
  }
  // Every star listed is inside the plot box and brighter than the limit; the count is that of the list.
  int listed = 0;
  for (const ChartObject* o : stars) {
    EXPECT_TRUE(InPlotBox(s.chart, o->x, o->y));
    ++listed;
  }
  EXPECT_EQ(listed, s.chartObjects.starsOnScreen);
  EXPECT_EQ(Cp1251ToUtf8(world.view.fields[1].hint), "число звёзд на экране " + std::to_string(listed) + " ");
}

TEST(ChartRender, UranusAtItsErfaPixel) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  const long double t = Moment(10, 1, 2018, 18);
  Canvas canvas = world.Draw(t, 223, 36, 15);
  const ChartObject* uranus = world.Find('P', 7);
  ASSERT_NE(uranus, nullptr);
  ASSERT_TRUE(uranus->drawn);
  // Uranus from ERFA's analytic planetary theory (Plan94, arcseconds) and Earth (Epv00), one light-time
  // iteration, then observed as a direction at infinity (its diurnal parallax is under half an arcsecond).
  const double tt = static_cast<double>(t - 2451545.0L) + 69.184 / 86400;
  double pv[2][3], pvh[2][3], pvb[2][3];
  eraEpv00(2451545.0, tt, pvh, pvb);
  double rho[3];
  eraPlan94(2451545.0, tt, 7, pv);
  for (int k = 0; k < 3; ++k) rho[k] = pv[0][k] - pvh[0][k];
  const double tau = eraPm(rho) / 173.1446326846693;
  eraPlan94(2451545.0, tt - tau, 7, pv);
  for (int k = 0; k < 3; ++k) rho[k] = pv[0][k] - pvh[0][k];
  double ra, dec;
  eraC2s(rho, &ra, &dec);
  const auto [az, el] = ErfaObserved(world.session->currentSite, t, eraAnp(ra), dec, 0, 0);
  const auto [x, y] = ExpectedPixel(world.session->chart, az, el);
  EXPECT_NEAR(uranus->x, x, 0.6);
  EXPECT_NEAR(uranus->y, y, 0.6);
  // Teal, with the silver arrow six pixels down and left.
  EXPECT_EQ(canvas.Pixel(uranus->x, uranus->y), clTeal);
  EXPECT_EQ(canvas.Pixel(uranus->x - 6, uranus->y + 6), clSilver);
  EXPECT_EQ(canvas.Pixel(uranus->x - 10, uranus->y + 10), clSilver);
}

TEST(ChartRender, FrameHeaderAndNightSky) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  Canvas canvas = world.Draw(Moment(10, 1, 2018, 18), 180, 34.3L, 15);
  const ChartLayout& l = world.view.layout;
  EXPECT_EQ(canvas.Pixel(0, 0), clLime);  // the window's border
  EXPECT_EQ(canvas.Pixel(1, 300), clGreen);
  EXPECT_EQ(canvas.Pixel(l.chartArea.left, 300), clWhite);  // the chart area's frame
  EXPECT_EQ(canvas.Pixel(l.headerBand.left + 1, l.headerBand.top + 1), clNavy);
  EXPECT_EQ(world.session->sunState, 'N');  // the Sun is 40 degrees down at 21 h local time
  EXPECT_EQ(Cp1251ToUtf8(world.view.fields[21].text), "  ночь  ");
  // Night: the chart area is black where nothing is drawn.
  int black = 0, all = 0;
  for (int y = l.chartArea.top + 1; y < l.chartArea.bottom - 1; y += 7)
    for (int x = l.chartArea.left + 1; x < l.chartArea.right - 1; x += 7) {
      ++all;
      black += canvas.Pixel(x, y) == clBlack;
    }
  EXPECT_GT(black, all * 95 / 100);
  // The field-size hint: 30 degrees high and 4/3 as wide for an 800 x 600 window's nearly 4:3 plot box.
  EXPECT_EQ(Cp1251ToUtf8(world.view.fields[19].hint).rfind("размер ", 0), 0u);
  EXPECT_NE(Cp1251ToUtf8(world.view.fields[19].hint).find(" x 30°00'"), std::string::npos);
  // The list holds the stars, then the ten bodies, then every satellite of the file.
  const ChartObjectList& list = world.session->chartObjects;
  EXPECT_EQ(list.objectCount, list.starsOnScreen + 10 + world.elements->ElementCount);
  EXPECT_EQ(list.objects[static_cast<std::size_t>(list.firstSatelliteObject - 1)].number, 1);
  EXPECT_EQ(list.objects[static_cast<std::size_t>(list.firstSatelliteObject - 1)].kind, 'S');
}

// Pixels of the Moon's disc lit (the lit-part colour) and unlit (the disc's silver).
struct DiscCount {
  int lit = 0, dark = 0;
  long double litX = 0, litY = 0;  // sums of offsets from the centre
};
DiscCount CountDisc(const Canvas& canvas, int cx, int cy, int r, TColor litColour) {
  DiscCount c;
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x) {
      const TColor p = canvas.Pixel(x, y);
      if (p == litColour) {
        ++c.lit;
        c.litX += x - cx;
        c.litY += y - cy;
      } else if (p == clSilver) {
        ++c.dark;
      }
    }
  return c;
}

TEST(ChartRender, MoonPhaseFacesTheSun) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  // 2018 January 24, 17 h UTC: the first quarter, the Sun set in the west-south-west.
  Canvas canvas = world.Draw(Moment(24, 1, 2018, 17), 211.06L, 37.17L, 1);
  const ChartObject* moon = world.Find('P', 10);
  const ChartObject* sun = world.Find('P', 11);
  ASSERT_NE(moon, nullptr);
  ASSERT_NE(sun, nullptr);
  const int r = DiscRadius(*moon, world.session->chart, true, false);
  ASSERT_GT(r, 50);
  const DiscCount c = CountDisc(canvas, moon->x, moon->y, r, clWhite);
  // The lit share of the disc against the illuminated fraction of the body computations (the terminator
  // polygon and the phase angle are separate computations); a few percent for the pixel edges.
  const double share = static_cast<double>(c.lit) / (c.lit + c.dark);
  EXPECT_NEAR(share, moon->phase, 0.04);
  EXPECT_GT(moon->phase, 0.4);
  EXPECT_LT(moon->phase, 0.65);
  // The lit half lies towards the Sun as projected on the disc.
  const Mat3 view = DiskViewFrame(moon->azimuth, moon->elevation);
  const Vec3 toSun = MatMulVec(view, SphToCartWest(1, sun->elevation, sun->azimuth));
  EXPECT_GT(c.litX * toSun.x - c.litY * toSun.y, 0);
  // Nothing lit outside the disc.
  EXPECT_EQ(canvas.Pixel(moon->x + r + 3, moon->y), clBlack);
}

TEST(ChartRender, MoonInTheUmbraIsMaroon) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  // The total lunar eclipse of 2018 January 31 (totality 12:51 - 14:07 UT), seen from a site in Siberia.
  world.session->currentSite = SiteFromPoint("test", 51.62L, 100.92L);
  const long double t = Moment(31, 1, 2018, 13.5L);
  world.Draw(t, 90, 30, 15);
  const ChartObject* moon = world.Find('P', 10);
  ASSERT_NE(moon, nullptr);
  ASSERT_GT(moon->elevation, 5);
  EXPECT_EQ(moon->state, 2);
  Canvas canvas = world.Draw(t, moon->azimuth, moon->elevation, 1);
  moon = world.Find('P', 10);
  const int r = DiscRadius(*moon, world.session->chart, true, false);
  const DiscCount c = CountDisc(canvas, moon->x, moon->y, r, clMaroon);
  EXPECT_GT(c.lit, 9 * (c.lit + c.dark) / 10);  // a full Moon: the disc is all the lit part
  EXPECT_EQ(canvas.Pixel(moon->x, moon->y), clMaroon);
}

TEST(ChartRender, ViewFromASatellite) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  Session& s = *world.session;
  s.viewState = 'L';
  s.lookSatellite = ElementAt(*world.elements, 1);
  const long double t = Moment(10, 1, 2018, 18);
  const long double r = VecNorm(SatellitePosition(s.lookSatellite, t));
  Canvas canvas = world.Draw(t, 0, LimbCentreElevation(r), 15, 1024, 768);
  EXPECT_EQ(s.look.limbAngle, LimbAngle(r));
  // The satellite looked from is not in the list; every other one is.
  EXPECT_EQ(world.Find('S', 1), nullptr);
  EXPECT_NE(world.Find('S', 2), nullptr);
  // The header names the satellite; the limb ring crosses the chart near its centre (the centre is on the limb).
  EXPECT_EQ(TrimLeftRight(world.view.fields[2].text), TrimLeftRight(s.lookSatellite.Name));
  int lime = 0;
  for (int y = s.chart.centreY - 15; y <= s.chart.centreY + 15; ++y)
    for (int x = s.chart.centreX - 40; x <= s.chart.centreX + 40; ++x) lime += canvas.Pixel(x, y) == clLime;
  EXPECT_GT(lime, 10);
  // No star is listed behind the Earth's disc.
  for (int k = 0; k < s.chartObjects.objectCount; ++k) {
    const ChartObject& o = s.chartObjects.objects[static_cast<std::size_t>(k)];
    if (o.kind != '*') continue;
    const Vec3 v = SphToCartWest(1, o.elevation, o.azimuth);
    EXPECT_LT(VecCosAngle(v, s.look.nadirInChart), std::cos(s.look.limbAngle * kDegToRad)) << o.number;
  }
}

TEST(ChartRender, RedrawsAgreeAndTheSatelliteListIsThreadFree) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  const long double t = Moment(10, 1, 2018, 18);
  Canvas full = world.Draw(t, 180, 34.3L, 15);
  const ChartObjectList first = world.session->chartObjects;
  // The moment's redraw without a new layout over the old picture with its bands and chart spoiled gives the
  // same picture and list again; so does the satellite work on one thread.
  Canvas again(800, 600, clGreen);
  again.CopyRect({0, 800, 0, 600}, full, {0, 800, 0, 600});
  again.SetBrushColour(clRed);
  const ChartLayout& l = world.view.layout;
  for (const PixelRect& r : {l.headerBand, l.footerBand, l.chartArea}) again.FillRect(r);
  again.SetFont(ChartFont());
  ChartSources serial{world.catalogue, world.ephemeris, *world.elements, 1};
  world.Redraw(again, serial, ChartRedrawKind::Moment);
  EXPECT_TRUE(full.Image() == again.Image());
  ASSERT_EQ(world.session->chartObjects.objectCount, first.objectCount);
  for (int k = 0; k < first.objectCount; ++k) {
    const ChartObject& a = first.objects[static_cast<std::size_t>(k)];
    const ChartObject& b = world.session->chartObjects.objects[static_cast<std::size_t>(k)];
    EXPECT_TRUE(a.kind == b.kind && a.number == b.number && a.x == b.x && a.y == b.y && a.azimuth == b.azimuth)
        << k;
  }
}

TEST(ChartRender, TinyWindowsAndStrayMice) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  // Sizes below the minimum reach the drawing when the window system shrinks the window anyway: nothing is
  // drawn out of bounds and nothing breaks; the plot box shrinks to a pixel or two each way.
  for (const auto& [w, h] : {std::pair{1, 1}, {30, 20}, {200, 12}, {12, 200}}) {
    Canvas canvas = world.Draw(2458129.25L, 180, 34.3L, 15, w, h);
    EXPECT_EQ(canvas.Width(), w);
    const ChartObjectList& list = world.session->chartObjects;
    for (int k = 0; k < list.starsOnScreen; ++k)
      EXPECT_TRUE(InPlotBox(world.session->chart, list.objects[static_cast<std::size_t>(k)].x,
                            list.objects[static_cast<std::size_t>(k)].y));
  }
  Canvas canvas = world.Draw(2458129.25L, 180, 34.3L, 15);
  for (const auto& [x, y] : {std::pair{-5000, -5000}, {100000, 3}, {400, 300}, {0, 599}}) {
    world.view.lastMouseX = x;
    world.view.lastMouseY = y;
    EXPECT_EQ(CursorReadout(canvas, world.view, *world.session, x, y), x == 400);
    ChartSources sources{world.catalogue, world.ephemeris, *world.elements};
    world.session->chosenIndex = ChartInfoAt(world.view, *world.session, sources, x, y);
    EXPECT_EQ(ClickedFieldLetter(world.view.fields, world.view.layout, x, y), 0);
  }
  // Inside the chart the readout is the cursor's direction.
  EXPECT_EQ(Cp1251ToUtf8(world.view.fields[16].text), " центр ");
  CursorReadout(canvas, world.view, *world.session, world.session->chart.centreX, world.session->chart.centreY);
  EXPECT_EQ(Cp1251ToUtf8(world.view.fields[16].text), "курсор ");
  EXPECT_EQ(world.view.fields[17].text, "180 00 00.0  ");
}

// A set that cannot be propagated at the chart's moment (TIANGONG 1 of January 2018 under SGP4 at 2027-01-01 20:00:
// the model's error code 1) has no entry in the chart's list, is counted, and, when it is the chosen object, the
// object box names it and says why; at its own time it is drawn and no box is shown.
TEST(ChartRender, ASetThatCannotBePropagatedIsLeftOutAndItsBoxSaysWhy) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  int tiangong = 0;
  for (int i = 1; i <= world.elements->ElementCount; ++i)
    if (ElementAt(*world.elements, i).CatalogueNumber == 37820) tiangong = i;
  ASSERT_NE(tiangong, 0);
  Session& s = *world.session;
  s.objectChosen = true;
  s.chosenKind = 'S';
  s.chosenSatellite = ElementAt(*world.elements, tiangong);
  s.chosenName = s.chosenSatellite.Name;
  world.Draw(Moment(1, 1, 2027, 20), 180, 34.3L, 15);
  EXPECT_EQ(world.Find('S', tiangong), nullptr);
  EXPECT_GT(s.chartObjects.unpropagatedSatellites, 0);
  ASSERT_TRUE(world.view.objectBox.boxVisible);
  ASSERT_EQ(world.view.objectBox.lines.size(), 3u);
  EXPECT_EQ(world.view.objectBox.lines[0], " TIANGONG 1");
  EXPECT_EQ(Cp1251ToUtf8(world.view.objectBox.lines[1] + world.view.objectBox.lines[2]),
            " не рассчитывается: эксцентриситет вне допустимого (SGP4, код 1)");

  world.Draw(Moment(10, 1, 2018, 18), 180, 34.3L, 15);
  EXPECT_NE(world.Find('S', tiangong), nullptr);
  EXPECT_EQ(s.chartObjects.unpropagatedSatellites, 0);
  EXPECT_FALSE(world.view.objectBox.boxVisible);
}

TEST(ChartRender, LoadChosenObjectFromTheList) {
  ChartWorld world;
  SKIP_WITHOUT_DATA(world);
  world.Draw(Moment(10, 1, 2018, 18), 180, 34.3L, 15);
  Session& s = *world.session;
  s.chosenIndex = s.chartObjects.firstSatelliteObject + 1;  // element set 2
  ASSERT_TRUE(LoadChosenObject(s, world.catalogue, *world.elements));
  EXPECT_EQ(s.chosenKind, 'S');
  EXPECT_EQ(s.chosenSatellite.Name, ElementAt(*world.elements, 2).Name);
  EXPECT_EQ(s.chosenName, ElementAt(*world.elements, 2).Name);
  s.chosenIndex = 1;  // the first star
  ASSERT_TRUE(LoadChosenObject(s, world.catalogue, *world.elements));
  EXPECT_EQ(s.chosenKind, '*');
  EXPECT_EQ(s.chosenStar.RaDeg, world.catalogue.stars[s.chartObjects.objects[0].number].RaDeg);
  // Outside the list: refused, nothing changed.
  for (std::int32_t bad : {0, -3, s.chartObjects.objectCount + 1, 23777 + 1}) {
    s.chosenIndex = bad;
    EXPECT_FALSE(LoadChosenObject(s, world.catalogue, *world.elements)) << bad;
    EXPECT_EQ(s.chosenKind, '*');
  }
}

TEST(ChartCli, RendersAndListsTheChart) {
  if (!test::FileReadable(test::DataFile("onlybrs.dat")) || !test::FileReadable(test::DataFile("EphemAll.jpl")))
    GTEST_SKIP() << "the generated data files are absent (run scripts/build-data.sh data)";
  test::TempDir dir;
  const test::CurrentFolder inSource(test::SourceDir());
  const std::string png = dir.Path() + "/chart.png";
  const test::CliResult r = test::RunCli({"chart", "2018-01-10T18:00", "--size", "800x600", "--out", png,
                                          "--elements", test::DataFile("visual.tle")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("size 800x600\n", 0), 0u);
  EXPECT_NE(r.out.find("\nP 7 \"Уран\" "), std::string::npos);
  EXPECT_NE(r.out.find("\nS 1 \"ISS (ZARYA)\" "), std::string::npos);
  EXPECT_NE(r.out.find("\nstarsOnScreen "), std::string::npos);
  QImage image(QString::fromStdString(png));
  EXPECT_EQ(image.width(), 800);
  EXPECT_EQ(image.height(), 600);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"chart"}, {"chart", "2018-01-10T18:00", "--size", "800"},
        {"chart", "2018-01-10T18:00", "--view", "L"}, {"chart", "2018-01-10T18:00", "--catalogue", "huge"},
        {"chart", "2018-01-10T18:00", "--field", "0"}, {"chart", "2018-01-10T18:00", "--out", dir.Path() + "/a.gif"},
        {"chart", "2018-01-10T18:00", "--view", "L", "--look", "NO SUCH SATELLITE"}}) {
    const test::CliResult e = test::RunCli(bad);
    EXPECT_EQ(e.status, 2) << bad.back() << ": " << e.err;
  }
}

}  // namespace
}  // namespace zen
