#include "shell/SiteChooser.h"

#include "shell/FileChoice.h"
#include "shell/Session.h"
#include "sites/SiteChoice.h"
#include "sites/SiteFile.h"
#include "text/Cp1251.h"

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
