/*
 * Runs the three view computations (events, limb, field) under the wait cursor and hands results,
 * captions and, for events and fields, a drawing callback to the results window. The callback may
 * be called after these functions have returned, so it owns or shares what it draws.
 */
#include "windows/ViewResultsWindow.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chart/PassDiagram.h"

namespace zen {

// A null image has zero size, so the early return also avoids dividing by zero below.
void DrawFieldPicture(Canvas& canvas, const QImage& field) {
  QImage& target = canvas.Image();
  if (field.isNull() || target.isNull()) return;
  // The largest whole enlargement that fits keeps every star a square of pixels; a field larger than the box is
  // shrunk to fit instead.
  const double fit = std::min(double(target.width()) / field.width(), double(target.height()) / field.height());
  // A 51 x 51 field in a 400 x 300 box fits 5.88 times, so it is drawn 5 times enlarged, 255 x
  // 255, at (72, 22) with black around it. Smoothing is on only when shrinking, as it would blur
  // the enlarged pixels.
  const double scale = fit >= 1 ? std::floor(fit) : fit;
  const int width = std::max(1, int(field.width() * scale)), height = std::max(1, int(field.height() * scale));
  QPainter painter(&target);
  painter.fillRect(target.rect(), Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
  painter.drawImage(QRect((target.width() - width) / 2, (target.height() - height) / 2, width, height), field);
}

void ShowEventResults(TfmSatEph& window, const EphemerisRequest& request, const ObservedObject& observed,
                      EphemerisState& ephemeris) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  EventResults computed = ComputeEventResults(request, observed, ephemeris);
  QApplication::restoreOverrideCursor();
  const SatEphCaptions captions =
      SatEphCaptionsFor(kModeEvents, request.satellite.Name, request.site.Name, std::string());
  // The events are held by shared pointer so that copies of the callback share one list. The
  // request is captured by value for the same reason of lifetime: the references passed in may be
  // gone by then.
  auto events = std::make_shared<std::vector<EventRecord>>(std::move(computed.events));
  const EventRequest search = EventRequestOf(request, observed);
  window.SetResults(kModeEvents, std::move(computed.results), captions, [events, search](Canvas& canvas) {
    TGraS diagram;
    diagram.DrawEventDiagram(canvas, search, *events);
  });
}

void ShowLimbResults(TfmSatEph& window, const LimbListingInput& input, EphemerisState& ephemeris) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  EphemerisResults results = ComputeLimbResults(input, ephemeris);
  QApplication::restoreOverrideCursor();
  // No drawing callback is given here, unlike in the other two functions.
  window.SetResults(kModeLimb, std::move(results),
                    SatEphCaptionsFor(kModeLimb, std::string(), std::string(), input.lookSatellite.Name));
}

void ShowFieldResults(TfmSatEph& window, const EphemerisHeaderInputs& header, const ViewBlockInput& view,
                      const FieldObjectsInput& field, std::shared_ptr<const Canvas> chartPicture) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  EphemerisResults results = ComputeFieldResults(header, view, field);
  QApplication::restoreOverrideCursor();
  const SatEphCaptions captions =
      SatEphCaptionsFor(header.mode, std::string(), header.currentSite.Name, header.lookSatellite.Name);
  // Capturing the shared pointer keeps the chart picture alive after the caller's ChosenField is
  // gone; with no picture the callback leaves the canvas untouched.
  window.SetResults(header.mode, std::move(results), captions, [chartPicture](Canvas& canvas) {
    if (!chartPicture) return;
    DrawFieldPicture(canvas, chartPicture->Image());
  });
}

}  // namespace zen
