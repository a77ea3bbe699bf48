#include "shell/MainMenus.h"

#include <array>

#include "text/Cp1251.h"

namespace zen {
namespace {

std::string T(std::string_view cp1251) { return std::string(cp1251); }

MenuItem Sub(std::string name, std::string parent, std::string caption, std::string hint = {}) {
  MenuItem item;
  item.name = std::move(name);
  item.parent = std::move(parent);
  item.caption = std::move(caption);
  item.hint = std::move(hint);
  item.action = MenuItem::Submenu;
  return item;
}

MenuItem Cmd(std::string name, std::string parent, std::string caption, char command, char modeBefore = ' ',
             std::string hint = {}) {
  MenuItem item;
  item.name = std::move(name);
  item.parent = std::move(parent);
  item.caption = std::move(caption);
  item.hint = std::move(hint);
  item.action = MenuItem::Command;
  item.command = command;
  item.modeBefore = modeBefore;
  return item;
}

MenuItem Mag(std::string name, std::string caption, float limit) {
  MenuItem item;
  item.name = std::move(name);
  item.parent = "MenuDiaR";
  item.caption = std::move(caption);
  item.action = MenuItem::Magnitude;
  item.limit = limit;
  return item;
}

MenuItem Fol(std::string name, std::string caption, char folderItem) {
  MenuItem item;
  item.name = std::move(name);
  item.parent = "MenuEphM";
  item.caption = std::move(caption);
  item.action = MenuItem::Folder;
  item.folderItem = folderItem;
  return item;
}

void Set(MainMenus& menus, const char* name, bool enabled, bool visible) {
  if (MenuItem* item = menus.Find(name)) {
    item->enabled = enabled;
    item->visible = visible;
  }
}

void Caption(MainMenus& menus, const char* name, std::string_view caption) {
  if (MenuItem* item = menus.Find(name)) item->caption = std::string(caption);
}

}  // namespace

MenuItem* MainMenus::Find(const std::string& name) {
  for (MenuItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

const MenuItem* MainMenus::Find(const std::string& name) const {
  return const_cast<MainMenus*>(this)->Find(name);
}

MainMenus BuildMainMenus() {
  MainMenus menus;
  auto& m = menus.items;
  m.push_back(Sub("MenuDia", "MenuEph", T("диаграмма"_cp)));
  m.push_back(Cmd("MenuDiaW", "MenuDia", T("глобус и спутники"_cp), 'M'));
  m.push_back(Cmd("MenuDiaL", "MenuDia", T("взгляд со спутника"_cp), '&'));
  m.push_back(Sub("MenuDiaR", "MenuDia", T("звёздная величина"_cp)));
  m.push_back(Mag("MenuDiaRa", " <  4 Vmag", 4.2f));
  m.push_back(Mag("MenuDiaRe", " <  6 Vmag", 6.2f));
  m.push_back(Mag("MenuDiaRi", " <  9 Vmag", 9.2f));
  // The faintest item lifts the limit altogether, past every catalogue star.
  m.push_back(Mag("MenuDiaRo", " < 15 Vmag", 25.2f));
  MenuItem save;
  save.name = "MenuDiaS";
  save.parent = "MenuDia";
  save.caption = T("сохранить    Ctrl+S"_cp);
  save.action = MenuItem::SavePicture;
  m.push_back(save);
  MenuItem separator;
  separator.name = "MenuDiaZ";
  separator.parent = "MenuDia";
  separator.caption.assign(1, '-');
  separator.action = MenuItem::Separator;
  m.push_back(separator);
  m.push_back(Cmd("MenuDiaX", "MenuDia", T("выход            Alt+X"_cp), 'X'));
  m.push_back(Sub("MenuEphM", "MenuEph", T("папки"_cp), T("выбор папок для чтения и записи файлов"_cp)));
  m.push_back(Fol("MenuEphElm", T("папка: наборы элементов"_cp), 'E'));
  m.push_back(Fol("MenuEphRes", T("папка: результаты"_cp), 'R'));
  m.push_back(Fol("MenuEphCoo", T("папка: положения пунктов"_cp), 'C'));
  m.push_back(Fol("MenuEphCat", T("папка: каталог звёзд"_cp), 'K'));
  m.push_back(Sub("MenuEphClc", "MenuEph", T("эфемериды"_cp), T("вычисление целеуказаний для аблюдений ИСЗ"_cp)));
  m.push_back(Cmd("MenuEphSap", "MenuEphClc", T("пункт и спутник"_cp), '\'', 'P'));
  m.push_back(Cmd("MenuEphSao", "MenuEphClc", T("спутник и объект"_cp), '"', 'O'));
  m.push_back(Cmd("MenuEphSav", "MenuEphClc", T("вектор состояния"_cp), 'V', 'V'));
  // No command letter: the main window opens the list of the night's visible passes itself.
  m.push_back(Cmd("MenuEphVis", "MenuEphClc", T("видимые за ночь"_cp), 0, ' ',
                  T("все спутники, видимые с пункта этой ночью"_cp)));

  m.push_back(Cmd("ppEphClc", "PopupMenuS", T("эфемериды"_cp), '\'', 'P'));
  m.push_back(Cmd("ppMapView", "PopupMenuS", T("глобус"_cp), 'M', ' ', T("прохождение спутников над Землёй"_cp)));
  m.push_back(Cmd("ppPrtPos", "PopupMenuS", T("положения"_cp), 'I', ' ',
                  T("мгновенные координаты светил в опорной системе отсчёта"_cp)));
  m.push_back(Cmd("ppDateNew", "PopupMenuS", T("дата"_cp), '1', ' ', T("выбор другого момента времени"_cp)));
  m.push_back(Cmd("ppSatLook", "PopupMenuS", T("взгляд"_cp), '&', ' ', T("со спутника в пространство"_cp)));
  m.push_back(Cmd("ppAreaView", "PopupMenuS", T("поле зрения"_cp), '%', ' ', T("выбор размера поля зрения"_cp)));
  m.push_back(Cmd("ppLive", "PopupMenuS", T("в реальном времени"_cp), 'R', ' ',
                  T("момент идёт по часам компьютера; шаг или дата выключают (R)"_cp)));
  MenuItem theory;
  theory.name = "ppTheory";
  theory.parent = "PopupMenuS";
  theory.caption = SatelliteTheoryCaption(kDefaultSatelliteTheory);
  theory.hint = T("теория движения спутников по наборам NORAD и OMM: двух неподвижных центров или SGP4/SDP4"_cp);
  theory.action = MenuItem::Theory;
  m.push_back(theory);
  m.push_back(Cmd("ppUpdEl", "PopupMenuS", T("обновить элементы"_cp), 'U', ' ',
                  T("загрузить текущие наборы элементов из источников sources.txt"_cp)));
  UpdateMenusForView(menus, 'S');
  return menus;
}

void UpdateMenusForView(MainMenus& menus, char viewState) {
  switch (viewState) {
    case 'S':
      Set(menus, "ppEphClc", true, true);
      Caption(menus, "ppMapView", "глобус"_cp);
      Caption(menus, "ppPrtPos", "положения"_cp);
      Set(menus, "ppPrtPos", true, true);
      Caption(menus, "MenuDiaW", "глобус и спутники"_cp);
      Set(menus, "MenuDiaR", true, true);
      Set(menus, "MenuEphM", true, true);
      Set(menus, "MenuEphClc", true, true);
      Caption(menus, "MenuEphSap", "пункт и спутник"_cp);
      Set(menus, "MenuEphSap", true, true);
      Set(menus, "MenuEphSao", true, true);
      Caption(menus, "MenuEphSav", "вектор состояния"_cp);
      Set(menus, "ppTheory", true, true);
      Set(menus, "ppUpdEl", true, true);
      break;
    case 'L':
      Set(menus, "ppEphClc", true, true);
      Caption(menus, "ppMapView", "небо"_cp);
      Caption(menus, "ppPrtPos", "");
      Set(menus, "ppPrtPos", false, false);
      Caption(menus, "MenuDiaW", "небо над пунктом"_cp);
      Set(menus, "MenuDiaR", true, true);
      Set(menus, "MenuEphM", false, false);
      Set(menus, "MenuEphClc", true, true);
      Set(menus, "MenuEphSap", false, false);
      Set(menus, "MenuEphSao", true, true);
      Caption(menus, "MenuEphSav", "спутник и лимб"_cp);
      Set(menus, "ppTheory", false, false);
      Set(menus, "ppUpdEl", true, true);
      break;
    case 'W':
      if (MenuItem* item = menus.Find("ppEphClc")) item->enabled = false;
      Caption(menus, "ppMapView", "небо"_cp);
      Caption(menus, "ppPrtPos", "объекты"_cp);
      Set(menus, "ppPrtPos", true, true);
      Caption(menus, "MenuDiaW", "небо над пунктом"_cp);
      Set(menus, "MenuDiaR", false, false);
      Set(menus, "MenuEphM", false, false);
      Set(menus, "MenuEphClc", false, true);
      Caption(menus, "MenuEphSap", "пункт и спутники"_cp);
      Set(menus, "MenuEphSap", true, true);
      Set(menus, "MenuEphSao", false, false);
      Caption(menus, "MenuEphSav", "выбор спутников"_cp);
      Set(menus, "ppTheory", false, false);
      Set(menus, "ppUpdEl", false, false);
      break;
    default:
      break;
  }
}

void SetTheoryMenuCaption(MainMenus& menus, SatelliteTheory theory) {
  if (MenuItem* item = menus.Find("ppTheory")) item->caption = SatelliteTheoryCaption(theory);
}

char MenuItemCommand(const MenuItem& item, char viewState) {
  if (item.action != MenuItem::Command) return 0;
  if (item.name == "ppPrtPos") return viewState == 'S' ? 'I' : viewState == 'W' ? 'V' : 0;
  if (item.name == "ppAreaView") return viewState == 'W' ? 'A' : '%';
  return item.command;
}

const MenuFolderItem* FolderMenuItem(char item) {
  static const std::array<MenuFolderItem, 4> kItems{{
      {'E', T(" Папка: наборы элементов"_cp),
       "*.tle;*.geo;*.kdr;*.irv;*.slr;*.txt;*.elm;*.sim;*.xml;*.kvn;*.json;*.csv"},
      {'R', T(" Папка: результаты расчётов"_cp), "*.afu;*.ahu;*.eph"},
      {'C', T(" Папка: положения пунктов"_cp), "*.txt"},
      {'K', T(" Папка: каталог звёзд"_cp), "*bin.dat"},
  }};
  for (const MenuFolderItem& entry : kItems)
    if (entry.item == item) return &entry;
  return nullptr;
}

}  // namespace zen
