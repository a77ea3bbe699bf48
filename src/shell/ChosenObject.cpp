#include "shell/ChosenObject.h"

#include <algorithm>

#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

bool LoadChosenObject(Session& session, CatalogueState& catalogue, const ElementListState& elements) {
  const std::int32_t index = session.chosenIndex;
  if (index < 1 || index > session.chartObjects.objectCount) return false;
  const ChartObject& object = session.chartObjects.objects[static_cast<std::size_t>(index - 1)];
  switch (object.kind) {
    case '*':
      if (!GetStar(catalogue, object.number)) return false;
      session.chosenStar = catalogue.currentStar;
      break;
    case 'P':
      session.chosenBody = object.number;
      break;
    case 'S':
      if (object.number < 1 || object.number > elements.ElementCount) return false;
      session.chosenSatellite = ElementAt(elements, object.number);
      break;
    default:
      return false;
  }
  session.chosenKind = object.kind;
  session.chosenName = object.name;
  return true;
}

namespace {

// The chart object of a satellite, by its number in the chart object list; nullptr when it names none.
const ChartObject* SatelliteObject(const Session& session, std::int64_t index) {
  if (index < 1 || index > session.chartObjects.objectCount) return nullptr;
  const ChartObject& object = session.chartObjects.objects[static_cast<std::size_t>(index - 1)];
  return object.kind == 'S' ? &object : nullptr;
}

}  // namespace

void ChooseGlobeSatellites(Session& session, CatalogueState& catalogue, const ElementListState& elements,
                           GlobeSatellites& globe, const RandomIndex& random) {
  constexpr int kGlobeSatellites = 8;
  constexpr int kRandomFrom = 48;
  int count = 0;
  if (session.objectChosen && session.chosenKind == 'S') {
    globe.sets[0] = session.chosenSatellite;
    count = 1;
  } else {
    const int n = elements.ElementCount;
    const int picks = n < kRandomFrom ? std::min(kGlobeSatellites, n) : kGlobeSatellites;
    for (int i = 1; i <= picks; ++i) {
      const std::int64_t index = session.chartObjects.firstSatelliteObject +
                                 (n < kRandomFrom ? i - 1 : static_cast<std::int64_t>(random(n)));
      if (session.chartObjects.firstSatelliteObject < 1 || SatelliteObject(session, index) == nullptr) continue;
      session.chosenIndex = static_cast<std::int32_t>(index);
      if (!LoadChosenObject(session, catalogue, elements)) continue;
      globe.sets[static_cast<std::size_t>(count++)] = session.chosenSatellite;
    }
  }
  session.globeSatelliteCount = static_cast<std::uint8_t>(count);
  session.objectChosen = count > 0 && session.currentMoment > kFirstGlobeMoment;
  if (session.objectChosen) {
    session.chosenKind = 'S';
    session.timeStepIndex = 21;
    session.timeStep = 10.0L / (24 * 60);
  } else {
    ClearChosenObject(session);
  }
  globe.count = session.globeSatelliteCount;
  session.chosenName = std::string("спутников:"_cp) + RealToText(session.globeSatelliteCount, 2, 0);
}

TElementSet RandomSatellite(Session& session, const ElementListState& elements, const RandomIndex& random) {
  TElementSet set;
  ResetElementSet(set);
  if (elements.ElementCount <= 0) return set;
  const std::int64_t index = session.chartObjects.firstSatelliteObject + random(elements.ElementCount);
  const ChartObject* object = SatelliteObject(session, index);
  if (session.chartObjects.firstSatelliteObject < 1 || object == nullptr || object->number < 1 ||
      object->number > elements.ElementCount)
    return set;
  session.chosenIndex = static_cast<std::int32_t>(index);
  return ElementAt(elements, object->number);
}

}  // namespace zen
