// The event diagram of the results window: the occultations seen from a satellite against latitude.
#include <cmath>

#include "chart/DiagramAxes.h"
#include "chart/PassDiagram.h"
#include "ephemeris/SatelliteEvents.h"
#include "frames/FrameState.h"
#include "orbits/SatellitePosition.h"

#include <algorithm>
#include <utility>
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {
namespace {

int LatitudeY(const DiagramLayout& l, long double latitude) {
  return l.bottom - static_cast<int>(RoundHalfEven(l.rowHeight * 0.1L * (latitude + 90)));
}

void Mark(Canvas& c, int x, int y, int radius, TColor colour) {
  c.SetPenColour(colour);
  c.SetBrushColour(colour);
  c.SetBrushStyle(BrushStyle::Solid);
  c.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
}

}  // namespace

void TGraS::DrawLatitudeAxis(Canvas& c) {
  const DiagramLayout& l = layout_;
  std::vector<AxisMark> marks;
  for (int i = 0; i <= 18; ++i) {
    // Right-aligned before the tick: "-90°" is wider than "00°" and would run into the axis.
    std::string label = IntToZeroStr(i * 10 - 90, 2) + std::string("°"_cp);
    const int labelX = std::max(0, l.left - 7 - c.TextWidth(label));
    marks.push_back({l.bottom - i * l.rowHeight, 5, std::move(label), labelX});
  }
  DrawVerticalAxis(c, l.left, l.top, l.bottom, marks);
}

void TGraS::DrawEventDiagram(Canvas& canvas, const EventRequest& request, const std::vector<EventRecord>& events) {
  layout_ = MakeDiagramLayout(canvas.Width(), canvas.Height(), request.start, request.finish, 0, true);
  DrawFrame(canvas);
  DrawTimeAxis(canvas);
  DrawLatitudeAxis(canvas);
  const TOrbitTheory theory = InitOrbitTheory(request.satellite);
  FrameState frames;
  auto satelliteLatitude = [&](long double t) {
    const CelestialMatrices m = CelestialFrames(frames, t, kJ2000);
    return CartToSphDeg(MatMulVec(m.earthRotation, SatellitePosition(request.satellite, theory, t))).latitude;
  };
  for (const EventRecord& e : events) {
    const int xs = DiagramX(layout_, e.setMoment), xr = DiagramX(layout_, e.riseMoment);
    Mark(canvas, xs, LatitudeY(layout_, satelliteLatitude(e.setMoment)), 1, clRed);
    Mark(canvas, xs, LatitudeY(layout_, e.setLatitude), 3, clRed);
    Mark(canvas, xr, LatitudeY(layout_, satelliteLatitude(e.riseMoment)), 1, clYellow);
    Mark(canvas, xr, LatitudeY(layout_, e.riseLatitude), 3, clYellow);
  }
}

}  // namespace zen
