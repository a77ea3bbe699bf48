#include "reports/SiteEphemeris.h"

#include "reports/EphemerisHeader.h"

namespace zen {

void ComputeSiteEphemeris(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                          unsigned threads) {
  results.Clear();
  EphemerisHeaderInputs header;
  header.mode = kModeSite;
  header.satellite = request.satellite;
  header.site = request.site;
  results.lines = EphemerisHeaderLines(header);
  ComputeSitePasses(look, request, results, threads);
  FinishResultLines(results.lines, kModeSite, results.lineCount);
}

}  // namespace zen
