#include "chart/ChartDrawing.h"

#include <algorithm>
#include <cmath>

#include "chart/DrawBodyDisk.h"
#include "solarsystem/BodyTable.h"

namespace zen {

int StarRadius(float m, bool brightListInUse, bool largeScale) {
  const float o = brightListInUse ? 0.0f : 3.5f;
  int r = -1;
  // Thresholds from faint to bright: the last test that holds gives the radius.
  const float limits[] = {6.5f, 5.5f, 4.5f, 3.5f, 2.5f, 1.5f, 0.5f, -0.5f};
  for (int k = 0; k < 8; ++k)
    if (m < o + limits[k]) r = k;
  if (largeScale) r += 1;
  return r < 0 ? 0 : r;
}

TColor StarColour(float c) {
  if (c >= 1.44f) return clMaroon;
  if (c >= 0.98f) return clRed;
  if (c >= 0.59f) return clYellow;
  if (c >= 0.3f) return clLime;
  if (c >= 0.0f) return clWhite;
  return clFuchsia;
}

TColor BodyColour(int body) {
  switch (body) {
    case 1: case 2: case 10: return clSilver;
    case 3: return clGreen;
    case 4: return clRed;
    case 5: return clAqua;
    case 6: case 11: return clYellow;
    case 7: return clTeal;
    case 8: return clMaroon;
    case 9: return clPurple;
    default: return clLime;
  }
}

int DiscRadius(const ChartObject& body, const ChartProjection& chart, bool brightListInUse, bool largeScale) {
  int r = 10;
  if (body.distance >= 10) {
    const long double pixels =
        (BodyRadius(body.number) / body.distance * kRadToDeg) / chart.fieldHalfHeight * chart.halfHeightPx;
    // A disc wider than any window stays a disc: the radius is kept within what the integer arithmetic holds.
    r = static_cast<int>(std::nearbyint(std::min<long double>(pixels, 1e6L)));
  }
  if (body.number == 1 || body.number == 2) r = std::max(r, StarRadius(body.magnitude, brightListInUse, largeScale));
  if (body.number == kBodyMoon || body.number == kBodySun) r = std::max(r, 10);
  return r;
}

namespace {

// A filled circle of radius r about (x, y) in one colour, or the single pixel for r = 0; pen and brush kept.
void Dot(Canvas& canvas, int x, int y, int r, TColor colour) {
  if (r > 0) {
    const TColor pen = canvas.PenColour(), brush = canvas.BrushColour();
    const BrushStyle style = canvas.GetBrushStyle();
    canvas.SetPenColour(colour);
    canvas.SetBrushColour(colour);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    canvas.SetPenColour(pen);
    canvas.SetBrushColour(brush);
    canvas.SetBrushStyle(style);
  } else {
    canvas.SetPixel(x, y, colour);
  }
}

}  // namespace

void DrawStar(Canvas& canvas, int x, int y, float magnitudeV, float bMinusV, bool brightListInUse, bool largeScale) {
  Dot(canvas, x, y, StarRadius(magnitudeV, brightListInUse, largeScale), StarColour(bMinusV));
}

void DrawArrow(Canvas& canvas, int x, int y, TColor colour, int g) {
  for (int i = 0; i <= 4; ++i) canvas.SetPixel(x - g - i, y + g + i, colour);
  canvas.SetPixel(x - g - 1, y + g, colour);
  canvas.SetPixel(x - g - 2, y + g, colour);
  canvas.SetPixel(x - g, y + g + 1, colour);
  canvas.SetPixel(x - g, y + g + 2, colour);
}

void DrawSatellite(Canvas& canvas, const ChartObject& satellite, bool brightListInUse, bool largeScale) {
  Dot(canvas, satellite.x, satellite.y, StarRadius(satellite.magnitude, brightListInUse, largeScale), clAqua);
  DrawArrow(canvas, satellite.x, satellite.y, clAqua, 2);
}

void DrawBody(Canvas& canvas, const ChartObject& body, const BodyDrawing& drawing) {
  const int n = body.number;
  const TColor colour = BodyColour(n);
  if (n == 1 || n == 2 || n == 3 || n == kBodyMoon || n == kBodySun) {
    // The disc is drawn on a copy of the inside of the chart area, so that a large disc cannot spill over the
    // frame, the header or the footer.
    const PixelRect& area = drawing.layout->chartArea;
    const PixelRect inside{area.left + 1, area.right - 1, area.top + 1, area.bottom - 1};
    if (inside.Width() < 1 || inside.Height() < 1) return;
    Canvas picture(inside.Width(), inside.Height(), clBlack);
    picture.CopyRect({0, inside.Width(), 0, inside.Height()}, canvas, inside);
    const int r = DiscRadius(body, *drawing.chart, drawing.brightListInUse, drawing.largeScale);
    const int cx = body.x - inside.left, cy = body.y - inside.top;
    picture.SetPenColour(colour);
    picture.SetBrushColour(colour);
    picture.Ellipse(cx - r, cy - r, cx + r, cy + r);
    BodyDisk disk;
    disk.body = n;
    disk.eclipse = body.state;
    disk.azimuth = body.azimuth;
    disk.elevation = body.elevation;
    disk.centreX = cx;
    disk.centreY = cy;
    disk.radius = r;
    if (drawing.ephemeris != nullptr && drawing.frames != nullptr)
      DrawBodyDisk(picture, *drawing.ephemeris, *drawing.frames, disk, drawing.moment);
    canvas.CopyRect(inside, picture, {0, inside.Width(), 0, inside.Height()});
  } else {
    Dot(canvas, body.x, body.y, StarRadius(body.magnitude, drawing.brightListInUse, drawing.largeScale), colour);
  }
  if (n >= 1 && n <= 9) DrawArrow(canvas, body.x, body.y, clSilver, 6);
}

}  // namespace zen
