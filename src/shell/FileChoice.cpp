#include "shell/FileChoice.h"

#include <algorithm>
#include <filesystem>

#include "shell/ProtocolFile.h"
#include "shell/Session.h"
#include "text/Cp1251.h"

namespace zen {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Glob match of one pattern, iterative with one back-track point for the last "*".
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string& FolderOf(Session& session, FolderItem item) {
  switch (item) {
    case FolderItem::Elements: return session.elementsFolder;
    case FolderItem::Results: return session.resultsFolder;
    case FolderItem::Sites: return session.sitesFolder;
    case FolderItem::Catalogue: break;
  }
  return session.catalogueFolder;
}

bool HoldsMatchingFile(const std::string& folder, std::string_view mask) {
  return !MatchingFiles(folder, mask).empty();
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
  while (true) {
    const std::size_t semicolon = mask.find(';');
    std::string_view pattern = mask.substr(0, semicolon);
    while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
    while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
    if (!pattern.empty() && MatchesPattern(name, pattern)) return true;
    if (semicolon == std::string_view::npos) return false;
    mask.remove_prefix(semicolon + 1);
  }
}

std::vector<std::string> MatchingFiles(const std::string& folder, std::string_view mask) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (MatchesFileMask(name, mask)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ChosenFolderText(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

FolderItemTexts FolderItemText(FolderItem item) {
  switch (item) {
    case FolderItem::Elements:
      return {"папка: наборы элементов"_cp, " Папка: наборы элементов"_cp, kElementFileMask};
    case FolderItem::Results:
      return {"папка: результаты"_cp, " Папка: результаты расчётов"_cp, kResultsFileMask};
    case FolderItem::Sites:
      return {"папка: положения пунктов"_cp, " Папка: положения пунктов"_cp, kSiteFileMask};
    case FolderItem::Catalogue: break;
  }
  return {"папка: каталог звёзд"_cp, " Папка: каталог звёзд"_cp, kCatalogueFileMask};
}

FolderChooserResult RunFolderItem(DialogHost& host, Session& session, FolderItem item, ProtocolFile* protocol) {
  const FolderItemTexts texts = FolderItemText(item);
  std::string& folder = FolderOf(session, item);
  FolderChooserResult choice = host.ShowFolderChooser({std::string(texts.title), std::string(texts.mask), folder});
  if (choice.accepted) {
    folder = CutShortText(choice.chosenFolder);
  } else if (item == FolderItem::Elements || item == FolderItem::Sites) {
    folder = session.startFolder;
  }
  if (item == FolderItem::Results && protocol != nullptr && !protocol->protocolOpen)
    protocol->OpenProtocolFile(session.resultsFolder);
  return choice;
}

std::string NoMatchingFilesMessage(const std::string& folder) {
  return CutShortText(std::string("в папке "_cp) + folder + std::string(" нет искомых файлов"_cp));
}

namespace {

// The fallback of both file choices: the folder chooser of the item, then the file chooser in the folder picked,
// without the folder button; nothing when the folder is refused or holds no matching file.
FileChooserResult ChooseInPickedFolder(DialogHost& host, Session& session, FileChooserRequest request,
                                       FolderItem item, std::string Session::*folder) {
  FileChooserResult result;
  request.showFolderButton = false;
  if (!RunFolderItem(host, session, item).accepted) return result;
  request.folder = session.*folder;
  if (!HoldsMatchingFile(request.folder, request.mask)) {
    host.ShowMessage(NoMatchingFilesMessage(request.folder));
    return result;
  }
  result = host.ShowFileChooser(request);
  result.wantFolder = false;
  return result;
}

}  // namespace

FileChooserResult ChooseElementFile(DialogHost& host, Session& session) {
  FileChooserRequest request{std::string(" Выбор. Наборы элементов."_cp), std::string(kElementFileMask),
                             session.elementsFolder, false, true};
  FileChooserResult result;
  if (!HoldsMatchingFile(request.folder, request.mask)) result.wantFolder = true;
  else result = host.ShowFileChooser(request);
  if (!result.wantFolder) return result;

  return ChooseInPickedFolder(host, session, request, FolderItem::Elements, &Session::elementsFolder);
}

FileChooserResult ChooseCatalogueFile(DialogHost& host, Session& session, bool deepCatalogueOpen) {
  FileChooserRequest request{std::string(" Выбор. Каталог звёзд."_cp), std::string(kCatalogueFileMask),
                             session.catalogueFolder, true, false};
  FileChooserResult result;
  if (deepCatalogueOpen) {
    request.showFolderButton = true;
    if (HoldsMatchingFile(request.folder, request.mask)) result = host.ShowFileChooser(request);
  } else {
    result.wantFolder = true;
  }
  if (!result.wantFolder) return result;

  return ChooseInPickedFolder(host, session, request, FolderItem::Catalogue, &Session::catalogueFolder);
}

}  // namespace zen
