// The tonight list against the clock, for live mode: the passes that have ended dropped, those under way and the
// next to begin marked.
#pragma once

#include <vector>

#include "ephemeris/VisiblePasses.h"

namespace zen {

struct LivePasses {
  std::vector<VisiblePass> passes;  // the passes not ended at the moment, in their order
  std::vector<bool> underWay;       // per pass: begun and not ended
  int next = -1;                    // index of the first pass still to begin (the earliest start); -1 none
};

// LiveTonight: the passes of the list at the UTC moment now (JD): a pass has ended when its end is before now,
// is under way from its start to its end (both included).
LivePasses LiveTonight(const std::vector<VisiblePass>& passes, long double now);

}  // namespace zen
