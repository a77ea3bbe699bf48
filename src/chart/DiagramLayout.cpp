#include "chart/DiagramLayout.h"

#include <array>
#include <cmath>

#include "ephemeris/EphemerisRequest.h"
#include "text/Cp1251.h"

namespace zen {
namespace {
constexpr int kEventLabelRoom = 10;
}  // namespace

DiagramLayout MakeDiagramLayout(int width, int height, long double start, long double finish, long double longitude,
                                bool eventDiagram) {
  DiagramLayout l;
  l.firstDay = start - 1;
  l.lastDay = finish + 1;
  const long double n = RoundHalfEven(l.lastDay - l.firstDay);
  // A degenerate interval still gets one day, and a very long one no more columns than pixels.
  l.days = !(n >= 1) ? 1 : (n > 1000000 ? 1000000 : static_cast<int>(n));
  l.shortDiagram = l.days <= 8;
  l.rows = eventDiagram ? 18 : (l.shortDiagram ? 9 : 12);
  // The event diagram's labels run to "-90°": its axis stands 10 pixels further in.
  if (eventDiagram) l.left += kEventLabelRoom;
  l.dayWidth = (width - 35 - (eventDiagram ? kEventLabelRoom : 0)) / l.days;
  if (l.dayWidth < 0) l.dayWidth = 0;
  l.right = width - 10;
  l.labelStep = l.days / 13 + 1;
  l.rowHeight = (height - 60) / l.rows;
  if (l.rowHeight < 0) l.rowHeight = 0;
  l.bottom = l.top + l.rowHeight * l.rows;
  l.longitude = longitude;
  return l;
}

int DiagramX(const DiagramLayout& l, long double t) {
  return l.left + static_cast<int>(RoundHalfEven(l.dayWidth * (t - l.firstDay)));
}

int DiagramElevationY(const DiagramLayout& l, long double elevation) {
  return l.bottom - static_cast<int>(RoundHalfEven(elevation * l.rowHeight * 0.1L));
}

int DiagramHourY(const DiagramLayout& l, long double t) {
  const long double u = (l.longitude / 15 + 12) / 24 + (t - 2400000.5L);
  long double a = (u - std::floor(u)) * 24;
  while (a > 24) a -= 24;
  const long double half = a / 2;
  const long double whole = std::trunc(half);
  return l.bottom - static_cast<int>(whole) * l.rowHeight -
         static_cast<int>(RoundHalfEven((half - whole) * l.rowHeight));
}

int DiagramHourLabel(const DiagramLayout& l, int i) {
  int h = 2 * i - 12 - static_cast<int>(std::trunc(l.longitude / 15));
  while (h <= 0) h += 24;
  return h;
}

long double FirstLocalNoon(const DiagramLayout& l) {
  long double noon = std::floor(l.firstDay - 0.5L) + 0.5L + (12 - l.longitude / 15) / 24;
  while (noon < l.firstDay) noon += 1;
  while (noon - 1 >= l.firstDay) noon -= 1;
  return noon;
}

int PassMarkRadius(long double elevation) {
  if (elevation > 30) return 3;
  if (elevation > 20) return 2;
  return 1;
}

std::string DiagramMonthName(int month) {
  static const std::array<std::string_view, 12> names = {
      "январь"_cp, "февраль"_cp, "март"_cp,     "апрель"_cp,  "май"_cp,    "июнь"_cp,
      "июль"_cp,   "август"_cp,  "сентябрь"_cp, "октябрь"_cp, "ноябрь"_cp, "декабрь"_cp};
  if (month < 1 || month > 12) return {};
  return std::string(names[month - 1]);
}

}  // namespace zen
