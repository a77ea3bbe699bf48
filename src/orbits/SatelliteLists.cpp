#include "orbits/SatelliteLists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

namespace {

// Gapped insertion over items first .. last (0-based, inclusive) with the gaps of n; before(a, b) says a must
// stand before b. Items move down while the comparison says so, never below first.
template <typename Item, typename Before>
void ShellSort(std::vector<Item>& items, std::size_t first, std::size_t last, int n, Before before) {
  if (last >= items.size() || first >= last) return;
  for (const int gap : ShellGaps(n)) {
    const std::size_t h = static_cast<std::size_t>(gap);
    for (std::size_t i = first + h; i <= last; ++i) {
      Item moving = std::move(items[i]);
      std::size_t j = i;
      while (j >= first + h && before(moving, items[j - h])) {
        items[j] = std::move(items[j - h]);
        j -= h;
      }
      items[j] = std::move(moving);
    }
  }
}

// The objects first .. objectCount (numbered from 1) sorted by an integer key of each.
template <typename KeyOf>
void SortObjectsByKey(ChartObjectList& list, int first, KeyOf keyOf) {
  const int count = std::min<int>(list.objectCount, static_cast<int>(list.objects.size()));
  if (first < 1) first = 1;
  if (first >= count) return;
  std::vector<std::pair<std::int32_t, ChartObject>> keyed;
  keyed.reserve(static_cast<std::size_t>(count - first + 1));
  for (int k = first; k <= count; ++k) {
    ChartObject& object = list.objects[static_cast<std::size_t>(k - 1)];
    keyed.emplace_back(keyOf(object), std::move(object));
  }
  ShellSort(keyed, 0, keyed.size() - 1, list.objectCount,
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i)
    list.objects[static_cast<std::size_t>(first - 1) + i] = std::move(keyed[i].second);
}

std::string FieldText(long double value, int width, int decimals) { return RealToText(value, width, decimals); }

}  // namespace

std::vector<int> ShellGaps(int n) {
  int h = 1;
  while (h < n / 9) h = 3 * h + 1;
  std::vector<int> gaps;
  for (; h >= 1; h /= 3) gaps.push_back(h);
  return gaps;
}

void SortKeysDescending(int n, std::span<long double> keys, std::span<std::int32_t> tags) {
  n = std::min<int>({n, static_cast<int>(keys.size()), static_cast<int>(tags.size())});
  if (n < 2) return;
  for (const int gap : ShellGaps(n)) {
    for (int i = gap; i < n; ++i) {
      const long double key = keys[static_cast<std::size_t>(i)];
      const std::int32_t tag = tags[static_cast<std::size_t>(i)];
      int j = i;
      while (j >= gap && key > keys[static_cast<std::size_t>(j - gap)]) {
        keys[static_cast<std::size_t>(j)] = keys[static_cast<std::size_t>(j - gap)];
        tags[static_cast<std::size_t>(j)] = tags[static_cast<std::size_t>(j - gap)];
        j -= gap;
      }
      keys[static_cast<std::size_t>(j)] = key;
      tags[static_cast<std::size_t>(j)] = tag;
    }
  }
}

std::int32_t SortKey(long double value) {
  if (std::isnan(value)) return 0;
  constexpr long double high = std::numeric_limits<std::int32_t>::max();
  constexpr long double low = std::numeric_limits<std::int32_t>::min();
  const long double rounded = std::nearbyint(value);
  if (rounded >= high) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= low) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

void SortObjectsByName(ChartObjectList& list, int first) {
  const int count = std::min<int>(list.objectCount, static_cast<int>(list.objects.size()));
  if (first < 1) first = 1;
  if (first >= count) return;
  // std::string compares bytes as unsigned characters, so Cyrillic names sort by their code-page order.
  ShellSort(list.objects, static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count - 1),
            list.objectCount, [](const ChartObject& a, const ChartObject& b) { return a.name < b.name; });
}

void SortObjectsByElement(ChartObjectList& list, const ElementListState& elements, char kind, int first) {
  SortObjectsByKey(list, first, [&](const ChartObject& object) -> std::int32_t {
    if (object.number < 1 || object.number > elements.ElementCount) return 0;
    const TElementSet& set = elements.ElementList[static_cast<std::size_t>(object.number - 1)];
    switch (kind) {
      case 'n': return SortKey(set.MeanMotion * 1e5L);
      case 'e': return SortKey(set.Eccentricity * 1e7L);
      default: return SortKey(set.Inclination * 1e5L);
    }
  });
}

void SortObjectsByPlace(ChartObjectList& list, char kind, int first) {
  SortObjectsByKey(list, first, [&](const ChartObject& object) {
    return kind == 'r' ? SortKey(object.distance * 1e3L) : SortKey(object.elevation * 1e5L);
  });
}

