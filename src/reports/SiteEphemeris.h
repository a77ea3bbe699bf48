// The whole text of a mode 'P' ephemeris as the results window shows it: header, passes or designations, the
// "nothing found" lines and the leading blank line, made from the rows of ComputeSitePasses.
#pragma once

#include <cstdint>
#include <string>

#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/PassPrediction.h"
#include "reports/EphemerisHeader.h"
#include "reports/EphemerisResults.h"

namespace zen {

// The texts of a line's sky state ("  день", "  сумерки", "  ночь") and illumination ("  ", "  полутень",
// "  тень"), Windows-1251.
std::string SkyStateText(char state);
std::string IlluminationText(std::uint8_t illumination);

// The lines of the tables.
std::string PassLine(const PassPoint& point, const std::string& label);
std::string SphericalLine(const PassPoint& point);
std::string RectangularLine(const PassPoint& point);
TextLines PassListHeading();
TextLines SphericalHeading();
TextLines RectangularHeading();

// SitePassLines: the text of the rows after the window's header lines: nothing when the request was refused; the
// pass list (its heading, then for each pass "  ", the line of its number and duration and the lines of its rise,
// culmination and set); or the spherical designation table, followed for a low satellite by the rectangular one.
TextLines SitePassLines(const SitePasses& passes);
// SitePassCount: the passes of a pass list, the lines of a designation table.
int SitePassCount(const SitePasses& passes);
// SitePassMessage: the note of the computation: the refusal; the interval cut at the end of the ephemeris file
// ("интервал сокращён до конца файла эфемерид: " and the finish); the designation moments the set cannot be
// propagated at; empty when there is none.
std::string SitePassMessage(const SitePasses& passes);

// ComputeSiteEphemeris: a new results buffer for the request: ComputeSitePasses (the rows), the header lines of
// mode 'P' (element-set block of the request's satellite, the site's two lines, "  "), SitePassLines, then
// FinishResultLines.
void ComputeSiteEphemeris(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                          unsigned threads = 0);

}  // namespace zen
