// The menu table per view: captions, enabled and visible states after every change of view, and what the items
// that depend on the view send.
#include "shell/MainMenus.h"

#include <gtest/gtest.h>

#include "text/Cp1251.h"

namespace zen {
namespace {

struct ItemState {
  const char* caption;  // UTF-8; nullptr: the caption does not change with the view
  bool enabled;
  bool visible;
};

struct Row {
  const char* item;
  ItemState inS, inL, inW;
};

// The table of the views, item by item.
const Row kTable[] = {
    {"ppEphClc", {nullptr, true, true}, {nullptr, true, true}, {nullptr, false, true}},
    {"ppMapView", {"глобус", true, true}, {"небо", true, true}, {"небо", true, true}},
    {"ppPrtPos", {"положения", true, true}, {"", false, false}, {"объекты", true, true}},
    {"MenuDiaW", {"глобус и спутники", true, true}, {"небо над пунктом", true, true}, {"небо над пунктом", true, true}},
    {"MenuDiaR", {nullptr, true, true}, {nullptr, true, true}, {nullptr, false, false}},
    {"MenuEphM", {nullptr, true, true}, {nullptr, false, false}, {nullptr, false, false}},
    {"MenuEphClc", {nullptr, true, true}, {nullptr, true, true}, {nullptr, false, true}},
    {"MenuEphSap", {"пункт и спутник", true, true}, {nullptr, false, false}, {"пункт и спутники", true, true}},
    {"MenuEphSao", {nullptr, true, true}, {nullptr, true, true}, {nullptr, false, false}},
    {"MenuEphSav", {"вектор состояния", true, true}, {"спутник и лимб", true, true}, {"выбор спутников", true, true}},
    // The orbit theory is chosen on the sky chart only.
    {"ppTheory", {"теория: SGP4/SDP4", true, true}, {nullptr, false, false}, {nullptr, false, false}},
};

void ExpectRow(const MainMenus& menus, const Row& row, char view) {
  const ItemState& want = view == 'S' ? row.inS : view == 'L' ? row.inL : row.inW;
  const MenuItem* item = menus.Find(row.item);
  ASSERT_NE(item, nullptr) << row.item;
  if (want.caption) {
    EXPECT_EQ(Cp1251ToUtf8(item->caption), want.caption) << row.item << " in " << view;
  }
  EXPECT_EQ(item->enabled, want.enabled) << row.item << " in " << view;
  EXPECT_EQ(item->visible, want.visible) << row.item << " in " << view;
}

TEST(MainMenus, StatesPerViewInEveryOrder) {
  // Every view after every other, so that no state is left over from the view before.
  for (const char from : {'S', 'L', 'W'})
    for (const char to : {'S', 'L', 'W'}) {
      MainMenus menus = BuildMainMenus();
      UpdateMenusForView(menus, from);
      UpdateMenusForView(menus, to);
      for (const Row& row : kTable) ExpectRow(menus, row, to);
    }
}

TEST(MainMenus, ItemsNotInTheTableKeepTheirState) {
  MainMenus menus = BuildMainMenus();
  menus.Find("MenuDiaL")->enabled = false;
  UpdateMenusForView(menus, 'W');
  UpdateMenusForView(menus, 'S');
  EXPECT_FALSE(menus.Find("MenuDiaL")->enabled);
}

TEST(MainMenus, CaptionsHintsAndCommands) {
  const MainMenus menus = BuildMainMenus();
  struct Case {
    const char* item;
    const char* caption;
    const char* hint;
    char command;
    char mode;
  };
  const Case cases[] = {
      {"MenuDia", "диаграмма", "", 0, ' '},
      {"MenuDiaL", "взгляд со спутника", "", '&', ' '},
      {"MenuDiaS", "сохранить    Ctrl+S", "", 0, ' '},
      {"MenuDiaX", "выход            Alt+X", "", 'X', ' '},
      {"MenuDiaRo", " < 15 Vmag", "", 0, ' '},
      {"MenuEphM", "папки", "выбор папок для чтения и записи файлов", 0, ' '},
      {"MenuEphClc", "эфемериды", "вычисление целеуказаний для аблюдений ИСЗ", 0, ' '},
      {"MenuEphSap", "пункт и спутник", "", '\'', 'P'},
      {"MenuEphSao", "спутник и объект", "", '"', 'O'},
      {"MenuEphSav", "вектор состояния", "", 'V', 'V'},
      {"MenuEphElm", "папка: наборы элементов", "", 0, ' '},
      {"ppEphClc", "эфемериды", "", '\'', 'P'},
      {"ppMapView", "глобус", "прохождение спутников над Землёй", 'M', ' '},
      {"ppPrtPos", "положения", "мгновенные координаты светил в опорной системе отсчёта", 'I', ' '},
      {"ppDateNew", "дата", "выбор другого момента времени", '1', ' '},
      {"ppSatLook", "взгляд", "со спутника в пространство", '&', ' '},
      {"ppAreaView", "поле зрения", "выбор размера поля зрения", '%', ' '},
      {"ppTheory", "теория: SGP4/SDP4",
       "теория движения спутников по наборам NORAD и OMM: двух неподвижных центров или SGP4/SDP4", 0, ' '},
  };
  for (const Case& c : cases) {
    const MenuItem* item = menus.Find(c.item);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(Cp1251ToUtf8(item->caption), c.caption) << c.item;
    EXPECT_EQ(Cp1251ToUtf8(item->hint), c.hint) << c.item;
    if (item->action == MenuItem::Command) {
      EXPECT_EQ(item->command, c.command) << c.item;
      EXPECT_EQ(item->modeBefore, c.mode) << c.item;
    }
  }
  EXPECT_EQ(menus.Find("MenuDiaRo")->limit, 25.2f);  // not 15.2
  EXPECT_EQ(menus.Find("MenuDiaZ")->action, MenuItem::Separator);
  EXPECT_EQ(menus.Find("ppTheory")->action, MenuItem::Theory);
  EXPECT_EQ(MenuItemCommand(*menus.Find("ppTheory"), 'S'), 0);  // no key command: only the menu changes it
  MainMenus changed = BuildMainMenus();
  SetTheoryMenuCaption(changed, SatelliteTheory::FixedCentres);
  EXPECT_EQ(Cp1251ToUtf8(changed.Find("ppTheory")->caption), "теория: двух центров");
}

TEST(MainMenus, PopupItemsThatDependOnTheView) {
  const MainMenus menus = BuildMainMenus();
  const MenuItem& positions = *menus.Find("ppPrtPos");
  const MenuItem& field = *menus.Find("ppAreaView");
  EXPECT_EQ(MenuItemCommand(positions, 'S'), 'I');
  EXPECT_EQ(MenuItemCommand(positions, 'L'), 0);
  EXPECT_EQ(MenuItemCommand(positions, 'W'), 'V');
  EXPECT_EQ(MenuItemCommand(field, 'S'), '%');
  EXPECT_EQ(MenuItemCommand(field, 'L'), '%');
  EXPECT_EQ(MenuItemCommand(field, 'W'), 'A');
  // "обновить элементы" acts on the chart's element list: in the sky and the view from a satellite.
  MainMenus perView = BuildMainMenus();
  for (const char view : {'S', 'L', 'W'}) {
    UpdateMenusForView(perView, view);
    const MenuItem& update = *perView.Find("ppUpdEl");
    EXPECT_EQ(Cp1251ToUtf8(update.caption), "обновить элементы");
    EXPECT_EQ(MenuItemCommand(update, view), 'U');
    EXPECT_EQ(update.visible, view != 'W') << view;
  }
}

TEST(MainMenus, FolderChooserTitlesAndMasks) {
  struct Case {
    char item;
    const char* title;
    const char* mask;
  };
  for (const Case& c : {Case{'E', " Папка: наборы элементов",
                             "*.tle;*.geo;*.kdr;*.irv;*.slr;*.txt;*.elm;*.sim;*.xml;*.kvn;*.json;*.csv"},
                        Case{'R', " Папка: результаты расчётов", "*.afu;*.ahu;*.eph"},
                        Case{'C', " Папка: положения пунктов", "*.txt"},
                        Case{'K', " Папка: каталог звёзд", "*bin.dat"}}) {
    const MenuFolderItem* item = FolderMenuItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Cp1251ToUtf8(item->title), c.title);
    EXPECT_EQ(item->mask, c.mask);
  }
  EXPECT_EQ(FolderMenuItem('Z'), nullptr);
}

}  // namespace
}  // namespace zen
