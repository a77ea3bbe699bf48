// The whole text of a mode 'P' ephemeris as the results window shows it: header, passes or designations, the
// "nothing found" lines and the leading blank line.
#pragma once

#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/PassPrediction.h"
#include "reports/EphemerisResults.h"

namespace zen {

// ComputeSiteEphemeris: a new results buffer for the request: the header lines of mode 'P' (element-set block of
// the request's satellite, the site's two lines, "  "), ComputeSitePasses, then FinishResultLines.
void ComputeSiteEphemeris(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                          unsigned threads = 0);

}  // namespace zen
