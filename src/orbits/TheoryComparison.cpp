#include "orbits/TheoryComparison.h"

#include "orbits/SatellitePosition.h"

namespace zen {

TheoryPair MakeTheoryPair(const TElementSet& set) {
  TheoryPair pair;
  pair.fixedSet = set;
  pair.fixedSet.Theory = SatelliteTheory::FixedCentres;
  pair.sgp4Set = set;
  pair.sgp4Set.Theory = TheoryForSet(set, SatelliteTheory::Sgp4);
  pair.fixed = InitOrbitTheory(pair.fixedSet);
  pair.sgp4 = InitOrbitTheory(pair.sgp4Set);
  return pair;
}

TheoryDifference CompareTheoriesAt(const TheoryPair& pair, long double t) {
  TheoryDifference d;
  const Vec3 fixed = SatellitePosition(pair.fixedSet, pair.fixed, t);
  const SatelliteStateVector sgp4 = SatelliteState(pair.sgp4Set, pair.sgp4, t);
  if (VecNorm(fixed) == 0 || VecNorm(sgp4.position) == 0) return d;
  const Vec3 delta = sgp4.position - fixed;
  const Vec3 radial = sgp4.position / VecNorm(sgp4.position);
  const Vec3 normal = VecCross(sgp4.position, sgp4.velocity);
  const Vec3 cross = normal / VecNorm(normal);
  const Vec3 along = VecCross(cross, radial);
  d.distance = VecNorm(delta);
  d.radial = VecDot(delta, radial);
  d.along = VecDot(delta, along);
  d.cross = VecDot(delta, cross);
  d.defined = true;
  return d;
}

}  // namespace zen
