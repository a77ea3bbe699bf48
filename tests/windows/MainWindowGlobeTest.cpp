// The main window in view 'W' offscreen, with the data folder: "M" shows the globe (land, the point under the Sun,
// the night side), a pick enables the ephemeris items and a resize drops it, the mouse reads the globe, "A" and
// "V" open the site-and-objects dialog, "M" again returns to the sky chart; a missing coastline file is told once.
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <filesystem>
#include <memory>
#include <vector>

#include "chart/Colours.h"
#include "windows/GlobeWindow.h"
#include "text/Cp1251.h"
#include "shell/StartUp.h"
#include "windows/DialogKit.h"
#include "windows/MainWindow.h"
#include "windows/SiteObjectsDialog.h"
#include "time/NumberText.h"
#include "support/TestPaths.h"
#include "windows/MainWindowFixture.h"

namespace zen {
namespace {

constexpr long double kMoment = 2458129.25L;  // 2018-01-10 18:00 UTC

bool DataBuilt() {
  for (const char* name : {"onlybrs.dat", "EphemAll.jpl", "linemaps.txt"})
    if (!test::FileReadable(test::DataFile(name))) return false;
  return true;
}

class GlobeWindow : public test::MainWindowTest {
 protected:
  // The window is made in windowFolder: that is where start-up looks for "linemaps.txt".
  void Open(const std::string& windowFolder) {
    state = std::make_unique<ProgramState>();
    StartOptions options;
    options.moment = kMoment;
    {
      const test::InFolder data(test::SourceDir() + "/data");
      ASSERT_TRUE(StartProgram(*state, options).started);
      ASSERT_TRUE(state->ephemeris.ephemerisAvailable);
    }
    const test::InFolder here(windowFolder);
    OpenWindow({.showHints = false, .openPopupMenus = false});
    window->resize(900, 700);
    ShowWindow();
  }
  void SetUp() override {
    if (!DataBuilt()) GTEST_SKIP() << "data/onlybrs.dat, EphemAll.jpl or linemaps.txt not built";
  }

  void TypeKey(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(window.get(), &press);
  }
  void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button) {
    const QPointF local(x, y);
    QMouseEvent event(type, local, window->ClientArea().mapToGlobal(local), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&window->ClientArea(), &event);
  }
  void LeftClick(int x, int y) {
    Mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, x, y, Qt::LeftButton);
  }
  MapPixel At(long double lon, long double lat) { return GeoToPixel(window->Globe().map, lon, lat); }
  TColor PixelAt(MapPixel p) { return window->ChartCanvas().Pixel(p.x, p.y); }
  // Pixels of one colour in the square of half-side half about p.
  int CountAround(MapPixel p, int half, TColor colour) {
    int n = 0;
    for (int y = p.y - half; y <= p.y + half; ++y)
      for (int x = p.x - half; x <= p.x + half; ++x)
        if (window->ChartCanvas().Pixel(x, y) == colour) ++n;
    return n;
  }
  int CountInChart(TColor colour) {
    const PixelRect& r = window->Layout().chartArea;
    int n = 0;
    for (int y = r.top + 1; y < r.bottom; ++y)
      for (int x = r.left + 1; x < r.right; ++x)
        if (window->ChartCanvas().Pixel(x, y) == colour) ++n;
    return n;
  }
  bool Enabled(const char* name) { return window->MenuAction(name)->isEnabled(); }
  std::string Caption(const char* name) { return window->MenuAction(name)->text().toStdString(); }

};

