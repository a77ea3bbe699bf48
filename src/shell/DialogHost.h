// What the choosing procedures ask of the windows: show a chooser, read what the user did, show a message.
//
// The procedures (the element-file and catalogue-file choices, the site choice, the satellite choice) are core
// routines that run their steps against this interface; the windows implement it with the modal dialogs, and
// tests with scripted answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zen {

// The file chooser TfmSelFel: a caption, the file mask, the folder to list, whether a click previews the file's
// lines and whether the "папка" button is offered.
struct FileChooserRequest {
  std::string caption;  // Windows-1251
  std::string mask;     // "*.tle;*.geo;..."
  std::string folder;   // empty: the current folder
  bool noPreview = false;
  bool showFolderButton = false;
};

struct FileChooserResult {
  bool accepted = false;    // "выбрать"
  bool wantFolder = false;  // "папка"
  std::string chosenFile;   // full path of the selected file, when accepted
};

// The folder chooser TfmSelFol.
struct FolderChooserRequest {
  std::string title;   // Windows-1251
  std::string mask;    // files shown in the chosen folder
  std::string folder;  // where it opens; empty: the current folder
};

struct FolderChooserResult {
  bool accepted = false;
  std::string chosenFolder;  // no final "/" except for the root
};

// The list chooser TfmSelHol: mode 0 plain (step and field lists), 1 sites.
struct ListChooserRequest {
  std::string title;               // Windows-1251
  std::vector<std::string> lines;  // texts as shown
  int selectedLine = 1;            // from 1
  int mode = 0;
  bool showAdd = false;  // "добавить", the site chooser only
  int columns = 3;
};

struct ListChooserResult {
  bool accepted = false;
  bool addPressed = false;
  int selectedLine = 0;  // from 1, when accepted
};

// The element-set chooser TfmSatMel.
struct ElementSetChoice {
  bool chosen = false;
  int number = -1;          // in the element list (sorted by name), -1 when not chosen
  bool wantFolder = false;  // "папка"
  bool wantUpdate = false;  // "обновить элементы"
};

struct ElementListState;

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual FileChooserResult ShowFileChooser(const FileChooserRequest& request) = 0;
  virtual FolderChooserResult ShowFolderChooser(const FolderChooserRequest& request) = 0;
  virtual ListChooserResult ShowListChooser(const ListChooserRequest& request) = 0;
  // Shows TfmSatMel over the element list (which it leaves sorted by name).
  virtual ElementSetChoice ShowElementSetChooser(ElementListState& elements) = 0;
  virtual void ShowMessage(const std::string& text) = 0;  // Windows-1251
  // The dialog "обновить элементы" (TfmUpdEl): the element file to load afterwards, nothing when none was updated.
  virtual std::optional<std::string> ShowElementUpdate(const std::string& /*currentFile*/) { return std::nullopt; }
};

}  // namespace zen
