#include <cmath>

#include "chart/DiagramAxes.h"
#include "chart/PassDiagram.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {

bool DarkInterval(const std::function<bool(long double)>& dark, long double noon, long double& begin,
                  long double& end) {
  if (dark(noon)) {
    begin = noon + 0.001L;
    end = noon + 1 - 0.001L;
    return true;
  }
  bool found = false;
  bool previous = false;
  for (int k = 1; k <= 240; ++k) {
    const long double t = noon + k / 240.0L;
    const bool d = dark(t);
    if (d && !previous && !found) {
      begin = t;
      end = noon + 1;
      found = true;
    } else if (!d && previous && found) {
      end = t;
      break;
    }
    previous = d;
  }
  return found;
}

void TGraS::DrawFrame(Canvas& c) {
  c.SetPenMode(PenMode::Copy);
  c.SetBrushStyle(BrushStyle::Solid);
  c.SetPenColour(clYellow);
  c.SetBrushColour(kDiagramBackground);
  c.Rectangle(0, 0, c.Width(), c.Height());
  c.SetPenColour(clGray);
  c.SetBrushColour(kDiagramPlotArea);
  c.Rectangle(layout_.left - 1, layout_.top - 1, layout_.right + 1, layout_.bottom + 1);
}

void TGraS::DrawCaption(Canvas& c, const std::string& text) {
  c.SetPenMode(PenMode::Copy);
  c.SetBrushStyle(BrushStyle::Solid);
  c.SetBrushColour(kDiagramBackground);
  c.SetFontColour(clBlack);
  c.TextOut(layout_.left + 3, layout_.top + 2, text);
}

std::string DiagramSpanText(long double start, long double finish) {
  auto date = [](long double jd) {
    const CalendarDate d = JDToCalendar(jd);
    return IntToZeroStr(d.day, 2) + "." + IntToZeroStr(d.month, 2) + "." + IntToZeroStr(d.year, 4);
  };
  return date(start) + " - " + date(finish);
}

void TGraS::DrawTimeAxis(Canvas& c) {
  const DiagramLayout& l = layout_;
  c.SetPenColour(clBlack);
  c.Line(l.left, l.bottom, l.right, l.bottom);
  c.SetBrushStyle(BrushStyle::Clear);
  const int advance = l.dayWidth * l.labelStep;
  if (advance <= 0) return;
  long double t = RoundHalfEven(l.firstDay);
  int lastMonth = 0, lastYear = 0;
  for (int x = l.left; x < l.right; x += advance, t += l.labelStep) {
    // The calendar date of the day that begins at this axis moment (the axis moments are whole JDs, 12 h UT).
    const CalendarDate d = JDToCalendar(t);
    const int tick = (d.day == 1 || d.day % 5 == 0) ? 8 : 5;
    c.Line(x, l.bottom, x, l.bottom + tick);
    c.TextOut(x - 6, l.bottom + 10, IntToZeroStr(d.day, 2));
    if (d.month != lastMonth) c.TextOut(x - 10, l.bottom + 22, DiagramMonthName(d.month));
    if (d.year != lastYear) c.TextOut(x - 6, l.bottom + 34, IntToZeroStr(d.year, 4));
    lastMonth = d.month;
    lastYear = d.year;
  }
}

void TGraS::DrawElevationAxis(Canvas& c) {
  const DiagramLayout& l = layout_;
  std::vector<AxisMark> marks;
  for (int i = 0; i <= 9; ++i)
    marks.push_back({l.bottom - i * l.rowHeight, 5, IntToZeroStr(i * 10, 2) + std::string("°"_cp), l.left - 22});
  DrawVerticalAxis(c, l.left, l.top, l.bottom, marks);
}