TEST_F(GlobeWindow, MShowsTheGlobeWithLandSunAndNightSide) {
  Open(test::SourceDir() + "/data");
  EXPECT_EQ(window->coastlineMessage, "");
  TypeKey(Qt::Key_M, "M");
  Session& s = state->session;
  ASSERT_EQ(s.viewState, 'W');
  EXPECT_EQ(window->lastMessage, "");
  EXPECT_EQ(s.helpPage, kGlobeHelpPage);
  window->ChartCanvas().Image().save("/tmp/zenivard-globe-window.png");

  // Inland Brazil (10 S, 55 W) is land: one of the polygon colours, not the sea.
  std::vector<TColor> land;
  for (int n = 1; n <= 255; ++n) land.push_back(PolygonColour(n));
  const TColor brazil = PixelAt(At(-55, -10));
  EXPECT_NE(brazil, clAqua);
  EXPECT_NE(std::find(land.begin(), land.end(), brazil), land.end());
  // The open Pacific (20 S, 110 W) is sea.
  EXPECT_EQ(PixelAt(At(-110, -20)), clAqua);

  // The point under the Sun at 18:00 UTC on 2018 January 10: declination -21.9 deg and equation of time -7.4 min
  // (Astronomical Almanac 2018, page C2), so longitude (12 h - 18 h + 7.4 min) * 15 = -88.15 deg. The disc has a
  // radius of 3 pixels; 0.3 deg is under one pixel at this size, so its centre pixel is yellow.
  EXPECT_EQ(PixelAt(At(-88.15L, -21.9L)), clYellow);

  // The night side's fuchsia grid: present over the Indian Ocean (5 S, 80 E, 30 deg from the antisolar point),
  // absent over the day-lit Pacific near the Sun. The grid step is a 60th of the map's width, so a square of
  // that half-side holds grid points.
  const int step = std::max(1, static_cast<int>(2 * window->Globe().map.radiusX) / 60);
  EXPECT_GT(CountAround(At(80, -5), step, clFuchsia), 0);
  EXPECT_EQ(CountAround(At(-110, -20), step, clFuchsia), 0);

  // The view's menu states.
  EXPECT_FALSE(Enabled("ppEphClc"));
  EXPECT_FALSE(Enabled("MenuEphClc"));
  EXPECT_TRUE(window->MenuAction("MenuEphClc")->isVisible());
  EXPECT_EQ(Caption("ppMapView"), "небо");
  EXPECT_EQ(Caption("ppPrtPos"), "объекты");

  // The mouse over the map gives the globe's footer readout.
  const MapPixel over = At(-55, -10);
  Mouse(QEvent::MouseMove, over.x + 1, over.y + 1, Qt::NoButton);
  EXPECT_EQ(window->ClientArea().cursor().shape(), Qt::CrossCursor);
  EXPECT_FALSE(window->ChartViewRecord().fields[16].text.empty());
}

// The globe's header has no blank buttons (the sky's "C", "E", "T" have no command here) and no two site labels
// are written over one another (Пулково, ГАИШ and the Crimean sites stand a few pixels apart).
TEST_F(GlobeWindow, NoBlankButtonsNorOverlappingSiteLabels) {
  Open(test::SourceDir() + "/data");
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  const ChartFields& fields = window->ChartViewRecord().fields;
  int blank = 0;
  for (int n = 6; n <= 15; ++n) {
    const PixelRect& r = fields[n].rect;
    const TColor middle = window->ChartCanvas().Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (fields[n].letter == ' ') {
      ++blank;
      EXPECT_EQ(middle, clNavy) << "field " << n;
    } else {
      EXPECT_NE(middle, clNavy) << "field " << n;
    }
  }
  EXPECT_EQ(blank, 3);
  const std::vector<SiteMark>& marks = window->Globe().map.siteMarks;
  std::vector<PixelRect> labels;
  for (const SiteMark& m : marks)
    if (m.labelRect.right > m.labelRect.left) labels.push_back(m.labelRect);
  EXPECT_GE(labels.size(), 5u);
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a + 1; b < labels.size(); ++b) {
      const PixelRect &p = labels[a], &q = labels[b];
      EXPECT_TRUE(p.right < q.left || q.right < p.left || p.bottom < q.top || q.bottom < p.top)
          << a << " and " << b;
    }
}

