// TfmSatMas: bands stacked, the window twice as tall with two bands, the fifth refused, cleared on leaving.
#include "windows/SitesWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "DialogTestKeys.h"
#include "windows/DialogKit.h"

#include "text/Cp1251.h"
#include "sites/Sites.h"

namespace zen {
namespace {

// A satellite at 1000 km over the pole seen from the pole all the time (an orbit of inclination 90 degrees
// passes over the pole every revolution, so use a site at the pole and a polar orbit: it rises every pass).
GlobeSatellites PolarSatellite() {
  GlobeSatellites g;
  g.count = 1;
  g.sets[0].Name = "POLAR";
  g.sets[0].Epoch = 2458129.25L;
  g.sets[0].Inclination = 90;
  g.sets[0].Eccentricity = 0.001L;
  g.sets[0].MeanMotion = 14;
  return g;
}

TEST(TfmSatMas, BandsStackAndTheFifthIsRefused) {
  TfmSatMas window;
  window.SetScreenSize(1600, 900);
  EphemerisState ephemeris;
  const GlobeSatellites g = PolarSatellite();
  const TSite pole = SiteFromPoint("North", 89.9L, 0);
  EXPECT_EQ(window.Compute(ephemeris, pole, 2458129.25L, g, true), "");
  EXPECT_TRUE(window.isVisible());
  const int one = window.height();
  EXPECT_EQ(window.Compute(ephemeris, pole, 2458129.25L, g, true), "");
  EXPECT_EQ(window.height() - one, (900 - 100) / 4);
  EXPECT_EQ(window.Picture().height(), 2 * ((900 - 100) / 4) - 8);
  window.Compute(ephemeris, pole, 2458129.25L, g, true);
  window.Compute(ephemeris, pole, 2458129.25L, g, true);
  EXPECT_EQ(window.BandCount(), 4);
  EXPECT_EQ(Cp1251ToUtf8(window.Compute(ephemeris, pole, 2458129.25L, g, true)),
            "Количество диаграмм ограничено числом 4");
  EXPECT_EQ(window.BandCount(), 4);
  bool saved = false;
  window.SetSavePicture([&](const QImage& image) { saved = image.width() == 800 - 8; });
  window.MenuSave->trigger();
  EXPECT_TRUE(saved);
  window.Leave();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.BandCount(), 0);
}

// The menu captions hold their keys already; Qt must not add them a second time ("Ctrl+S   Ctrl+S"), and the keys
// still work, through the window's shortcuts.
TEST(TfmSatMas, MenuShowsEachKeyOnce) {
  TfmSatMas window;
  EXPECT_EQ(Cp1251ToUtf8(ProgramText(window.MenuSave->text())), "сохранить  Ctrl+S");
  EXPECT_EQ(Cp1251ToUtf8(ProgramText(window.MenuClose->text())), "закрыть     Alt+X");
  EXPECT_TRUE(window.MenuSave->shortcut().isEmpty());
  EXPECT_TRUE(window.MenuClose->shortcut().isEmpty());
  int saves = 0;
  window.SetSavePicture([&](const QImage&) { ++saves; });
  std::vector<QString> keys;
  for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
    keys.push_back(shortcut->key().toString());
    if (shortcut->key() == QKeySequence("Ctrl+S")) emit shortcut->activated();
  }
  EXPECT_EQ(saves, 1);
  EXPECT_NE(std::find(keys.begin(), keys.end(), QString("Alt+X")), keys.end());
}

TEST(TfmSatMas, NoVisibilityMessage) {
  TfmSatMas window;
  EphemerisState ephemeris;
  GlobeSatellites none;
  none.count = 0;
  EXPECT_EQ(Cp1251ToUtf8(window.Compute(ephemeris, SiteFromPoint("A", 0, 0), 2458129.25L, none, true)),
            "совсем нет видимости");
  EXPECT_FALSE(window.isVisible());
}

TEST(TfmSatMas, EscAndQCloseTheBands) {
  for (const auto& [key, text] : {std::pair{int(Qt::Key_Escape), QString()}, std::pair{int(Qt::Key_Q), QString("q")},
                                   std::pair{int(Qt::Key_Q), QString("Q")}}) {
    TfmSatMas window;
    window.SetScreenSize(1600, 900);
    EphemerisState ephemeris;
    window.Compute(ephemeris, SiteFromPoint("North", 89.9L, 0), 2458129.25L, PolarSatellite(), true);
    ASSERT_TRUE(window.isVisible());
    test::PressKey(&window, key, Qt::NoModifier, text);
    EXPECT_FALSE(window.isVisible()) << text.toStdString();
  }
}

}  // namespace
}  // namespace zen
