// The results texts of the views from a satellite and of chart fields: mode 'O' (events seen from a satellite),
// 'L' (the limb along the track), 'Q' and 'R' (the objects of a field chosen on the chart), each a results
// buffer as the results window shows it: header, computation, closing lines.
#pragma once

#include <vector>

#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/LimbListing.h"
#include "ephemeris/SatelliteEvents.h"
#include "frames/PixelRect.h"
#include "reports/EphemerisHeader.h"
#include "reports/EphemerisResults.h"

namespace zen {

// EventRequestOf: the event search's part of an ephemeris request and its observed object.
EventRequest EventRequestOf(const EphemerisRequest& request, const ObservedObject& observed);

// The text of mode 'O' and the events it found (the record list the event diagram reads).
struct EventResults {
  EphemerisResults results;
  std::vector<EventRecord> events;
};

// ComputeEventResults: the header of mode 'O' (element set of the request's satellite, the observed object's
// label from the request's site), the event listing, "  нет событий" when nothing was found, the top line.
EventResults ComputeEventResults(const EphemerisRequest& request, const ObservedObject& observed,
                                 EphemerisState& ephemeris);

// ComputeLimbResults: the header of mode 'L' (element set of the satellite looked from), the limb listing and the
// top line. The input's step and limit are the request's.
EphemerisResults ComputeLimbResults(const LimbListingInput& input, EphemerisState& ephemeris);

// ComputeFieldResults: the header of mode 'R' (date and site lines) or 'Q' (element set, date line and the view
// block), the field's objects inserted after the site lines or the date line, lineCount 1, the top line.
//   header  mode, lookSatellite, currentSite and currentMoment of the header (viewBlock made here for 'Q')
//   view    the view block's chart quantities (mode 'Q')
EphemerisResults ComputeFieldResults(EphemerisHeaderInputs header, const ViewBlockInput& view,
                                     const FieldObjectsInput& field);

// The inputs of ComputeFieldResults for a field of a chart: the header's, the view block's and the field's.
struct ChartFieldInputs {
  EphemerisHeaderInputs header;
  ViewBlockInput view;
  FieldObjectsInput field;
};

}  // namespace zen
