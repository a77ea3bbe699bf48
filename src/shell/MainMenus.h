// The main window's menus: the main menu MenuEph, its folder items and the chart's popup menu PopupMenuS, with
// their captions, hints, what each item sends and their enabled and visible states per view.
//
// Plain data, so that the states per view are tested without windows; the main window builds its Qt menus from
// this table and copies the states onto them after every change of view.
#pragma once

#include <string>
#include <vector>

#include "orbits/SatelliteTheory.h"

namespace zen {

struct MenuItem {
  enum Action {
    Submenu,    // opens the items whose parent it is
    Separator,
    Command,    // sends command, after setting ephemerisMode to modeBefore when that is not blank
    Magnitude,  // magnitudeLimit := limit, then the resize handler
    SavePicture,
    Folder,     // the folder chooser of folderItem ('E', 'R', 'C', 'K')
    Theory,     // the other orbit theory for two-line and OMM sets (ToggleSatelliteTheory)
  };
  std::string name;     // the item's name in the window (MenuDiaW, ppEphClc, ...)
  std::string parent;   // the submenu it is in; "MenuEph" for the main menu's top row, "PopupMenuS" for the popup
  std::string caption;  // Windows-1251
  std::string hint;     // Windows-1251, empty for none
  Action action = Command;
  char command = 0;      // Command: the character sent
  char modeBefore = ' ';  // Command: the ephemerisMode set first
  float limit = 0;       // Magnitude
  char folderItem = 0;   // Folder
  bool enabled = true;
  bool visible = true;
};

struct MainMenus {
  std::vector<MenuItem> items;
  // The item of that name; nullptr when there is none.
  MenuItem* Find(const std::string& name);
  const MenuItem* Find(const std::string& name) const;
};

// The menus as the window is created (view 'S').
MainMenus BuildMainMenus();

// The caption of the theory item ppTheory: the theory in use, "теория: двух центров" or "теория: SGP4/SDP4".
void SetTheoryMenuCaption(MainMenus& menus, SatelliteTheory theory);

// UpdateMenusForView: the captions, enabled and visible states of the items that change with the view
// ('S', 'L', 'W'); the items not named there keep their state.
void UpdateMenusForView(MainMenus& menus, char viewState);

// The command character an item sends in a view, 0 when it sends none there (ppPrtPos sends "I" in S, "V" in W
// and nothing in L; ppAreaView "%" in S and L and "A" in W).
char MenuItemCommand(const MenuItem& item, char viewState);

// The folder items: chooser title and file mask, Windows-1251.
struct MenuFolderItem {
  char item;
  std::string title;
  std::string mask;
};
const MenuFolderItem* FolderMenuItem(char item);

}  // namespace zen
