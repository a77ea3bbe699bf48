#include "orbits/ElementSet.h"

#include <cmath>

#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"

namespace zen {

void ResetElementSet(TElementSet& record) { record = TElementSet{}; }

bool IsUsableElementSet(const TElementSet& set) {
  // The readers' test is the program theory's whatever theory the list chose, so that a list reads the same sets.
  TElementSet r = set;
  r.Theory = SatelliteTheory::FixedCentres;
  for (long double v : {r.Epoch, r.ArgPerigee, r.Node, r.Inclination, r.Eccentricity, r.MeanAnomaly, r.MeanMotion,
                        r.MeanMotionRate, r.Bstar, r.MeanMotionSecondRate, r.RawInclination})
    if (!std::isfinite(v)) return false;
  if (!std::isfinite(r.Magnitude)) return false;
  if (!(r.MeanMotion > 0) || !(r.Eccentricity >= 0) || !(r.Eccentricity < 1)) return false;
  const TOrbitTheory theory = InitOrbitTheory(r);
  if (!TheoryIsFinite(theory)) return false;
  // The theory's perigee must stay outside the focal segment of the spheroidal coordinates.
  if (!(theory.SemiAxis * (1 - theory.Ecc) > theory.FocalDistance)) return false;
  const Vec3 p = SatellitePosition(r, theory, r.Epoch);
  return VecNorm(p) > 0;
}

namespace {

// True when the theory state of a is that of b: the program's theory takes the mean motion, inclination and
// eccentricity; SGP4 every field of the mean elements.
bool SameTheoryInputs(const TElementSet& a, const TElementSet& b) {
  const bool sgp4 = a.Theory == SatelliteTheory::Sgp4 && a.Sgp4Elements;
  if (sgp4 != (b.Theory == SatelliteTheory::Sgp4 && b.Sgp4Elements)) return false;
  if (a.MeanMotion != b.MeanMotion || a.Inclination != b.Inclination || a.Eccentricity != b.Eccentricity)
    return false;
  return !sgp4 || (a.Epoch == b.Epoch && a.ArgPerigee == b.ArgPerigee && a.Node == b.Node &&
                   a.MeanAnomaly == b.MeanAnomaly && a.Bstar == b.Bstar && a.RawInclination == b.RawInclination);
}

}  // namespace

const TOrbitTheory& CachedOrbitTheory(const TElementSet& record, OrbitTheoryCache& cache) {
  if (!cache.valid || !SameTheoryInputs(cache.inputs, record)) {
    cache.theory = InitOrbitTheory(record);
    cache.inputs = record;
    cache.valid = true;
  }
  return cache.theory;
}

ElementListState::ElementListState()
    : ElementList(kElementListCapacity), theoryCache(kElementListCapacity) {}

SatelliteTheory TheoryForSet(const TElementSet& set, SatelliteTheory theory) {
  return set.Sgp4Elements ? theory : SatelliteTheory::FixedCentres;
}

void SetSatelliteTheory(ElementListState& state, SatelliteTheory theory) {
  state.theory = theory;
  for (int i = 0; i < state.ElementCount; ++i) {
    TElementSet& set = state.ElementList[static_cast<std::size_t>(i)];
    set.Theory = TheoryForSet(set, theory);
  }
}

const TElementSet& ElementAt(const ElementListState& state, int number) { return state.ElementList.at(number - 1); }

const TOrbitTheory& ElementTheory(ElementListState& state, int number) {
  return CachedOrbitTheory(state.ElementList.at(number - 1), state.theoryCache.at(number - 1));
}

std::string TooManyRecordsMessage(const std::string& path, std::size_t recordsRead) {
  std::string text = path;
  text += "  ";
  text += "в файле "_cp;
  text += std::to_string(recordsRead);
  text += " наборов элементов, прочитаны первые "_cp;
  text += std::to_string(kElementListCapacity);
  return CutShortText(text);
}

std::string InputOutputErrorMessage(const std::string& path) {
  std::string text("Ошибка ввода-вывода: "_cp);
  text += path;
  return CutShortText(text);
}

void ReplaceElementList(ElementListState& state, const std::vector<TElementSet>& records, std::size_t recordsRead) {
  const std::size_t count = std::min(records.size(), static_cast<std::size_t>(kElementListCapacity));
  for (std::size_t i = 0; i < count; ++i) {
    state.ElementList[i] = records[i];
    state.ElementList[i].Theory = TheoryForSet(records[i], state.theory);
    state.theoryCache[i].valid = false;
  }
  state.ElementCount = static_cast<int>(count);
  state.message.clear();
  if (recordsRead > static_cast<std::size_t>(kElementListCapacity))
    state.message = TooManyRecordsMessage(state.ElementFileName, recordsRead);
}

}  // namespace zen
