// What the main window does for the view from a satellite, the positions window and the chart fields: the
// positions window for "I" and "V", the rubber band of a Ctrl-drag with the chart picture around the field, the
// field listings of the band and of "Y", and the computations of modes 'O' and 'L' in the dialog loop.
#pragma once

#include <memory>
#include <optional>

#include "chart/Canvas.h"
#include "chart/ChartView.h"
#include "reports/FieldSelection.h"
#include "shell/ProgramState.h"
#include "windows/ResultsWindow.h"

class QWidget;

namespace zen {

// ShowPositionsWindow: TfmPrtPos created for one report and freed: mode 'I' over the chart just drawn, mode 'P'
// for chosenSatellite at currentMoment.
void ShowPositionsWindow(ProgramState& state, char mode, QWidget* parent);

// A field chosen on the chart and the picture of the chart around it.
struct ChosenField {
  PixelRect rect;                         // limited to the plotting box
  std::shared_ptr<const Canvas> picture;  // chartPicture
};

// The rubber band of the field selection on the main window's chart canvas.
class TFieldBand {
 public:
  // Down: the band starts when (x, y) lies strictly inside the plotting box (view.bandActive says so).
  void Down(ChartView& view, const Session& session, int x, int y);
  // Move: the old rectangle erased, the new one drawn (inverting pen), the corner moved. False when no band.
  bool Move(const ChartView& view, const Session& session, Canvas& canvas, int x, int y);
  // Up: the band ends and is erased; the field when it is at least 16 pixels from the anchor both ways, with the
  // picture of the field's rectangle as drawn (the band erased first). ephemerisMode becomes 'Q' in view 'L', 'R'
  // otherwise.
  std::optional<ChosenField> Up(ChartView& view, Session& session, Canvas& canvas);

  const FieldSelection& Selection() const { return selection_; }

 private:
  FieldSelection selection_;
};

// DefaultField: the 50 x 50 field of "Y" about the chart centre, with the picture of its rectangle.
ChosenField DefaultField(Session& session, Canvas& canvas, const PixelRect& field);

// ComputeFieldObjects: the field's objects (mode 'Q' in view 'L', 'R' otherwise) into the results window; the
// view block's sky line is footer field 21's hint of the chart view.
void ComputeFieldObjects(ProgramState& state, const ChartView& view, TfmSatEph& window, const ChosenField& field);

// ComputeViewEphemeris: the computation of the dialog loop in mode 'O' (events) or 'L' (the limb listing, from
// lookSatellite at currentMoment with the request's step and limit).
void ComputeViewEphemeris(ProgramState& state, TfmSatEph& window, const EphemerisRequest& request,
                          const ObservedObject& observed);

}  // namespace zen
