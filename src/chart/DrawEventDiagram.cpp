// The event diagram of the results window: the occultations seen from a satellite against latitude.
#include <cmath>

#include "ephemeris/SatelliteEvents.h"
#include "frames/FrameState.h"
#include "orbits/SatellitePosition.h"
#include "chart/PassDiagram.h"

#include <algorithm>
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
  c.SetPenColour(clBlack);
  c.Line(l.left, l.top, l.left, l.bottom);
  c.SetBrushStyle(BrushStyle::Clear);
  for (int i = 0; i <= 18; ++i) {
    const int y = l.bottom - i * l.rowHeight;
    c.Line(l.left, y, l.left - 5, y);
    // Right-aligned before the tick: "-90°" is wider than "00°" and would run into the axis.
    const std::string label = IntToZeroStr(i * 10 - 90, 2) + std::string("°"_cp);
    c.TextOut(std::max(0, l.left - 7 - c.TextWidth(label)), y - 6, label);
  }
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
