#include "reports/EphemerisHeader.h"

#include <cstdio>

#include "base/FileSaving.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

TextLines ElementSetBlock(const TElementSet& set) {
  TextLines lines;
  lines.push_back(CutShortText("  " + std::to_string(set.DesignatorCode) + "  " + ReportName(set.Name) + std::string("  спутник"_cp)));
  lines.emplace_back("  ");
  lines.push_back(CutShortText("  " + RealToZeroStr(set.Epoch - 2400000.5L, 14, 8) + std::string("  эпоха"_cp) +
                               DottedDateTimeText(set.Epoch)));
  lines.push_back("     " + RealToZeroStr(set.MeanMotion, 11, 8) + std::string("  среднее движение"_cp));
  lines.push_back("      " + RealToZeroStr(set.Eccentricity, 9, 7) + std::string("   эксцентриситет"_cp));
  lines.push_back("    " + RealToZeroStr(set.Inclination, 9, 5) + std::string("     угол наклонения"_cp));
  // A report made with the second theory says so; the program's own theory is what the block always meant.
  if (PropagatedBySgp4(set)) lines.emplace_back("    SGP4/SDP4     теория движения"_cp);
  lines.emplace_back("  ");
  return lines;
}

TextLines EphemerisHeaderLines(const EphemerisHeaderInputs& in) {
  TextLines lines;
  auto append = [&lines](const TextLines& more) { lines.insert(lines.end(), more.begin(), more.end()); };
  auto block = [](const TElementSet& set) { return ElementSetBlock(set); };
  if (in.mode == 'L' || in.mode == 'Q') append(block(in.lookSatellite));
  if (in.mode == 'O' || in.mode == 'P') append(block(in.satellite));
  if (in.mode == 'O') {
    lines.emplace_back("  взгляд со спутника на объект"_cp);
    lines.emplace_back("  поиск событий захода объекта за край Земли и событий восхода"_cp);
    const std::string lead = in.observedKind == 'S' ? std::string("        спутник   "_cp)
                                                    : std::string("        светило   "_cp);
    lines.push_back(CutShortText(lead + in.site.Name));
  }
  if (in.mode == 'R') lines.push_back(UtcDateTimeText(in.currentMoment));
  if (in.mode == 'P' || in.mode == 'R') {
    const TSite& site = in.mode == 'P' ? in.site : in.currentSite;
    lines.push_back(SiteTextRectangular(site));
    lines.push_back(SiteTextGeodetic(site));
  }
  if (in.mode == 'Q') {
    lines.push_back(UtcDateTimeText(in.currentMoment));
    append(in.viewBlock);
  }
  lines.emplace_back("  ");
  return lines;
}

std::string NoVisibilityText() { return std::string("  нет видимости"_cp); }
std::string NoEventsText() { return std::string("  нет событий"_cp); }

void FinishResultLines(TextLines& lines, char mode, int lineCount) {
  if ((mode == 'O' || mode == 'P') && lineCount == 0) {
    lines.emplace_back("  ");
    lines.push_back(mode == 'O' ? NoEventsText() : NoVisibilityText());
  }
  lines.insert(lines.begin(), "  ");
}

SatEphCaptions SatEphCaptionsFor(char mode, const std::string& satelliteName, const std::string& siteName,
                                 const std::string& lookName) {
  SatEphCaptions c;
  const std::string objects(" объекты наблюдений - звёзды, планеты, ИСЗ "_cp);
  const std::string siteLead(" пункт наблюдений - "_cp);
  const std::string lookLead(" взгляд со спутника - "_cp);
  switch (mode) {
    case 'O':
      c.caption = std::string(" Прогноз событий"_cp);
      c.leftLabel = siteLead + satelliteName;
      c.rightLabel = std::string(" объект наблюдений - "_cp) + siteName + " ";
      break;
    case 'L':
      c.caption = std::string(" Лимб Земли по курсу"_cp);
      c.leftLabel = lookLead + lookName + " ";
      c.rightLabel = objects;
      c.toggleAndOtherShown = false;
      break;
    case 'Q':
      c.caption = std::string(" Объекты в поле зрения"_cp);
      c.leftLabel = lookLead + lookName + " ";
      c.rightLabel = objects;
      break;
    case 'R':
      c.caption = std::string(" Объекты в поле зрения"_cp);
      c.leftLabel = siteLead + siteName + " ";
      c.rightLabel = objects;
      break;
    default:
      c.caption = std::string(" Прогноз положений ИСЗ"_cp);
      c.leftLabel = siteLead + siteName + " ";
      c.rightLabel = std::string(" объект наблюдений - "_cp) + satelliteName + " ";
      break;
  }
  c.caption = CutShortText(c.caption);
  c.leftLabel = CutShortText(c.leftLabel);
  c.rightLabel = CutShortText(c.rightLabel);
  return c;
}

std::string DiagramCaption() { return std::string("диаграмма"_cp); }
std::string DiagramHint() { return std::string("графическая иллюстрация"_cp); }
std::string TableCaption() { return std::string("таблица"_cp); }
std::string TableHint() { return std::string("результаты расчётов"_cp); }

std::string ResultsFileFilter() {
  return std::string("Текстовые файлы (*.txt;*.eph)|*.txt;*.eph;*.afu;*.ahu"_cp);
}

std::string AppendResultLines(const std::string& path, const TextLines& lines) {
  return AppendToFile(path, JoinCrLfLines(lines)).empty() ? std::string() : InputOutputErrorMessage(path);
}

}  // namespace zen