std::vector<int> SortElementsByName(ElementListState& elements) {
  const int count = std::min<int>(elements.ElementCount, static_cast<int>(elements.ElementList.size()));
  std::vector<int> moved(static_cast<std::size_t>(std::max(count, 0)) + 1);
  for (std::size_t k = 0; k < moved.size(); ++k) moved[k] = static_cast<int>(k);
  if (count < 2) return moved;
  struct Entry {
    TElementSet set;
    std::unique_ptr<OrbitTheoryCache> cache;
    int number;  // before the sort
  };
  std::vector<Entry> sets;
  sets.reserve(static_cast<std::size_t>(count));
  const bool withCache = elements.theoryCache.size() >= static_cast<std::size_t>(count);
  for (int k = 0; k < count; ++k)
    sets.push_back({std::move(elements.ElementList[static_cast<std::size_t>(k)]),
                    withCache ? std::move(elements.theoryCache[static_cast<std::size_t>(k)]) : nullptr, k + 1});
  ShellSort(sets, 0, sets.size() - 1, count, [](const Entry& a, const Entry& b) { return a.set.Name < b.set.Name; });
  for (int k = 0; k < count; ++k) {
    Entry& entry = sets[static_cast<std::size_t>(k)];
    moved[static_cast<std::size_t>(entry.number)] = k + 1;
    elements.ElementList[static_cast<std::size_t>(k)] = std::move(entry.set);
    if (withCache) elements.theoryCache[static_cast<std::size_t>(k)] = std::move(entry.cache);
  }
  return moved;
}

void RenumberChartSatellites(ChartObjectList& list, const std::vector<int>& moved) {
  const int count = std::min<int>(list.objectCount, static_cast<int>(list.objects.size()));
  for (int k = 0; k < count; ++k) {
    ChartObject& object = list.objects[static_cast<std::size_t>(k)];
    if (object.kind == 'S' && object.number >= 1 && object.number < static_cast<int>(moved.size()))
      object.number = moved[static_cast<std::size_t>(object.number)];
  }
}

std::vector<ChooserLine> ChartObjectLines(const ChartObjectList& list, bool visibility) {
  const int count = std::min<int>(list.objectCount, static_cast<int>(list.objects.size()));
  std::vector<ChooserLine> lines;
  auto add = [&](bool wanted, bool filter) {
    for (int k = 1; k <= count; ++k) {
      const ChartObject& object = list.objects[static_cast<std::size_t>(k - 1)];
      if (object.kind == '*') continue;
      if (filter && object.aboveHorizon != wanted) continue;
      lines.push_back({"     " + object.name.substr(0, 21), k});
    }
  };
  if (visibility) {
    add(true, true);
    add(false, true);
  } else {
    add(true, false);
  }
  return lines;
}

ChooserMemo ChartObjectMemo(const ChartObjectList& list, const ElementListState* elements,
                            const ChooserLine& line, int k, int m) {
  ChooserMemo memo;
  memo.lines.push_back(std::string("объект "_cp) + std::to_string(k) + std::string(" из "_cp) + std::to_string(m) +
                       std::string(" объектов"_cp));
  if (line.number < 1 || line.number > std::min<int>(list.objectCount, static_cast<int>(list.objects.size())))
    return memo;
  const ChartObject& object = list.objects[static_cast<std::size_t>(line.number - 1)];
  memo.aboveHorizon = object.aboveHorizon;
  memo.lines.push_back(CutShortText(line.text + "  " + FieldText(object.elevation, 7, 1) + "\xB0" +
                                    std::string(object.aboveHorizon ? "  над горизонтом"_cp
                                                                    : "  под горизонтом"_cp)));
  if (elements != nullptr && object.kind == 'S' && object.number >= 1 && object.number <= elements->ElementCount) {
    const TElementSet& set = elements->ElementList[static_cast<std::size_t>(object.number - 1)];
    memo.lines.push_back(std::string("среднее движение  n ="_cp) + FieldText(set.MeanMotion, 10, 6));
    memo.lines.push_back(std::string("  эксцентриситет  e ="_cp) + FieldText(set.Eccentricity, 10, 6));
    memo.lines.push_back(std::string(" угол наклонения  i ="_cp) + FieldText(set.Inclination, 10, 4));
  }
  return memo;
}

std::vector<ChooserLine> ElementSetLines(const ElementListState& elements) {
  const int count = std::min<int>(elements.ElementCount, static_cast<int>(elements.ElementList.size()));
  std::vector<ChooserLine> lines;
  for (int k = 1; k <= count; ++k)
    lines.push_back({"   " + elements.ElementList[static_cast<std::size_t>(k - 1)].Name, k});
  return lines;
}

std::vector<std::string> ElementSetMemo(const ElementListState& elements, const ChooserLine& line, int k, int m) {
  std::vector<std::string> memo;
  memo.push_back("    ");
  memo.push_back(std::string("объект "_cp) + std::to_string(k) + std::string(" из "_cp) + std::to_string(m) +
                 std::string(" объектов"_cp));
  memo.push_back(CutShortText(std::string("название  "_cp) + line.text));
  if (line.number >= 1 && line.number <= elements.ElementCount) {
    const TElementSet& set = elements.ElementList[static_cast<std::size_t>(line.number - 1)];
    memo.push_back(std::string("среднее движение  n ="_cp) + FieldText(set.MeanMotion, 10, 6));
    memo.push_back(std::string("  эксцентриситет  e ="_cp) + FieldText(set.Eccentricity, 10, 6));
    memo.push_back(std::string(" угол наклонения  i ="_cp) + FieldText(set.Inclination, 10, 4));
  }
  return memo;
}

}  // namespace zen
