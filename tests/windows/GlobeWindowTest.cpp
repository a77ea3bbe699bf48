// The globe view of the main window: entering, a redraw, picking a point that is named in the dialog or that
// falls on a site mark, the diagrams of the picked site and the objects dialog.
#include "windows/GlobeWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "support/TestPaths.h"
#include "time/Calendar.h"

namespace zen {
namespace {

struct GlobeFixture {
  Session session;
  ChartView view;
  EphemerisState ephemeris;
  ElementListState elements;
  CatalogueState catalogue;
  // The view's dialogs belong to its parent window; this one outlives the view and deletes them.
  QWidget window;
  TGlobeView globe{&window};
  Canvas canvas{800, 600, clGreen};
  GlobeFixture() {
    session.currentMoment = CalendarToJD(10, 1, 2018) + 0.75L;
    session.siteList = DefaultSiteList();
    session.currentSite = session.siteList[1];
    std::vector<TElementSet> sets(3);
    for (int i = 0; i < 3; ++i) {
      std::string name = "S";
      name += std::to_string(i + 1);
      sets[static_cast<std::size_t>(i)].Name = name;
      sets[static_cast<std::size_t>(i)].Epoch = session.currentMoment;
    }
    ReplaceElementList(elements, sets);
    // The satellite entries of the last sky chart.
    session.chartObjects.firstSatelliteObject = 1;
    for (int i = 1; i <= 3; ++i) AppendObject(session.chartObjects, {.number = i, .kind = 'S', .name = sets[i - 1].Name});
    canvas.SetFont(ChartFont());
  }
};

TEST(TGlobeView, EnterRedrawPickAndName) {
  GlobeFixture f;
  f.globe.Enter(f.session, f.catalogue, f.elements);
  EXPECT_EQ(f.session.globeSatelliteCount, 3);
  f.globe.Redraw(f.canvas, f.view, f.session, f.ephemeris);
  // No coastlines: the map's centre is sea.
  EXPECT_EQ(f.canvas.Pixel(f.globe.map.centreX + 3, f.globe.map.centreY + 5), clAqua);
  EXPECT_EQ(f.globe.Diagrams(f.session, f.ephemeris), "");  // nothing before a point is picked
  // The mouse on the first satellite's icon opens the object box with its name; away from it the box goes.
  const int sx = f.globe.map.slotX[0], sy = f.globe.map.slotY[0];
  f.globe.MouseMove(f.canvas, f.view, f.session, f.ephemeris, sx + 2, sy - 1);
  ASSERT_TRUE(f.view.objectBox.boxVisible);
  EXPECT_EQ(f.view.objectBox.lines.at(0), " S1");
  EXPECT_EQ(Cp1251ToUtf8(f.view.fields[16].text), "курсор ");
  f.globe.MouseMove(f.canvas, f.view, f.session, f.ephemeris, 3, 3);
  EXPECT_FALSE(f.view.objectBox.boxVisible);

  // A new point: the dialog in mode 'N' names it.
  f.globe.runModal = [](TfmSatMap& dialog) {
    dialog.edPoint->setText(QString::fromUtf8("Моя точка"));
    dialog.Choose();
    return true;
  };
  const PickResult r = f.globe.Pick(f.session, f.ephemeris, f.globe.map.centreX, f.globe.map.centreY);
  EXPECT_TRUE(r.picked);
  EXPECT_TRUE(f.session.globeSitePicked);
  EXPECT_EQ(Cp1251ToUtf8(f.session.currentSite.Name), "Моя точка");
  EXPECT_EQ(f.session.currentSite.Number, 0);
  EXPECT_NEAR(static_cast<double>(f.session.currentSite.Longitude), 45, 1e-9);
  EXPECT_EQ(f.globe.map.pickName, f.session.currentSite.Name);

  // A click on the site mark of the default site picks that site.
  const SiteMark mark = f.globe.map.siteMarks.at(0);
  f.globe.runModal = [](TfmSatMap&) {
    ADD_FAILURE() << "a site mark needs no name";
    return false;
  };
  const PickResult onSite = f.globe.Pick(f.session, f.ephemeris, mark.x, mark.y);
  EXPECT_TRUE(onSite.dropped);
  EXPECT_EQ(onSite.siteNumber, 1);
  EXPECT_EQ(f.session.currentSite.Name, f.session.siteList[1].Name);
}

TEST(TGlobeView, ObjectsDialogChangesTheGlobeSatellites) {
  GlobeFixture f;
  f.globe.Enter(f.session, f.catalogue, f.elements);
  f.globe.runModal = [](TfmSatMap& dialog) {
    dialog.cbSatM[0]->click();  // drop the first
    dialog.Choose();
    return true;
  };
  f.globe.SiteObjects(f.session, f.ephemeris, 'V');
  EXPECT_EQ(f.session.globeSatelliteCount, 2);
  EXPECT_EQ(f.session.globeSatellites.sets[0].Name, "S2");
  // Cancelled: the count stays.
  f.globe.runModal = [](TfmSatMap&) { return false; };
  f.globe.SiteObjects(f.session, f.ephemeris, 'V');
  EXPECT_EQ(f.session.globeSatelliteCount, 2);
}

// The slots are filled through the satellite chooser over the element list.
TEST(TGlobeView, SlotsFilledThroughTheSatelliteChooser) {
  struct Host : DialogHost {
    FileChooserResult ShowFileChooser(const FileChooserRequest&) override { return {}; }
    FolderChooserResult ShowFolderChooser(const FolderChooserRequest&) override { return {}; }
    ListChooserResult ShowListChooser(const ListChooserRequest&) override { return {}; }
    ElementSetChoice ShowElementSetChooser(ElementListState&) override { return {true, 2, false}; }
    void ShowMessage(const std::string&) override {}
  } host;
  GlobeFixture f;
  f.globe.UseSatelliteChooser(host, f.session, f.elements);
  f.globe.runModal = [](TfmSatMap& dialog) {
    dialog.SlotEditClicked(1);
    dialog.Choose();
    return true;
  };
  f.globe.SiteObjects(f.session, f.ephemeris, 'V');
  ASSERT_EQ(f.session.globeSatelliteCount, 1);
  EXPECT_EQ(f.session.globeSatellites.sets[0].Name, ElementAt(f.elements, 2).Name);
}

}  // namespace
}  // namespace zen
