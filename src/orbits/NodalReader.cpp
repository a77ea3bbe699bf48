// Nodal element files: name, date and time of an ascending node, nodal period and its change, inclination, node,
// e cos w and e sin w, one value a line.
#include <cmath>
#include <vector>

#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/TwoBody.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// One group as read; valid when every value read.
struct NodalGroup {
  bool valid = true;
  std::string name;
  std::int32_t day = 0, month = 0, year = 0, hours = 0, minutes = 0;
  long double seconds = 0, period = 0, periodChange = 0, inclination = 0, node = 0, eCosW = 0, eSinW = 0;
};

// Next significant line: trimmed length above 3; its value is its first 20 characters, trimmed.
bool NextValue(ElementTextFile& file, std::string& value) {
  std::string line;
  while (file.Next(line)) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.size() <= 3) continue;
    value = std::string(TrimBlanks(trimmed.substr(0, 20)));
    return true;
  }
  return false;
}

std::optional<long double> RealWithoutBlanks(std::string text) {
  DeleteBlanks(text);
  return ReadRealField(text);
}

// Two blank-separated integers and the rest without blanks.
bool SplitTwoAndRest(const std::string& value, std::int32_t& first, std::int32_t& second, std::string& rest) {
  std::size_t pos = 0;
  std::string words[2];
  for (auto& word : words) {
    while (pos < value.size() && value[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < value.size() && value[pos] != ' ') ++pos;
    word = value.substr(start, pos - start);
  }
  const auto a = ReadIntegerField(words[0]), b = ReadIntegerField(words[1]);
  if (!a || !b) return false;
  first = *a;
  second = *b;
  rest = value.substr(pos);
  DeleteBlanks(rest);
  return true;
}

// The next group of nine values (eight when the period change is left out); false when the file ends first.
bool ReadGroup(ElementTextFile& file, NodalGroup& g) {
  std::string v[9];
  for (int i = 0; i < 5; ++i)
    if (!NextValue(file, v[i])) return false;
  g = NodalGroup{};
  g.name = v[0].substr(0, kSatelliteNameLength);
  std::string rest;
  if (SplitTwoAndRest(v[1], g.day, g.month, rest)) {
    const auto year = ReadIntegerField(rest);
    if (year) {
      g.year = *year < 85 ? 2000 + *year : *year < 100 ? 1900 + *year : *year;
    } else {
      g.valid = false;
    }
  } else {
    g.valid = false;
  }
  if (SplitTwoAndRest(v[2], g.hours, g.minutes, rest)) {
    const auto seconds = ReadRealField(rest);
    if (seconds)
      g.seconds = *seconds;
    else
      g.valid = false;
  } else {
    g.valid = false;
  }
  const auto period = RealWithoutBlanks(v[3]);
  const auto fifth = RealWithoutBlanks(v[4]);
  int next = 5;
  if (fifth && *fifth > 0.001L) {
    g.periodChange = 0;
    v[5] = v[4];
    next = 6;
  } else if (fifth) {
    g.periodChange = *fifth;
  } else {
    g.valid = false;
  }
  for (int i = next; i < 9; ++i)
    if (!NextValue(file, v[i])) return false;
  const auto inclination = RealWithoutBlanks(v[5]);
  const auto node = RealWithoutBlanks(v[6]);
  const auto eCosW = RealWithoutBlanks(v[7]);
  const auto eSinW = RealWithoutBlanks(v[8]);
  if (!period || !inclination || !node || !eCosW || !eSinW) {
    g.valid = false;
    return true;
  }
  g.period = *period;
  g.inclination = *inclination;
  g.node = *node;
  g.eCosW = *eCosW;
  g.eSinW = *eSinW;
  return true;
}

// The element set of a group: the satellite is at its ascending node at the epoch.
void GroupToElements(const NodalGroup& g, TElementSet& r) {
  r.Name = g.name;
  r.Epoch = CalendarToJD(g.day, g.month, g.year) + ((g.minutes + g.seconds / 60) / 60 + g.hours) / 24;
  r.Inclination = g.inclination;
  r.Node = g.node;
  const long double e = std::sqrt(g.eCosW * g.eCosW + g.eSinW * g.eSinW);
  r.Eccentricity = e;
  // A circular orbit has no perigee: it is put at the node.
  r.ArgPerigee = e > 0 ? QuadrantAngleDeg(g.eCosW / e, g.eSinW / e) : 0;
  r.MeanAnomaly = MeanFromTrueAnomaly(-r.ArgPerigee, e);
  const long double nodal = 1440 / g.period;
  const long double n = nodal * kTwoPi / 86400;
  const long double a = std::cbrt(398600.448L / (n * n));
  const long double ratio = 6378.14L / a;
  const long double cosI = std::cos(g.inclination * kDegToRad);
  r.MeanMotion = nodal - ratio * ratio * (5 * cosI * cosI - 1) / (1 - e * e) * nodal * 0.0008115L;
  r.MeanMotionRate = -r.MeanMotion * r.MeanMotion * g.periodChange / g.period;
  if (r.MeanMotionRate == 0) r.MeanMotionRate = 0;  // no negative zero from a period change of 0
}

}  // namespace

bool NodalGroupReads(const std::string& path) {
  ElementTextFile file(path);
  NodalGroup group;
  return file.IsOpen() && ReadGroup(file, group) && group.valid;
}

/*
 * ReadNodalFile: element list from a nodal element file.
 *
 * Each group gives the moment of an ascending node, the nodal period P (min) and its change per revolution dP
 * (optional: a fifth value above 0.001 is the inclination), inclination and node (deg), e cos w and e sin w. The
 * mean motion is the nodal one corrected for the J2 drift of the perigee, 0.0008115 (R/a)^2 (5 cos^2 i - 1) / (1 -
 * e^2) of it, and the mean-motion rate -N^2 dP / P. Groups with a value that does not read, or for which the orbit
 * theory is undefined, are passed over.
 */
void ReadNodalFile(ElementListState& state, const std::string& path) {
  ElementTextFile file(path);
  if (!file.IsOpen()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  TElementSet& work = state.WorkElementSet;
  ResetElementSet(work);
  std::vector<TElementSet> records;
  NodalGroup group;
  while (ReadGroup(file, group)) {
    if (!group.valid || !std::isfinite(group.period) || group.period == 0) continue;
    TElementSet candidate = work;
    GroupToElements(group, candidate);
    if (!IsUsableElementSet(candidate)) continue;
    work = candidate;
    records.push_back(work);
  }
  if (file.Failed()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  if (records.empty()) {
    state.message = NoElementsMessage(path, kNoRecordReads);
    return;
  }
  ReplaceElementList(state, std::move(records));
}

}  // namespace zen
