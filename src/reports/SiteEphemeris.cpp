#include "reports/SiteEphemeris.h"

#include <iterator>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

std::string SkyStateText(char state) {
  if (state == 'D') return std::string("  день"_cp);
  if (state == 'T') return std::string("  сумерки"_cp);
  return std::string("  ночь"_cp);
}

std::string IlluminationText(std::uint8_t illumination) {
  if (illumination == kPenumbra) return std::string("  полутень"_cp);
  if (illumination == kShadow) return std::string("  тень"_cp);
  return "  ";
}

std::string PassLine(const PassPoint& p, const std::string& label) {
  return CutShortText(DateTimeText(p.moment) + "    " + RealToZeroStr(p.place.azimuth, 7, 3) + "    " +
                      RealToZeroStr(p.place.elevation, 6, 3) + SkyStateText(p.sky) + label +
                      IlluminationText(p.illumination));
}

std::string SphericalLine(const PassPoint& p) {
  return CutShortText(DateTimeText(p.moment) + "     " + RealToZeroStr(p.place.azimuth, 8, 4) + "    " +
                      RealToZeroStr(p.place.elevation, 7, 4) + "   " + RealToText(p.place.length, 10, 3) +
                      SkyStateText(p.sky) + IlluminationText(p.illumination));
}

std::string RectangularLine(const PassPoint& p) {
  return CutShortText(DateTimeText(p.moment) + "  " + RealToText(p.horizon.x, 11, 3) + "  " +
                      RealToText(p.horizon.y, 11, 3) + "  " + RealToText(p.horizon.z, 11, 3) +
                      SkyStateText(p.sky) + IlluminationText(p.illumination));
}

namespace {

TextLines TimeHeading() {
  return {std::string(" год      I4"_cp), std::string(" месяц    I3"_cp), std::string(" день     I3"_cp),
          std::string(" часы     I4"_cp), std::string(" минуты   I3"_cp), std::string(" секунды  F7.3"_cp)};
}

TextLines Join(TextLines a, const TextLines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Append(TextLines& a, TextLines&& b) {
  a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
}

}  // namespace

TextLines PassListHeading() {
  return Join(Join({std::string(" топоцентрические сферические координаты"_cp), "  "}, TimeHeading()),
              {std::string(" азимут (градусы)  F11.3"_cp), std::string(" высота (градусы)  F10.3"_cp)});
}

TextLines SphericalHeading() {
  return Join(Join({std::string(" топоцентрические сферические координаты"_cp), "  "}, TimeHeading()),
              {std::string(" азимут (градусы)  F13.4"_cp), std::string(" высота (градусы)  F11.4"_cp),
               std::string(" расстояние (км)   F13.3"_cp), "  "});
}

TextLines RectangularHeading() {
  return Join(Join({"  ", std::string(" топоцентрические прямоугольные координаты"_cp), "  "}, TimeHeading()),
              {std::string(" x (км)   F13.3"_cp), std::string(" y (км)   F13.3"_cp),
               std::string(" z (км)   F13.3"_cp), "  "});
}

TextLines SitePassLines(const SitePasses& passes) {
  TextLines lines;
  if (!passes.refusal.empty()) return lines;
  if (passes.passList) {
    lines = PassListHeading();
    const std::string labels[3] = {std::string(" восход"_cp), std::string(" кульминация"_cp),
                                   std::string(" заход"_cp)};
    int n = 0;
    for (const PassRow& row : passes.passes) {
      lines.emplace_back("  ");
      lines.push_back(std::string(" прохождение  "_cp) + std::to_string(++n) +
                      std::string("   продолжительность  "_cp) +
                      RealToZeroStr((row.window.set - row.window.rise) * 1440, 8, 3) + std::string(" минуты"_cp));
      lines.push_back(PassLine(row.rise, labels[0]));
      lines.push_back(PassLine(row.culmination, labels[1]));
      lines.push_back(PassLine(row.set, labels[2]));
    }
    return lines;
  }
  const std::size_t tables = passes.highOrbit ? 1 : 2;
  lines.reserve(tables * (passes.designations.size() + 13));
  Append(lines, SphericalHeading());
  for (const PassPoint& p : passes.designations) lines.push_back(SphericalLine(p));
  if (!passes.highOrbit) {
    Append(lines, RectangularHeading());
    for (const PassPoint& p : passes.designations) lines.push_back(RectangularLine(p));
  }
  return lines;
}

int SitePassCount(const SitePasses& passes) {
  return static_cast<int>(passes.passList ? passes.passes.size() : passes.designations.size());
}

std::string SitePassMessage(const SitePasses& passes) {
  if (!passes.refusal.empty()) return passes.refusal;
  if (passes.cut)
    return CutShortText(std::string("интервал сокращён до конца файла эфемерид: "_cp) + DateTimeText(passes.finish));
  if (passes.unpropagated > 0)
    return std::string("  спутник не рассчитывается, пропущено моментов: "_cp) + std::to_string(passes.unpropagated);
  return "";
}

void ComputeSiteEphemeris(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                          unsigned threads) {
  results.Clear();
  results.rows = ComputeSitePasses(look, request, threads);
  EphemerisHeaderInputs header;
  header.mode = kModeSite;
  header.satellite = request.satellite;
  header.site = request.site;
  results.lines = EphemerisHeaderLines(header);
  Append(results.lines, SitePassLines(results.rows));
  results.lineCount = SitePassCount(results.rows);
  results.message = SitePassMessage(results.rows);
  FinishResultLines(results.lines, kModeSite, results.lineCount);
}

}  // namespace zen
