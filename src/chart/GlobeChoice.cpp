#include "chart/GlobeChoice.h"

#include <algorithm>

#include "shell/Cp1251.h"
#include "time/NumberText.h"

namespace zen {
namespace {

int RandomBelow(std::mt19937& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

// LoadChosenObject for the satellite at offset k (0-based) after the chart's first satellite entry. An entry that is
// not a satellite (no sky chart drawn yet, or none since 1957) stands for element set k + 1, the set the chart
// would have listed there.
const TElementSet& LoadSatelliteEntry(Session& session, const ChartObjectList& list, const ElementListState& elements,
                                      int k) {
  const std::int32_t index = list.firstSatelliteObject + k;
  int number = k + 1;
  if (list.firstSatelliteObject > 0 && index >= 1 && index <= list.objectCount) {
    const ChartObject& o = list.objects[static_cast<std::size_t>(index - 1)];
    if (o.kind == 'S' && o.number >= 1 && o.number <= elements.ElementCount) number = o.number;
  }
  session.chosenIndex = index;
  session.chosenKind = 'S';
  const TElementSet& set = ElementAt(elements, number);
  session.chosenName = set.Name;
  return set;
}

}  // namespace

void ChooseGlobeSatellites(Session& session, GlobeSatellites& globe, TElementSet& chosenSatellite,
                           const ChartObjectList& list, const ElementListState& elements, std::mt19937& random) {
  bool chosen = false;
  if (session.objectChosen && session.chosenKind == 'S') {
    globe.sets[0] = chosenSatellite;
    session.globeSatelliteCount = 1;
    chosen = true;
  } else {
    const int n = std::clamp(elements.ElementCount, 0, kElementListCapacity);
    if (n > 0) {
      const int count = std::min(kGlobeSatelliteCapacity, n);
      for (int i = 0; i < count; ++i) {
        const int k = n < kRandomGlobeChoiceFrom ? i : RandomBelow(random, n);
        chosenSatellite = LoadSatelliteEntry(session, list, elements, k);
        globe.sets[static_cast<std::size_t>(i)] = chosenSatellite;
      }
      session.globeSatelliteCount = static_cast<std::uint8_t>(count);
      chosen = true;
    }
  }
  session.objectChosen = chosen && session.currentMoment > kGlobeSatellitesFrom;
  if (session.objectChosen) {
    session.timeStepIndex = kGlobeTimeStepIndex;
    session.timeStep = kGlobeTimeStep;
  } else {
    ClearChosenObject(session);
  }
  globe.count = session.globeSatelliteCount;
  std::string count = std::to_string(session.globeSatelliteCount);
  if (count.size() < 2) count.insert(0, 2 - count.size(), ' ');
  session.chosenName = std::string("спутников:"_cp) + count;
}

TElementSet RandomSatellite(Session& session, const ChartObjectList& list, const ElementListState& elements,
                            std::mt19937& random) {
  const int n = std::clamp(elements.ElementCount, 0, kElementListCapacity);
  if (n == 0) return TElementSet{};
  const int k = RandomBelow(random, n);
  const std::string name = session.chosenName;
  const char kind = session.chosenKind;
  const TElementSet set = LoadSatelliteEntry(session, list, elements, k);
  // Only chosenIndex changes here; the chosen object's kind and name stay.
  session.chosenName = name;
  session.chosenKind = kind;
  return set;
}

}  // namespace zen
