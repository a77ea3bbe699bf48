// The site choice with "добавить": the list chooser in site mode over the session's site list.
#pragma once

#include "shell/DialogHost.h"

namespace zen {

struct Session;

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
