#include "orbits/ElementSet.h"

#include <cmath>

#include "orbits/ElementBounds.h"
#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"

namespace zen {

void ResetElementSet(TElementSet& record) { record = TElementSet{}; }

bool IsUsableElementSet(const TElementSet& set) {
  // The readers' test is the program theory's whatever theory the list chose, so that a list reads the same sets.
  TElementSet r = set;
  r.Theory = SatelliteTheory::FixedCentres;
  r.Sgp4Elements = false;  // the turn of the node (a nutation series) is not needed for the test
  for (long double v : {r.Epoch, r.ArgPerigee, r.Node, r.Inclination, r.Eccentricity, r.MeanAnomaly, r.MeanMotion,
                        r.MeanMotionRate, r.Bstar, r.MeanMotionSecondRate, r.RawInclination})
    if (!std::isfinite(v)) return false;
  if (!std::isfinite(r.Magnitude)) return false;
  if (!ImpossibleElementsReason(set).empty()) return false;
  const TOrbitTheory theory = InitOrbitTheory(r);
  if (!TheoryIsFinite(theory)) return false;
  // The theory's perigee must stay outside the focal segment of the spheroidal coordinates.
  if (!(theory.SemiAxis * (1 - theory.Ecc) > theory.FocalDistance)) return false;
  const Vec3 p = SatellitePosition(r, theory, r.Epoch);
  return VecNorm(p) > 0;
}

namespace {

// True when the theory state of a is that of b: the program's theory takes the mean motion, inclination and
// eccentricity (and, for SGP4 mean elements, the epoch, whose equation of the equinoxes turns the node); SGP4 every
// field of the mean elements.
bool SameTheoryInputs(const TElementSet& a, const TElementSet& b) {
  const bool sgp4 = a.Theory == SatelliteTheory::Sgp4 && a.Sgp4Elements;
  if (sgp4 != (b.Theory == SatelliteTheory::Sgp4 && b.Sgp4Elements)) return false;
  if (a.MeanMotion != b.MeanMotion || a.Inclination != b.Inclination || a.Eccentricity != b.Eccentricity)
    return false;
  if (a.Sgp4Elements != b.Sgp4Elements || (a.Sgp4Elements && a.Epoch != b.Epoch)) return false;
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
  // A list whose records were set by hand (ElementCount and ElementList) gets its cache slots here; the list's
  // own routines keep the two arrays the same length, so this never happens while threads share the list.
  if (state.theoryCache.size() < state.ElementList.size()) state.theoryCache.resize(state.ElementList.size());
  std::unique_ptr<OrbitTheoryCache>& cache = state.theoryCache.at(static_cast<std::size_t>(number - 1));
  if (!cache) cache = std::make_unique<OrbitTheoryCache>();
  return CachedOrbitTheory(state.ElementList.at(static_cast<std::size_t>(number - 1)), *cache);
}

std::string InputOutputErrorMessage(const std::string& path) {
  std::string text("Ошибка ввода-вывода: "_cp);
  text += path;
  return CutShortText(text);
}

void ReplaceElementList(ElementListState& state, std::vector<TElementSet> records) {
  for (TElementSet& set : records) set.Theory = TheoryForSet(set, state.theory);
  state.ElementList = std::move(records);
  state.theoryCache.clear();
  state.theoryCache.resize(state.ElementList.size());
  state.ElementCount = static_cast<int>(state.ElementList.size());
  state.message.clear();
}

}  // namespace zen