// A click a pixel off a site's mark picks that site: the report of "A" gives the site's own latitude and
// longitude, not the clicked pixel's.
TEST_F(GlobeWindow, PickedSiteIsShownAtItsOwnPlace) {
  Open(test::SourceDir() + "/data");
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  window->Globe().runModal = [](TfmSatMap& dialog) {
    dialog.Choose();
    return true;
  };
  const std::vector<SiteMark> marks = window->Globe().map.siteMarks;
  ASSERT_GE(marks.size(), 2u);
  const SiteMark mark = marks[1];
  LeftClick(mark.x + 1, mark.y);
  ASSERT_TRUE(state->session.globeSitePicked);
  const TSite& site = state->session.siteList[mark.siteNumber];
  EXPECT_EQ(window->Globe().map.pickLat, site.Latitude);
  QString report;
  window->Globe().runModal = [&report](TfmSatMap& dialog) {
    report = dialog.mmSatMap->toPlainText();
    return false;
  };
  window->KeyPress('A');
  const long double lon = site.Longitude < 0 ? site.Longitude + 360 : site.Longitude;
  EXPECT_TRUE(report.contains(ScreenText(RealToText(site.Latitude, 6, 2) + std::string("    широта"_cp))))
      << report.toStdString();
  EXPECT_TRUE(report.contains(ScreenText(RealToText(lon, 6, 2) + std::string("   долгота"_cp))))
      << report.toStdString();
}

TEST_F(GlobeWindow, TheSunsBoxComesBackAfterItHid) {
  Open(test::SourceDir() + "/data");
  TypeKey(Qt::Key_M, "M");
  Session& s = state->session;
  ASSERT_EQ(s.viewState, 'W');
  // The sub-solar point is the object after the globe's satellites.
  const int sun = std::clamp(s.globeSatelliteCount + 0, 0, kGlobePixelSlots);
  const int x = window->Globe().map.slotX[static_cast<std::size_t>(sun)];
  const int y = window->Globe().map.slotY[static_cast<std::size_t>(sun)];
  ASSERT_TRUE(StrictlyInside(window->Layout().chartArea, x, y));
  for (int round = 0; round < 3; ++round) {
    Mouse(QEvent::MouseMove, x + 1, y, Qt::NoButton);
    ASSERT_TRUE(window->ChartViewRecord().objectBox.boxVisible) << "round " << round;
    EXPECT_TRUE(window->BoxInform->isVisible());
    EXPECT_EQ(Cp1251ToUtf8(window->ChartViewRecord().objectBox.lines.at(0)), " Солнце в зените");
    Mouse(QEvent::MouseMove, x + 40, y + 40, Qt::NoButton);
    EXPECT_FALSE(window->ChartViewRecord().objectBox.boxVisible);
    EXPECT_FALSE(window->BoxInform->isVisible());
  }
}

TEST_F(GlobeWindow, PickEnablesTheEphemerisItemsAndAResizeDropsIt) {
  Open(test::SourceDir() + "/data");
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  int dialogs = 0;
  window->Globe().runModal = [&dialogs](TfmSatMap& dialog) {
    ++dialogs;
    dialog.edPoint->setText(QString::fromUtf8("Бразилия"));
    dialog.Choose();
    return true;
  };
  const MapPixel p = At(-55, -10);
  LeftClick(p.x, p.y);
  Session& s = state->session;
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(s.globeSitePicked);
  EXPECT_EQ(Cp1251ToUtf8(s.currentSite.Name), "Бразилия");
  EXPECT_NEAR(static_cast<double>(s.currentSite.Latitude), -10, 1.0);
  EXPECT_TRUE(Enabled("ppEphClc"));
  EXPECT_TRUE(Enabled("MenuEphClc"));
  EXPECT_TRUE(state->menus.Find("MenuEphClc")->enabled);

  // The apostrophe now computes the diagrams of the picked site: a band, or the message why there is none.
  window->lastMessage.clear();
  window->KeyPress('\'');
  EXPECT_TRUE(window->Globe().satMas->BandCount() == 1 || !window->lastMessage.empty());

  // A click off the map drops the pick again.
  const PixelRect& area = window->Layout().chartArea;
  LeftClick(area.left + 2, area.top + 2);
  EXPECT_FALSE(s.globeSitePicked);
  EXPECT_FALSE(Enabled("ppEphClc"));

  // Picked again, then a resize: the pixel no longer names the point.
  LeftClick(p.x, p.y);
  ASSERT_TRUE(s.globeSitePicked);
  window->resize(1000, 760);
  QApplication::processEvents();
  EXPECT_EQ(s.viewState, 'W');
  EXPECT_FALSE(s.globeSitePicked);
  EXPECT_FALSE(Enabled("ppEphClc"));
  EXPECT_FALSE(Enabled("MenuEphClc"));
  // The apostrophe without a pick does nothing.
  const int bands = window->Globe().satMas->BandCount();
  window->KeyPress('\'');
  EXPECT_EQ(window->Globe().satMas->BandCount(), bands);
  // The globe was redrawn at the new size: still the sea around the Pacific point.
  EXPECT_EQ(PixelAt(At(-110, -20)), clAqua);
}

