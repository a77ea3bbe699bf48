#include "reports/ViewResults.h"

#include <algorithm>

#include "time/Calendar.h"

#include "reports/FieldSelection.h"

namespace zen {

EventRequest EventRequestOf(const EphemerisRequest& request, const ObservedObject& observed) {
  EventRequest r;
  r.satellite = request.satellite;
  r.otherSatellite = request.otherSatellite;
  r.observedKind = observed.observedKind == 'S' ? 'S' : 'P';
  r.observedBody = observed.observedBody;
  r.period = request.period;
  r.start = request.start;
  r.finish = request.finish;
  r.step = request.step;
  r.limit = request.limit;
  r.visibility = request.visibility;
  return r;
}

EventResults ComputeEventResults(const EphemerisRequest& request, const ObservedObject& observed,
                                 EphemerisState& ephemeris) {
  EventResults out;
  EphemerisHeaderInputs header;
  header.mode = kModeEvents;
  header.satellite = request.satellite;
  header.site = request.site;
  header.observedKind = observed.observedKind;
  out.results.lines = EphemerisHeaderLines(header);
  // A step of zero or less would print the same moment over and over: nothing is computed.
  if (request.step > 0) {
    EventListing listing = ComputeEvents(EventRequestOf(request, observed), ephemeris);
    out.results.lines.insert(out.results.lines.end(), listing.lines.begin(), listing.lines.end());
    out.results.lineCount = listing.lineCount;
    out.events = std::move(listing.records);
  }
  FinishResultLines(out.results.lines, kModeEvents, out.results.lineCount);
  return out;
}

EphemerisResults ComputeLimbResults(const LimbListingInput& input, EphemerisState& ephemeris) {
  EphemerisResults results;
  EphemerisHeaderInputs header;
  header.mode = kModeLimb;
  header.lookSatellite = input.lookSatellite;
  results.lines = EphemerisHeaderLines(header);
  LimbListing(results.lines, input, ephemeris);
  results.lineCount = kLimbBlockCount;
  FinishResultLines(results.lines, kModeLimb, results.lineCount);
  return results;
}

EphemerisResults ComputeFieldResults(EphemerisHeaderInputs header, const ViewBlockInput& view,
                                     const FieldObjectsInput& field) {
  EphemerisResults results;
  const bool fromSatellite = header.mode == kModeFieldFromSatellite;
  if (fromSatellite) header.viewBlock = ViewBlockLines(view);
  results.lines = EphemerisHeaderLines(header);
  results.lineCount = 1;
  std::size_t index = kFieldIndexSite;
  if (fromSatellite) {
    // After the date line, however many lines the element-set block holds (the theory line, the age line).
    const auto date = std::find(results.lines.begin(), results.lines.end(), UtcDateTimeText(header.currentMoment));
    index = date == results.lines.end() ? kFieldIndexSatellite
                                        : static_cast<std::size_t>(date - results.lines.begin()) + 1;
  }
  InsertFieldObjects(results.lines, index, field);
  FinishResultLines(results.lines, header.mode, results.lineCount);
  return results;
}

}  // namespace zen
