// The folder items of the "папки" menu and the element-file and catalogue-file choices that fall back to them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DataFolders.h"

#include "shell/DialogHost.h"

namespace zen {

struct Session;
class ProtocolFile;

// The element files: the program's own kinds, then the element messages (OMM) as the catalogues name them.
inline constexpr std::string_view kElementFileMask =
    "*.tle;*.geo;*.kdr;*.irv;*.slr;*.txt;*.elm;*.sim;*.xml;*.kvn;*.json;*.csv";
inline constexpr std::string_view kCatalogueFileMask = "*bin.dat";
inline constexpr std::string_view kResultsFileMask = "*.afu;*.ahu;*.eph";
inline constexpr std::string_view kSiteFileMask = "*.txt";

// MatchesFileMask: the name matches one of the ";"-separated patterns of the mask ("*" any run of characters,
// "?" one character), letters compared without regard to case as the file masks of the window toolkit do.
bool MatchesFileMask(std::string_view name, std::string_view mask);

// The ordinary files of a folder (empty: the current folder) whose names match the mask, sorted by name. A
// folder that cannot be read has none.
std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view mask);

// A file's path in a folder (empty folder: the name alone): PathInFolder of base/DataFolders.h.

// A chosen folder as returned: without a final "/" except for the root.
std::string ChosenFolderText(std::string folder);

// The folder items of the "папки" menu.
enum class FolderItem { Elements, Results, Sites, Catalogue };

struct FolderItemTexts {
  std::string_view caption;  // menu item, Windows-1251
  std::string_view title;    // chooser title, Windows-1251
  std::string_view mask;
};

FolderItemTexts FolderItemText(FolderItem item);

// RunFolderItem: shows the folder chooser with the item's title and mask and sets the item's folder.
//   "выбрать": the folder becomes elementsFolder, resultsFolder, sitesFolder or catalogueFolder.
//   "отмена": the element and site folders go back to startFolder; the results and catalogue folders stay.
//   protocol: after the results item, accepted or not, the protocol file is opened in resultsFolder when none is
//             open (nullptr: left to the caller).
// Returns the chooser's answer.
FolderChooserResult RunFolderItem(DialogHost& host, Session& session, FolderItem item, ProtocolFile* protocol = nullptr);

// The message for a chosen folder without files of the mask: "в папке " + folder + " нет искомых файлов".
std::string NoMatchingFilesMessage(const std::string& folder);

// ChooseElementFile: the element-file chooser on elementsFolder with the "папка" button; when the folder holds no
// element file, or the user presses "папка", the element-folder item runs and, when a folder was chosen, the
// file chooser is shown on it (without "папка"), or the message above when it holds no such file either.
// Returns the file chooser's answer (accepted false when no file was chosen).
FileChooserResult ChooseElementFile(DialogHost& host, Session& session);

// ChooseCatalogueFile: the deep-catalogue file chooser (mask "*bin.dat", no preview).
//   deepCatalogueOpen  with the deep catalogue open the chooser lists catalogueFolder with "папка" (an empty
//                      folder silently does nothing); without it the catalogue-folder item runs first.
// After "папка" or the folder item: when the folder was chosen the file chooser lists it, or the message above is
// shown when it holds no catalogue file.
FileChooserResult ChooseCatalogueFile(DialogHost& host, Session& session, bool deepCatalogueOpen);

}  // namespace zen