TEST_F(GlobeWindow, AAndVOpenTheSiteAndObjectsDialog) {
  Open(test::SourceDir() + "/data");
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  int dialogs = 0;
  window->Globe().runModal = [&dialogs](TfmSatMap&) {
    ++dialogs;
    return false;
  };
  window->KeyPress('A');
  EXPECT_EQ(dialogs, 1);
  window->KeyPress('V');
  EXPECT_EQ(dialogs, 2);
  // The popup's items of the view: "поле зрения" is "A", "объекты" is "V".
  window->MenuAction("ppAreaView")->trigger();
  window->MenuAction("ppPrtPos")->trigger();
  EXPECT_EQ(dialogs, 4);
  EXPECT_EQ(state->session.viewState, 'W');
}

TEST_F(GlobeWindow, MAgainReturnsToTheSkyChart) {
  Open(test::SourceDir() + "/data");
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  const int sea = CountInChart(clAqua);
  ASSERT_GT(sea, 100000);  // the globe's sea fills most of the chart
  // The popup's "небо" is "M" in this view.
  window->MenuAction("ppMapView")->trigger();
  Session& s = state->session;
  EXPECT_EQ(s.viewState, 'S');
  EXPECT_EQ(s.helpPage, kSkyHelpPage);
  EXPECT_FALSE(s.globeSitePicked);
  // The sky chart again: a few aqua pixels of drawn objects at most, not the sea.
  EXPECT_LT(CountInChart(clAqua), sea / 100);
  EXPECT_EQ(Caption("ppMapView"), "глобус");
  EXPECT_TRUE(Enabled("ppEphClc"));
  EXPECT_TRUE(Enabled("MenuEphClc"));
  // In the sky a left click re-centres the chart, it picks nothing.
  const PixelRect& area = window->Layout().chartArea;
  LeftClick((area.left + area.right) / 2 + 20, (area.top + area.bottom) / 2);
  EXPECT_FALSE(s.globeSitePicked);
  EXPECT_EQ(s.viewState, 'S');
}

// Without "linemaps.txt" the globe has no land and the user is told so on first entering it, not again.
TEST_F(GlobeWindow, MissingCoastlineFileToldOnceOnEntering) {
  const test::TempDir empty;
  Open(empty.Path());
  ASSERT_FALSE(window->coastlineMessage.empty());
  EXPECT_EQ(window->lastMessage, "");  // nothing said in the sky chart
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  EXPECT_EQ(window->lastMessage, window->coastlineMessage);
  EXPECT_EQ(PixelAt(At(-55, -10)), clAqua);  // no land
  window->lastMessage.clear();
  window->KeyPress('M');
  window->KeyPress('M');
  ASSERT_EQ(state->session.viewState, 'W');
  EXPECT_EQ(window->lastMessage, "");
}

}  // namespace
}  // namespace zen