void TGraS::DrawHourAxis(Canvas& c) {
  const DiagramLayout& l = layout_;
  std::vector<AxisMark> marks;
  for (int i = 0; i <= 12; ++i) {
    const int h = DiagramHourLabel(l, i);
    marks.push_back({l.bottom - i * l.rowHeight, h % 6 == 0 ? 8 : 5, IntToZeroStr(h, 2), l.left - 22});
  }
  DrawVerticalAxis(c, l.left, l.top, l.bottom, marks);
}

void TGraS::DrawDarkness(Canvas& c, const PassLook& look) {
  const DiagramLayout& l = layout_;
  c.SetBrushStyle(BrushStyle::Solid);
  for (darknessPass_ = 0; darknessPass_ <= 1; ++darknessPass_) {
    const TColor colour = darknessPass_ == 0 ? kTwilightShade : kNightShade;
    c.SetPenColour(colour);
    c.SetBrushColour(colour);
    const int pass = darknessPass_;
    const auto dark = [&look, pass](long double t) {
      ObserverFrames(look.frames, look.site, t, kJ2000, 'S');
      const char state = LookSkyState(look, t);
      return pass == 0 ? state != 'D' : state == 'N';
    };
    int column = l.left - l.dayWidth / 2;
    bool havePrevious = false;
    CanvasPoint prevBegin, prevEnd;
    for (long double noon = FirstLocalNoon(l); noon < l.lastDay; noon += 1) {
      column += l.dayWidth;
      long double begin = 0, end = 0;
      if (!DarkInterval(dark, noon, begin, end)) {
        havePrevious = false;
        continue;
      }
      if (l.shortDiagram) {
        const int x1 = DiagramX(l, begin), x2 = DiagramX(l, end);
        if (x1 != x2 && x2 < l.right - 2) c.Rectangle(x1, l.bottom - 2, x2, l.top + 2);
      } else {
        const CanvasPoint b{column, DiagramHourY(l, begin)}, e{column, DiagramHourY(l, end)};
        if (havePrevious) c.Polygon({prevBegin, prevEnd, e, b});
        prevBegin = b;
        prevEnd = e;
        havePrevious = true;
      }
    }
  }
}

void TGraS::DrawPasses(Canvas& c, const std::vector<PassPoint>& culminations, const EphemerisRequest& request) {
  const DiagramLayout& l = layout_;
  c.SetBrushStyle(BrushStyle::Solid);
  for (const PassPoint& p : culminations) {
    const long double t = p.moment;
    if (!(p.place.elevation > request.limit)) continue;
    const TColor colour = p.illumination == kLit ? kLitPass : kShadowPass;
    c.SetPenColour(colour);
    c.SetBrushColour(colour);
    const int x = DiagramX(l, t);
    const int y = l.shortDiagram ? DiagramElevationY(l, p.place.elevation) : DiagramHourY(l, t);
    const int radius = PassMarkRadius(p.place.elevation);
    c.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
  }
}

/*
 * DrawPassDiagram: the picture of the results window in mode 'P'.
 */
void TGraS::DrawPassDiagram(Canvas& canvas, const PassLook& look, const EphemerisRequest& request,
                            const SitePasses& passes) {
  layout_ = MakeDiagramLayout(canvas.Width(), canvas.Height(), request.start, request.finish, look.site.Longitude);
  CanvasFont font;
  font.name = "Small Fonts";
  font.size = 7;
  canvas.SetFont(font);
  DrawFrame(canvas);
  DrawTimeAxis(canvas);
  if (layout_.shortDiagram)
    DrawElevationAxis(canvas);
  else
    DrawHourAxis(canvas);
  DrawDarkness(canvas, look);
  DrawPasses(canvas, CulminationPoints(look, passes), request);
  // A saved picture says what it shows (the names without the blanks that pad them).
  auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  DrawCaption(canvas, ' ' + trimmed(request.site.Name) + "   " + trimmed(request.satellite.Name) + "   " +
                          DiagramSpanText(request.start, request.finish) + " ");
}

}  // namespace zen
