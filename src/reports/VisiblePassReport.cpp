#include "reports/VisiblePassReport.h"

#include <algorithm>
#include "orbits/StandardMagnitudes.h"

#include "sites/Sites.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// "hh mm ss.sss" of the moment.
std::string TimeOfDay(long double t) { return DateTimeText(t).substr(12); }

std::string Place(const AzElPoint& p) {
  return RealToZeroStr(p.azimuth, 5, 1) + " " + RealToZeroStr(p.elevation, 4, 1);
}

}  // namespace

std::string VisiblePassLine(const VisiblePass& v) {
  std::string name = v.name.substr(0, kSatelliteNameLength);
  name.resize(kSatelliteNameLength, ' ');
  return CutShortText(RealToText(v.catalogue, 6, 0) + "  " + name + "  " + TimeOfDay(v.start) + "  " +
                      Place(v.startPlace) + "  " + TimeOfDay(v.culmination) + "  " + Place(v.culminationPlace) +
                      "  " + TimeOfDay(v.end) + "  " + Place(v.endPlace) + "  " +
                      RealToText(v.culminationPlace.length, 7, 0) + "  " +
                      MagnitudeText(v.magnitude, v.magnitudeEstimated, 5) +
                      (v.endsInShadow ? std::string("  тень"_cp) : std::string()));
}

VisiblePassReport VisiblePassText(const VisiblePassRequest& request, const VisiblePassResult& result) {
  VisiblePassReport report;
  TextLines& l = report.lines;
  l.push_back(SiteTextRectangular(request.site));
  l.push_back(SiteTextGeodetic(request.site));
  l.emplace_back("  ");
  l.push_back("  " + DateTimeText(request.start) + "  -  " + DateTimeText(request.finish) + "  UTC");
  l.emplace_back("  ");
  // Each caption over the first character of its column.
  std::string heading(120, ' ');
  const std::pair<std::size_t, std::string> columns[] = {
      {1, std::string("номер"_cp)},         {8, std::string("название"_cp)}, {26, std::string("начало"_cp)},
      {52, std::string("кульминация"_cp)}, {78, std::string("конец"_cp)},    {105, std::string("дальн."_cp)},
      {113, std::string("зв.вел."_cp)}};
  for (const auto& [at, caption] : columns) heading.replace(at, caption.size(), caption);
  while (!heading.empty() && heading.back() == ' ') heading.pop_back();
  l.push_back(heading);
  l.emplace_back("  ");
  report.firstPassLine = l.size();
  for (const VisiblePass& v : result.passes) l.push_back(VisiblePassLine(v));
  if (result.passes.empty()) {
    l.emplace_back("  ");
    l.push_back(result.message.empty() ? std::string("  нет видимости"_cp) : result.message);
  }
  return report;
}

void SortVisiblePasses(std::vector<VisiblePass>& passes, char order) {
  // The computed order: by start, passes starting together in the order of their sets.
  auto byStart = [](const VisiblePass& a, const VisiblePass& b) {
    return a.start < b.start || (a.start == b.start && a.number < b.number);
  };
  std::stable_sort(passes.begin(), passes.end(), byStart);
  if (order == 'm') {
    // 99 is no magnitude: after every known one.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const VisiblePass& a, const VisiblePass& b) { return a.magnitude < b.magnitude; });
  } else if (order == 'e') {
    std::stable_sort(passes.begin(), passes.end(), [](const VisiblePass& a, const VisiblePass& b) {
      return a.culminationPlace.elevation > b.culminationPlace.elevation;
    });
  }
}

}  // namespace zen
