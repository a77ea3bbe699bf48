// The list chooser's texts and the site choice with "добавить".
#pragma once

#include <string>
#include <vector>

#include "shell/DialogHost.h"
#include "sites/Site.h"

namespace zen {

struct Session;

// The memo of TfmSelHol: "Строка номер k.  Всего n строк"; in plain mode (0) a first line of four blanks, the
// title and the line's text; in site mode (1) the line's text and the latitude, longitude and height of site
// number k of the list.
std::vector<std::string> ListChooserMemo(int mode, const std::string& title, const std::string& lineText,
                                         int selectedLine, int lineCount, const SiteList& sites);

// The lines of the site chooser: every site's name preceded by three blanks.
std::vector<std::string> SiteChooserLines(const SiteList& sites);

struct SiteChoice {
  bool accepted = false;
  int number = 0;  // in the site list, when accepted
};

// ChooseSite: the list chooser in site mode, titled "Пункт наблюдений.", with "добавить", on the site list with
// currentSiteIndex selected. "добавить" opens the file chooser on sitesFolder (mask "*.txt", caption
// " Выбор. Наборы пунктов."), or first the site-folder item when that folder holds no such file; a file chosen
// is read with ReadSiteFile (its message shown) and the list is shown again.
SiteChoice ChooseSite(DialogHost& host, Session& session);

}  // namespace zen
