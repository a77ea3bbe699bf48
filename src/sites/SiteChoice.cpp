#include "sites/SiteChoice.h"

#include "shell/Cp1251.h"
#include "shell/FileChoice.h"
#include "shell/Session.h"
#include "sites/SiteFile.h"
#include "time/NumberText.h"

namespace zen {

namespace {

// The site file to add: the file chooser on the sites folder, through the folder item when it holds none.
FileChooserResult ChooseSiteFile(DialogHost& host, Session& session) {
  FileChooserRequest request{std::string(" Выбор. Наборы пунктов."_cp), std::string(kSiteFileMask),
                             session.sitesFolder, false, false};
  if (MatchingFiles(request.folder, request.mask).empty()) {
    if (!RunFolderItem(host, session, FolderItem::Sites).accepted) return {};
    request.folder = session.sitesFolder;
    if (MatchingFiles(request.folder, request.mask).empty()) {
      host.ShowMessage(NoMatchingFilesMessage(request.folder));
      return {};
    }
  }
  FileChooserResult result = host.ShowFileChooser(request);
  result.wantFolder = false;
  return result;
}

}  // namespace

std::vector<std::string> ListChooserMemo(int mode, const std::string& title, const std::string& lineText,
                                         int selectedLine, int lineCount, const SiteList& sites) {
  std::vector<std::string> memo;
  memo.push_back(std::string("Строка номер "_cp) + std::to_string(selectedLine) + std::string(".  Всего "_cp) +
                 std::to_string(lineCount) + std::string(" строк"_cp));
  if (mode == 0) {
    memo.insert(memo.begin(), "    ");
    memo.push_back(title);
    memo.push_back(lineText);
    return memo;
  }
  memo.push_back(lineText);
  if (selectedLine >= 1 && selectedLine <= sites.SiteCount) {
    const TSite& site = sites[selectedLine];
    memo.push_back(std::string("широта  "_cp) + RealToText(site.Latitude, 10, 3) + std::string(" градусы"_cp));
    memo.push_back(std::string("долгота "_cp) + RealToText(site.Longitude, 10, 3) + std::string(" градусы"_cp));
    memo.push_back(std::string("высота  "_cp) + RealToText(site.Height, 10, 1) + std::string(" метр"_cp));
  }
  return memo;
}

std::vector<std::string> SiteChooserLines(const SiteList& sites) {
  std::vector<std::string> lines;
  for (int n = 1; n <= sites.SiteCount && n <= kSiteCapacity; ++n) lines.push_back(CutShortText("   " + sites[n].Name));
  return lines;
}

SiteChoice ChooseSite(DialogHost& host, Session& session) {
  while (true) {
    ListChooserRequest request;
    request.title = std::string("Пункт наблюдений."_cp);
    request.lines = SiteChooserLines(session.siteList);
    request.selectedLine = session.currentSiteIndex;
    request.mode = 1;
    request.showAdd = true;
    const ListChooserResult answer = host.ShowListChooser(request);
    if (!answer.addPressed) {
      if (answer.accepted && answer.selectedLine >= 1 && answer.selectedLine <= session.siteList.SiteCount)
        return {true, answer.selectedLine};
      return {};
    }
    const FileChooserResult file = ChooseSiteFile(host, session);
    if (file.accepted && !file.chosenFile.empty()) {
      const SiteReadResult read = ReadSiteFile(session.siteList, file.chosenFile);
      if (!read.message.empty()) host.ShowMessage(read.message);
    }
  }
}

}  // namespace zen
