#include "orbits/ElementAge.h"

#include <algorithm>
#include <cmath>

#include "text/Cp1251.h"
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

std::string ElementAgeBoxLine(long double ageDays) {
  return std::string(" устаревшие элементы: "_cp) + Days(ageDays) + std::string(" сут"_cp);
}

}  // namespace zen
