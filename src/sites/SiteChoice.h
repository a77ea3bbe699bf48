// The list chooser's texts: its memo and the site chooser's lines.
#pragma once

#include <string>
#include <vector>

#include "frames/Site.h"

namespace zen {

// The memo of TfmSelHol: "Строка номер k.  Всего n строк"; in plain mode (0) a first line of four blanks, the
// title and the line's text; in site mode (1) the line's text and the latitude, longitude and height of site
// number k of the list.
std::vector<std::string> ListChooserMemo(int mode, const std::string& title, const std::string& lineText,
                                         int selectedLine, int lineCount, const SiteList& sites);

// The lines of the site chooser: every site's name preceded by three blanks.
std::vector<std::string> SiteChooserLines(const SiteList& sites);

}  // namespace zen
