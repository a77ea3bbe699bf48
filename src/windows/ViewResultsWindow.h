// The results window in the modes of the view from a satellite and of the chart fields: the computations of
// modes 'O', 'L', 'Q' and 'R' put into TfmSatEph with their captions and pictures (the event diagram, the chart
// around the chosen field).
#pragma once

#include <memory>

#include "chart/Canvas.h"
#include "reports/ViewResults.h"
#include "windows/ResultsWindow.h"

namespace zen {

// ShowEventResults: mode 'O' computed into the window; its picture is the event diagram of the events found.
void ShowEventResults(TfmSatEph& window, const EphemerisRequest& request, const ObservedObject& observed,
                      EphemerisState& ephemeris);

// ShowLimbResults: mode 'L' computed into the window (no picture, no "иное").
void ShowLimbResults(TfmSatEph& window, const LimbListingInput& input, EphemerisState& ephemeris);

// ShowFieldResults: mode 'Q' or 'R' (header.mode) computed into the window; its picture is chartPicture, the
// chosen field of the chart captured before the computation, drawn by DrawFieldPicture.
void ShowFieldResults(TfmSatEph& window, const EphemerisHeaderInputs& header, const ViewBlockInput& view,
                      const FieldObjectsInput& field, std::shared_ptr<const Canvas> chartPicture);

// DrawFieldPicture: the chosen field enlarged to fill the picture box, centred on black: by the largest whole
// factor that fits (a star stays a sharp square), or shrunk smoothly when the field is larger than the box.
void DrawFieldPicture(Canvas& canvas, const QImage& field);

}  // namespace zen
