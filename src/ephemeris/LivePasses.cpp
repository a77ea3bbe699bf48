/*
 * Sweeps the list once, so the passes need not be sorted by start.
 */
#include "ephemeris/LivePasses.h"

namespace zen {

LivePasses LiveTonight(const std::vector<VisiblePass>& passes, long double now) {
  LivePasses live;
  for (const VisiblePass& pass : passes) {
    if (pass.end < now) continue;
    const bool begun = pass.start <= now;
    // The index is into the kept passes, so it must be taken before the push below; equal starts
    // keep the first.
    if (!begun && (live.next < 0 || pass.start < live.passes[static_cast<std::size_t>(live.next)].start))
      live.next = static_cast<int>(live.passes.size());
    live.passes.push_back(pass);
    live.underWay.push_back(begun);
  }
  return live;
}

}  // namespace zen
