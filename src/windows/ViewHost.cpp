/*
 * Connects the main window's chart and session to the positions window and the results window. A
 * drag goes through TFieldBand's Down, Move and Up; Up, or DefaultField without a drag, yields a
 * ChosenField of rectangle and picture, which ComputeFieldObjects turns into a listing. Both also
 * set session.ephemerisMode, the value ComputeViewEphemeris later reads to choose between limb
 * listing and events.
 */
#include "windows/ViewHost.h"

#include <QStackedWidget>

#include "chart/DrawFieldSelection.h"
#include "reports/ViewResults.h"
#include "shell/ChartFieldInputs.h"
#include "windows/PositionsWindow.h"
#include "windows/ViewResultsWindow.h"

namespace zen {

void ShowPositionsWindow(ProgramState& state, char mode, QWidget* parent) {
  const Session& s = state.session;
  std::unique_ptr<TfmPrtPos> window;
  if (mode == 'P') {
    window = std::make_unique<TfmPrtPos>(s.chosenSatellite, s.currentMoment, parent);
  } else {
    PositionsInput input;
    // These pointers lead into state and are not copies; exec blocks until the window closes, and
    // the window is freed on return, so state outlives their use.
    input.objects = &s.chartObjects;
    input.stars = &state.catalogue.stars;
    input.elements = &state.elements;
    input.frames = &s.frames;
    input.site = s.currentSite;
    input.moment = s.currentMoment;
    input.objectChosen = s.objectChosen;
    input.chosenKind = s.chosenKind;
    input.chosenDesignator = ChosenDesignator(s);
    window = std::make_unique<TfmPrtPos>(input, state.ephemeris, parent);
  }
  window->resultsFolder = s.resultsFolder;
  window->exec();
}

void TFieldBand::Down(ChartView& view, const Session& session, int x, int y) {
  FieldMouseDown(selection_, view.bandActive, x, y, session.chart.plotBox);
}

// The pen inverts pixels, so drawing the same rectangle twice restores the chart. The old
// rectangle must therefore be drawn before the corner changes, or its outline would stay behind.
bool TFieldBand::Move(const ChartView& view, const Session& session, Canvas& canvas, int x, int y) {
  if (!view.bandActive) return false;
  DrawFieldBand(canvas, FieldRectangle(selection_, session.chart.plotBox));
  selection_.cornerX = x;
  selection_.cornerY = y;
  DrawFieldBand(canvas, FieldRectangle(selection_, session.chart.plotBox));
  return true;
}

namespace {

// The chosen field's rectangle of the chart, outline included; the diagram scales it up to its picture box.
std::shared_ptr<const Canvas> FieldPicture(const Canvas& canvas, const PixelRect& rect) {
  // The extra pixel takes in the far edge: left 100 and Width() 50 give 51 columns, 100 to 150,
  // with the centre passed as 125.
  const int width = rect.Width() + 1, height = rect.Height() + 1;
  return std::make_shared<Canvas>(
      CaptureChartPicture(canvas, rect.left + width / 2, rect.top + height / 2, width, height));
}

}  // namespace

std::optional<ChosenField> TFieldBand::Up(ChartView& view, Session& session, Canvas& canvas) {
  if (!view.bandActive) return std::nullopt;
  const PixelRect rect = FieldRectangle(selection_, session.chart.plotBox);
  const bool large = FieldLargeEnough(selection_);
  // Erases the band before FieldPicture copies the canvas; otherwise its inverted outline would be
  // in the picture. This happens for a field that is too small as well, and the mode is still set
  // then.
  DrawFieldBand(canvas, rect);
  view.bandActive = false;
  session.ephemerisMode = FieldMode(session.viewState);
  if (!large) return std::nullopt;
  return ChosenField{rect, FieldPicture(canvas, rect)};
}

// Unlike Up, this applies no minimum size, so a field is returned in any case.
ChosenField DefaultField(Session& session, Canvas& canvas, const PixelRect& field) {
  const PixelRect rect = FieldRectangleWithin(field, session.chart.plotBox);
  session.ephemerisMode = FieldMode(session.viewState);
  return {rect, FieldPicture(canvas, rect)};
}

void ComputeFieldObjects(ProgramState& state, const ChartView& view, TfmSatEph& window, const ChosenField& chosen) {
  const Session& s = state.session;
  const ChartFieldInputs in =
      ChartFieldInputsOf(s, view.fields[21].hint, state.catalogue.stars, &state.elements, chosen.rect);
  ShowFieldResults(window, in.header, in.view, in.field, chosen.picture);
}

// Mode 'L' takes satellite, site and moment from the session and only step and limit from the
// request, leaving observed unused; any other mode goes to the event search.
void ComputeViewEphemeris(ProgramState& state, TfmSatEph& window, const EphemerisRequest& request,
                          const ObservedObject& observed) {
  const Session& s = state.session;
  if (s.ephemerisMode == 'L') {
    LimbListingInput input;
    input.lookSatellite = s.lookSatellite;
    input.site = s.currentSite;
    input.moment = s.currentMoment;
    input.step = request.step;
    input.limit = request.limit;
    input.magnitudeLimit = s.magnitudeLimit;
    input.stars = &state.catalogue.stars;
    input.starCount = state.catalogue.starCount;
    input.elements = &state.elements;
    ShowLimbResults(window, input, state.ephemeris);
  } else {
    ShowEventResults(window, request, observed, state.ephemeris);
  }
}

}  // namespace zen
