#include "sites/SiteChoice.h"

#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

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
    memo.push_back(std::string("высота  "_cp) + RealToText(site.Height, 10, 1) + std::string(" м"_cp));
  }
  return memo;
}

std::vector<std::string> SiteChooserLines(const SiteList& sites) {
  std::vector<std::string> lines;
  for (int n = 1; n <= sites.SiteCount && n <= kSiteCapacity; ++n) lines.push_back(CutShortText("   " + sites[n].Name));
  return lines;
}

}  // namespace zen
