// Layout of the ephemeris diagrams: the days, rows and pixel scales of the pass diagram and the positions of a
// moment, an elevation and a time of day on it. No drawing here, so that the layout is shared and tested alone.
#pragma once

#include <string>

namespace zen {

struct DiagramLayout {
  long double firstDay = 0;  // d0 = start - 1, UTC JD
  long double lastDay = 0;   // d1 = finish + 1
  int days = 1;              // n = round(d1 - d0), at least 1
  bool shortDiagram = true;  // n <= 8: passes against elevation; else against the time of day
  int rows = 9;              // 9 short, 12 long, 18 for the event diagram
  int dayWidth = 0;          // (width - 35) / n, pixels (10 fewer for the event diagram)
  int left = 25, right = 0;  // right = width - 10; left 35 on the event diagram
  int labelStep = 1;         // n / 13 + 1 days between day labels
  int top = 10;
  int rowHeight = 0;         // (height - 60) / rows
  int bottom = 0;            // top + rowHeight * rows
  long double longitude = 0; // the site's east longitude, degrees (the hour axis)
};

// MakeDiagramLayout: the layout of a picture box of width x height pixels for the interval [start, finish].
//   eventDiagram  the event diagram (18 rows) instead of the pass diagram
DiagramLayout MakeDiagramLayout(int width, int height, long double start, long double finish, long double longitude,
                                bool eventDiagram = false);

// DiagramX: left + round(dayWidth * (t - d0)).
int DiagramX(const DiagramLayout& layout, long double t);
// DiagramElevationY: bottom - round(e * rowHeight * 0.1), elevation e in degrees.
int DiagramElevationY(const DiagramLayout& layout, long double elevation);
// DiagramHourY: the row of the time of day of t, local mean noon at the bottom and midnight in the middle:
// a = frac((longitude / 15 + 12) / 24 + (t - 2400000.5)) * 24, y = bottom - trunc(a / 2) * h - round(frac(a / 2) * h).
int DiagramHourY(const DiagramLayout& layout, long double t);
// DiagramHourLabel: the UTC hour written at row i = 0..12 of the hour axis: 2 i - 12 - trunc(longitude / 15),
// raised by 24 while it is 0 or less.
int DiagramHourLabel(const DiagramLayout& layout, int i);
// FirstLocalNoon: the first local mean noon (12 h - longitude / 15 h UTC) at or after d0.
long double FirstLocalNoon(const DiagramLayout& layout);
// PassMarkRadius: 3 pixels above 30 degrees, 2 above 20 up to 30, 1 otherwise.
int PassMarkRadius(long double elevation);

// The month names of the time axis, months 1..12 (Windows-1251).
std::string DiagramMonthName(int month);

}  // namespace zen
