#include "orbits/ElementAge.h"

#include <algorithm>
#include <cmath>

#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

long double ElementAgeLimit(const TElementSet& set) {
  const bool low = set.MeanMotion > 0 && 1440.0L / set.MeanMotion < kLowOrbitPeriodLimit;
  return low ? kLowOrbitAgeLimit : kHighOrbitAgeLimit;
}

long double ElementAgeDays(const TElementSet& set, long double moment) { return std::fabs(moment - set.Epoch); }

long double ElementAgeDays(const TElementSet& set, long double first, long double last) {
  return std::max(ElementAgeDays(set, first), ElementAgeDays(set, last));
}

bool ElementSetAged(const TElementSet& set, long double moment) {
  return ElementAgeDays(set, moment) > ElementAgeLimit(set);
}

bool ElementSetAged(const TElementSet& set, long double first, long double last) {
  return ElementAgeDays(set, first, last) > ElementAgeLimit(set);
}

namespace {
std::string Days(long double days) { return RealToText(days, 1, 1); }
}  // namespace

ElementListAge ListAge(const ElementListState& state, long double moment) {
  ElementListAge age;
  age.count = state.ElementCount;
  const TElementSet* newest = nullptr;
  for (int i = 1; i <= state.ElementCount; ++i) {
    const TElementSet& set = ElementAt(state, i);
    if (ElementSetAged(set, moment)) ++age.aged;
    if (!newest || set.Epoch > newest->Epoch) newest = &set;
  }
  if (!newest) return age;
  age.newestEpoch = newest->Epoch;
  age.newestAgeDays = ElementAgeDays(*newest, moment);
  age.stale = ElementSetAged(*newest, moment);
  return age;
}

std::string StaleElementsText(const ElementListAge& age) {
  if (!age.stale) return {};
  return std::string("элементы устарели: "_cp) + RealToText(std::floor(age.newestAgeDays), 1, 0) +
         std::string(" сут"_cp);
}

std::string StaleStartMessage(const std::string& staleText) {
  return staleText + std::string(". Текущие элементы загрузит пункт «обновить элементы» (меню, выбор элементов) "
                                 "или zenivard-cli update."_cp);
}

std::string ElementListSummary(const std::string& fileName, const ElementListAge& age) {
  if (age.count == 0) return {};
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  std::string text = name + std::string(": наборов "_cp) + std::to_string(age.count) + std::string(", новейшая эпоха"_cp) +
                     DottedDateTimeText(age.newestEpoch);
  if (age.stale) text += "; " + StaleElementsText(age);
  return CutShortText(text);
}

std::string ElementAgeBoxLine(long double ageDays) {
  return std::string(" устаревшие элементы: "_cp) + Days(ageDays) + std::string(" сут"_cp);
}

}  // namespace zen
