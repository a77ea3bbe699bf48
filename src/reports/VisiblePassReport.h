// The text of a night's visible passes: one fixed-width line per pass under a heading, for the results window
// and the CLI's text output.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ephemeris/VisiblePasses.h"
#include "reports/EphemerisHeader.h"

namespace zen {

// One pass: catalogue number (6), name (16), then for the start, culmination and end the UTC time of day
// "hh mm ss.sss", azimuth F5.1 and elevation F4.1 (zero-filled), then the range at the culmination (km, 7),
// the magnitude (F5.1, blanks when unknown) and "  тень" when it ends in the shadow. Windows-1251.
std::string VisiblePassLine(const VisiblePass& pass);

struct VisiblePassReport {
  TextLines lines;
  std::size_t firstPassLine = 0;  // index of the line of passes[0]; pass k is on firstPassLine + k
};

// VisiblePassText: the site's two lines, the interval ("  YYYY MM DD  hh mm ss.sss  -  ...  UTC"), the column
// heading, then a line per pass; without passes a line "  " and the result's message, or "  нет видимости".
VisiblePassReport VisiblePassText(const VisiblePassRequest& request, const VisiblePassResult& result);

// The orders of the list: 's' by start (as computed), 'm' brightest first (a pass without a magnitude last),
// 'e' highest culmination first; ties keep the start order.
void SortVisiblePasses(std::vector<VisiblePass>& passes, char order);

}  // namespace zen
