/*
 * Turns a chart object into the text lines of its box and works out where that box stands.
 * ObjectBoxLines is the general way in: it picks the builder by the object's kind, and a star or
 * satellite that cannot be found gives an empty list. PlaceObjectBox sees only the line count and
 * the longest length, so the lines have to be built first.
 */
#include "reports/ObjectBoxLines.h"

#include <algorithm>

#include "frames/Vector.h"
#include "orbits/ElementAge.h"
#include "solarsystem/BodyTable.h"
#include "stars/StarNames.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

namespace {

std::string S(std::string_view cp) { return std::string(cp); }

std::string RightAligned(long long value, std::size_t width) {
  std::string text = std::to_string(value);
  // A number already as wide as the field stays whole; the test also keeps the unsigned
  // subtraction from wrapping.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// A number written with RealToText and its blanks removed.
std::string Compact(long double value, int width, int decimals) {
  std::string text = RealToText(value, width, decimals);
  DeleteBlanks(text);
  return text;
}

std::string PhaseText(float phase, std::uint8_t state) {
  std::string text = Compact(phase, 7, 3);
  if (state == 1) text += S("  полутень"_cp);
  if (state == 2) text += S("  тень Земли"_cp);
  return text;
}

}  // namespace

std::vector<std::string> StarBoxLines(const StarRecord& star) {
  std::vector<std::string> lines;
  if (star.TycNumber > 0) {
    lines.push_back("     TYC2");
    lines.push_back(RightAligned(star.TycNumber, 9));
  }
  if (star.TrcNumber > 0) {
    lines.push_back("     TRC1");
    lines.push_back(RightAligned(star.TrcNumber, 9));
  }
  if (star.HipNumber > 0) {
    lines.push_back(S(" Гипаркос"_cp));
    lines.push_back(RightAligned(star.HipNumber, 9));
  }
  if (star.Fk5Number != 0) lines.push_back(S(" ФК5 "_cp) + RightAligned(star.Fk5Number, 4));
  // Degrees go to radians first; 101.3 degrees is 6.7533 hours and prints as 06h45m, without its
  // seconds.
  const SplitAngle ra = SplitAngleHMS(star.RaDeg * kDegToRad);
  lines.push_back(std::string("  ") + ra.sign + IntToZeroStr(ra.whole, 2) + "h" + IntToZeroStr(ra.minutes, 2) + "m");
  const SplitAngle dec = SplitAngleDMS(star.DecDeg * kDegToRad);
  lines.push_back(std::string("  ") + dec.sign + IntToZeroStr(dec.whole, 2) + S("°"_cp) +
                  IntToZeroStr(dec.minutes, 2) + "'");
  if (star.TycNumber > 0 || star.TrcNumber > 0 || star.HipNumber > 0)
    lines.push_back(" B " + RealToZeroStr(star.MagB, 6, 3));
  lines.push_back(" V " + RealToZeroStr(star.MagV, 6, 3));
  if (star.Fk5Number != 0) {
    const std::string_view name = StarNameByFk5(star.Fk5Number);
    if (!name.empty()) lines.push_back(S(name));
  }
  return lines;
}

std::vector<std::string> BodyBoxLines(const ChartObject& body) {
  std::vector<std::string> lines;
  lines.push_back(" " + body.name);
  // A distance of 384400 km stays in kilometres, while 299195741 km, about twice the astronomical
  // unit, prints close to 2.00000 AU.
  if (body.distance >= 1000000)
    lines.push_back(S(" расстояние "_cp) + Compact(body.distance / kAstronomicalUnitKm, 12, 5) + " AU");
  else
    lines.push_back(S(" расстояние "_cp) + Compact(body.distance, 12, 3) + S(" км"_cp));
  if (body.number != kBodySun) lines.push_back(S(" фаза "_cp) + PhaseText(body.phase, body.state));
  if (body.number < 10) lines.push_back(S(" звёздная величина "_cp) + RealToZeroStr(body.magnitude, 6, 3) + "m");
  return lines;
}

std::vector<std::string> SatelliteBoxLines(const ChartObject& satellite, const TElementSet& set,
                                           long double moment) {
  std::vector<std::string> lines;
  lines.push_back(" " + satellite.name);
  lines.push_back(S(" расстояние "_cp) + Compact(satellite.distance, 12, 3) + S(" км"_cp));
  lines.push_back(S(" фаза "_cp) + PhaseText(satellite.phase, satellite.state));
  // A magnitude from an estimated standard magnitude (the radar cross-section) is marked as the lists mark it.
  if (satellite.magnitude < 25)
    lines.push_back(S(" звёздная величина "_cp) + (set.MagnitudeEstimated ? "~" : "") +
                    Compact(satellite.magnitude, 7, 3) + "m");
  lines.push_back(" n " + Compact(set.MeanMotion, 12, 6) + S(" об./сутки"_cp));
  lines.push_back(" e " + Compact(set.Eccentricity, 12, 6));
  lines.push_back(" i " + Compact(set.Inclination, 12, 4) + S(" градусы"_cp));
  // Only the second theory is named: the program's own is what the box always meant.
  if (PropagatedBySgp4(set)) {
    std::string line(1, ' ');
    line += SatelliteTheoryCaption(set.Theory);
    lines.push_back(std::move(line));
  }
  // Zero stands for no moment and is tested first, or the age would be counted from Julian date 0.
  if (moment != 0 && ElementSetAged(set, moment)) lines.push_back(ElementAgeBoxLine(ElementAgeDays(set, moment)));
  return lines;
}

std::vector<std::string> ObjectBoxLines(const ChartObject& object, CatalogueState& catalogue,
                                        const ElementListState& elements, long double moment) {
  switch (object.kind) {
    case '*':
      // GetStar fills currentStar, so it has to run before the lines are made; when it fails, the
      // star held there before must not be shown.
      if (!GetStar(catalogue, object.number)) return {};
      return StarBoxLines(catalogue.currentStar);
    case 'P':
      return BodyBoxLines(object);
    case 'S':
      // Numbers in the element list start at 1, and ElementAt is reached only inside that range.
      if (object.number < 1 || object.number > elements.ElementCount) return {};
      return SatelliteBoxLines(object, ElementAt(elements, object.number), moment);
    default:
      return {};
  }
}

// With h 16, w 8, five lines and 20 characters the box is 104 high and 168 wide. For a cursor at y
// 550 and an area bottom of 600, top falls from 560 to 490 in fourteen steps, where the lower
// edge, 594, first clears 595.
PixelRect PlaceObjectBox(int lineCount, int longestLine, int x, int y, int h, int w, const PixelRect& chartArea) {
  const int height = h * (lineCount + 1) + h / 2;
  const int width = w * (longestLine + 1);
  int top = y + 10, left = x + 10;
  bool movedUp = false;
  // Bounded: a box taller than the chart stops at the window's top rather than looping on.
  while (top + height > chartArea.bottom - 5 && top > -height) {
    top -= 5;
    movedUp = true;
  }
  // Without a move up the right edge lands on the cursor's x. A box that was moved up may reach
  // the cursor's height, so it goes 10 pixels further left and leaves the cursor uncovered.
  if (left + width > chartArea.right - 5) left -= width + (movedUp ? 20 : 10);
  return {left, left + width, top, top + height};
}

}  // namespace zen
