#include "chart/DrawSitesDiagram.h"

#include <algorithm>
#include <cmath>

#include "chart/DiagramAxes.h"
#include "time/Calendar.h"

namespace zen {

int SitesBandAxes::X(long double t, long double axisStart) const {
  return x0 + static_cast<int>(std::nearbyint(dayWidth * (t - axisStart)));
}

int SitesBandAxes::Y(long double elevation) const {
  return yBottom - static_cast<int>(std::nearbyint(rowHeight * 0.1L * elevation));
}

SitesBandAxes SitesBandGeometry(int paintWidth, int paintHeight, int bands, int index, long double days) {
  SitesBandAxes a;
  a.bandHeight = paintHeight / std::max(bands, 1);
  a.y0 = 4 + index * a.bandHeight;
  a.plotLeft = paintWidth / 4;
  const long double n = std::max<long double>(std::nearbyint(days), 1);
  a.dayWidth = (paintWidth - 4 - (a.plotLeft + 15)) / n;
  a.x0 = a.plotLeft + 10;
  a.xEnd = paintWidth - 9;
  a.yBottom = a.y0 + a.bandHeight - 16;
  a.rowHeight = (a.yBottom - (a.y0 + 15)) / 9.0L;
  a.yTop = a.yBottom - static_cast<int>(std::nearbyint(9 * a.rowHeight)) - 1;
  return a;
}

TColor SitesBandColour(int k, bool lit) {
  // Eight colours apart from one another and from the aqua day, the blue twilight and the black night.
  static constexpr TColor kLit[kSitesDiagramSatellites] = {
      clYellow, clRed, clFuchsia, clLime, clWhite, RgbColour(0xFF, 0x80, 0x00), RgbColour(0xFF, 0x80, 0xC0),
      RgbColour(0x80, 0x80, 0xFF)};
  static constexpr TColor kShadow[kSitesDiagramSatellites] = {
      clOlive, clMaroon, clPurple, clGreen, clGray, RgbColour(0x80, 0x40, 0x00), RgbColour(0x80, 0x40, 0x60),
      RgbColour(0x40, 0x40, 0x80)};
  const int slot = std::clamp(k, 0, kSitesDiagramSatellites - 1);
  return lit ? kLit[slot] : kShadow[slot];
}

void DrawSitesDiagram(Canvas& canvas, const SitesDiagramState& state) {
  const int width = canvas.Width(), height = canvas.Height();
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetPenWidth(1);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetPenColour(clYellow);
  canvas.SetBrushColour(clLime);
  canvas.Rectangle(0, 0, width, height);
  CanvasFont font{"Courier New", 8, fsBold, clBlack};
  canvas.SetFont(font);
  const int bands = static_cast<int>(state.bands.size());
  std::size_t point = 0;
  for (int b = 0; b < bands; ++b) {
    const SitesDiagramBand& band = state.bands[static_cast<std::size_t>(b)];
    const SitesBandAxes a = SitesBandGeometry(width, height, bands, b, band.axisEnd - band.axisStart);

    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColour(clRed);
    canvas.TextOut(4, a.y0, band.siteName);
    canvas.SetFontColour(clBlack);
    // The legend: each satellite's name after a square of its colour.
    const int square = std::max(4, canvas.TextHeight("W") - 4);
    for (int i = 1; i <= band.satelliteCount; ++i) {
      const int y = a.y0 + i * (a.bandHeight - 8) / 9;
      canvas.SetBrushStyle(BrushStyle::Solid);
      canvas.SetPenColour(clBlack);
      canvas.SetBrushColour(SitesBandColour(i - 1, true));
      canvas.Rectangle(4, y + 2, 4 + square, y + 2 + square);
      canvas.SetBrushStyle(BrushStyle::Clear);
      canvas.TextOut(8 + square, y, band.satelliteNames[static_cast<std::size_t>(i - 1)]);
    }

    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.SetPenColour(clWhite);
    canvas.SetBrushColour(clAqua);
    canvas.Rectangle(a.plotLeft, a.y0, width - 4, a.y0 + a.bandHeight - 8);

    canvas.SetPenColour(clBlack);
    canvas.Line(a.x0, a.yBottom, a.xEnd, a.yBottom);
    const int days = static_cast<int>(std::nearbyint(band.axisEnd - band.axisStart));
    for (int i = 0; i <= days; ++i) {
      const int x = a.x0 + static_cast<int>(std::nearbyint(i * a.dayWidth));
      if (x > a.xEnd) break;
      canvas.Line(x, a.yBottom, x, a.yBottom + 5);
    }
    std::vector<AxisMark> marks;
    for (int i = 0; i <= 9; ++i)
      marks.push_back({.y = a.yBottom - static_cast<int>(std::nearbyint(i * a.rowHeight)), .tick = 5});
    DrawVerticalAxis(canvas, a.x0, a.yBottom, a.yTop, marks, AxisTicks::ToAxis);

    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontColour(clNavy);
    const std::string first = DottedDateTimeText(band.axisStart + 1).substr(1, 10);
    const std::string last = DottedDateTimeText(band.axisEnd - 1).substr(1, 10);
    canvas.TextOut(a.x0 + static_cast<int>(a.dayWidth), a.y0 + 4, first);
    canvas.TextOut(a.x0 + static_cast<int>(4 * a.dayWidth), a.y0 + 4, last);
    canvas.SetBrushStyle(BrushStyle::Solid);

    // Twilight or night, then night.
    const TColor shade[2] = {clBlue, clBlack};
    for (int pass = 0; pass < 2; ++pass) {
      canvas.SetPenColour(shade[pass]);
      canvas.SetBrushColour(shade[pass]);
      for (const DarknessSpan& d : band.dark[static_cast<std::size_t>(pass)]) {
        const int xs = a.X(d.start, band.axisStart), xe = a.X(d.end, band.axisStart);
        if (xs != xe && xe < a.xEnd - 2) canvas.Rectangle(xs, a.yTop + 2, xe, a.yBottom - 2);
      }
    }

    for (int k = 0; k < band.pointCount && point < state.points.size(); ++k, ++point) {
      const VisibilityPoint& p = state.points[point];
      const TColor c = SitesBandColour(p.satellite, p.illumination == 0);
      canvas.SetPenColour(c);
      canvas.SetBrushColour(c);
      const int r = p.elevation > 30 ? 2 : 1;
      const int x = a.X(p.moment, band.axisStart), y = a.Y(p.elevation);
      canvas.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    }
  }
}

}  // namespace zen
