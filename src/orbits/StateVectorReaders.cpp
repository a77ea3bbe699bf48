// The two state-vector formats, IRVS and Relative, and the name table "satstdm.pgm" they take identities from.
#include <cmath>
#include <sstream>
#include <vector>

#include "frames/Nutation.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/ElementsFromState.h"
#include "time/Calendar.h"
#include "time/TimeScales.h"

namespace zen {

/*
 * StateVectorRotationAngle: Greenwich sidereal angle that turns the Earth-fixed frame of the state-vector formats
 * into the true equator and equinox of date: mean sidereal time (IAU 1982) plus the equation of the equinoxes
 * dpsi cos(eps0 + deps) (IAU 1980 nutation), radians.
 */
long double StateVectorRotationAngle(long double utcJD) {
  const NutationAngles n = Nutation(utcJD);
  return GreenwichSiderealTime(utcJD) + n.dpsi * std::cos(n.eps0 + n.deps);
}

/*
 * ElementsFromEarthFixedState: element set of a state vector given in the rotating Earth-fixed frame.
 *
 * position  km, Earth-fixed, true equator of date
 * velocity  km/s relative to the rotating frame
 * epoch     JD UTC
 * record    out: the orbital fields (ElementsFromState); the identity is left as it was
 * The frame is turned by the sidereal angle of the epoch and the rotation of the frame (7.292115e-5 rad/s) is
 * added to the velocity.
 */
bool ElementsFromEarthFixedState(const Vec3& position, const Vec3& velocity, long double epoch,
                                 TElementSet& record) {
  const long double theta = StateVectorRotationAngle(epoch);
  const long double ct = std::cos(theta), st = std::sin(theta);
  const Vec3 p{position.x * ct - position.y * st, position.x * st + position.y * ct, position.z};
  const Vec3 v{velocity.x * ct - velocity.y * st - kEarthRotationRate * p.y,
               velocity.x * st + velocity.y * ct + kEarthRotationRate * p.x, velocity.z};
  TElementSet candidate = record;
  if (!ElementsFromState(p, v, epoch, candidate) || !IsUsableElementSet(candidate)) return false;
  record = candidate;
  return true;
}

/*
 * LookUpNameTable: identity of an object number from the name table.
 *
 * The first line is a heading; each other line is an object number followed by a text whose columns (counted from
 * the first character after the number) 3-7 hold the catalogue number, 11-16 the designator, 19-34 the name and
 * 49-53 the magnitude. Lines whose number does not read are passed over.
 */
bool LookUpNameTable(const std::string& tablePath, std::int32_t objectNumber, TElementSet& record) {
  ElementTextFile table(tablePath);
  if (!table.IsOpen()) return false;
  std::string line;
  table.Next(line);
  while (table.Next(line)) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t end = i;
    if (end < line.size() && (line[end] == '+' || line[end] == '-')) ++end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    const auto number = ReadIntegerField(std::string_view(line).substr(i, end - i));
    if (!number || *number != objectNumber) continue;
    const std::string rest = line.substr(end);
    record.CatalogueNumber = ParseCatalogueNumber(Columns(rest, 3, 7));
    record.DesignatorCode = ParseDesignator(Columns(rest, 11, 16));
    record.Name = Columns(rest, 19, 34);
    const auto magnitude = ReadRealField(Columns(rest, 49, 53));
    if (magnitude && std::fabs(*magnitude) < 1e6L) record.Magnitude = static_cast<float>(*magnitude);
    return true;
  }
  return !table.Failed();
}

namespace {

std::string NameTablePath(const ElementListState& state) {
  if (state.startFolder.empty()) return kNameTableFile;
  std::string path = state.startFolder;
  if (path.back() != '/') path.push_back('/');
  return path + kNameTableFile;
}

bool OnlyIrvsCharacters(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '+' && c != '-' && c != '.' && (c < '0' || c > '9')) return false;
  return true;
}

struct IrvsPosition {
  long double epoch;
  Vec3 position;  // m
};
struct IrvsVelocity {
  std::int32_t object;
  Vec3 velocity;  // m/s
};

std::optional<Vec3> IrvsVector(const std::string& line) {
  const auto x = ReadRealField(Columns(line, 23, 40));
  const auto y = ReadRealField(Columns(line, 41, 58));
  const auto z = ReadRealField(Columns(line, 59, 76));
  if (!x || !y || !z) return std::nullopt;
  return Vec3{*x, *y, *z};
}

long double MomentOf(std::int32_t day, std::int32_t month, std::int32_t year, std::int32_t hours,
                     std::int32_t minutes, long double seconds) {
  return CalendarToJD(day, month, year) + ((minutes + seconds / 60) / 60 + hours) / 24;
}

std::optional<IrvsPosition> IrvsType1(const std::string& line) {
  if (line.size() < 76 || !OnlyIrvsCharacters(line)) return std::nullopt;
  const auto year = ReadIntegerField(Columns(line, 1, 5));
  const auto month = ReadIntegerField(Columns(line, 6, 8));
  const auto day = ReadIntegerField(Columns(line, 9, 11));
  const auto hours = ReadIntegerField(Columns(line, 12, 14));
  const auto minutes = ReadIntegerField(Columns(line, 15, 17));
  const auto seconds = ReadRealField(Columns(line, 18, 22));
  const auto position = IrvsVector(line);
  if (!year || !month || !day || !hours || !minutes || !seconds || !position) return std::nullopt;
  return IrvsPosition{MomentOf(*day, *month, *year, *hours, *minutes, *seconds), *position};
}

std::optional<IrvsVelocity> IrvsType2(const std::string& line) {
  if (line.size() < 76 || !OnlyIrvsCharacters(line)) return std::nullopt;
  const auto object = ReadIntegerField(Columns(line, 1, 5));
  const auto second = ReadIntegerField(Columns(line, 6, 11));
  const auto third = ReadIntegerField(Columns(line, 12, 17));
  const auto velocity = IrvsVector(line);
  if (!object || !second || !third || !velocity) return std::nullopt;
  return IrvsVelocity{*object, *velocity};
}

}  // namespace

bool HasIrvsLinePair(const std::string& path) {
  ElementTextFile file(path);
  std::string line;
  bool previousType1 = false;
  while (file.Next(line)) {
    if (previousType1 && IrvsType2(line)) return true;
    previousType1 = IrvsType1(line).has_value();
  }
  return false;
}

/*
 * ReadIrvsFile: element list from an IRVS state-vector file.
 *
 * A type 1 line (epoch, Earth-fixed position in m) directly followed by a type 2 line (object number, velocity in
 * m/s) makes one state vector; the identity comes from the name table by the object number. The list becomes the
 * one record of the last pair that gives a usable set; without one the list stays as it was.
 */
void ReadIrvsFile(ElementListState& state, const std::string& path) {
  ElementTextFile file(path);
  if (!file.IsOpen()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  const std::string tablePath = NameTablePath(state);
  std::optional<IrvsPosition> previous;
  std::string line;
  bool found = false;
  TElementSet result;
  while (file.Next(line)) {
    const auto velocity = previous ? IrvsType2(line) : std::nullopt;
    if (!velocity) {
      previous = IrvsType1(line);
      continue;
    }
    TElementSet record;
    ResetElementSet(record);
    if (!LookUpNameTable(tablePath, velocity->object, record)) {
      state.message = InputOutputErrorMessage(tablePath);
      return;
    }
    if (ElementsFromEarthFixedState(previous->position * 0.001L, velocity->velocity * 0.001L, previous->epoch,
                                    record)) {
      result = record;
      found = true;
    }
    previous.reset();
  }
  if (file.Failed()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  if (!found) {
    state.message = NoElementsMessage(path);
    return;
  }
  state.WorkElementSet = result;
  ReplaceElementList(state, {result});
}

namespace {

// Free-format numbers, taken line by line as a group of values each: a group may run on over line ends, and the
// rest of the line that ends a group is passed over.
class FreeFormatReader {
 public:
  explicit FreeFormatReader(ElementTextFile& file) : file_(file) {}

  // The next count blank-separated words, then the rest of the line is dropped; false at the end of the file.
  bool Group(std::size_t count, std::vector<std::string>& words) {
    words.clear();
    while (words.size() < count) {
      if (pos_ >= line_.size()) {
        if (!file_.Next(line_)) return false;
        pos_ = 0;
        continue;
      }
      while (pos_ < line_.size() && static_cast<unsigned char>(line_[pos_]) <= ' ') ++pos_;
      const std::size_t start = pos_;
      while (pos_ < line_.size() && static_cast<unsigned char>(line_[pos_]) > ' ') ++pos_;
      if (pos_ > start) words.push_back(line_.substr(start, pos_ - start));
    }
    line_.clear();
    pos_ = 0;
    return true;
  }

 private:
  ElementTextFile& file_;
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace

/*
 * ReadRelativeFile: element list from a Relative state-vector file.
 *
 * Line 1 a heading, line 2 the name, then day month year; hours minutes seconds; X, Y, Z (km) and VX, VY, VZ
 * (km/s) one per line, Earth-fixed. A file that ends early or holds a value that does not read gives the
 * input/output error message and leaves the list as it was; a vector that gives no usable set leaves it too.
 */
void ReadRelativeFile(ElementListState& state, const std::string& path) {
  ElementTextFile file(path);
  if (!file.IsOpen()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  // Blank lines before the heading and the name (an editor's) are passed over; after them the values are free
  // format, where blank lines never counted.
  auto nextFilled = [&file](std::string& line) {
    while (file.Next(line))
      if (line.find_first_not_of(' ') != std::string::npos) return true;
    return false;
  };
  std::string heading, nameLine;
  const bool haveHeader = nextFilled(heading) && nextFilled(nameLine);
  FreeFormatReader reader(file);
  std::vector<std::string> date, time, values[6];
  bool complete = haveHeader && reader.Group(3, date) && reader.Group(3, time);
  for (auto& value : values) complete = complete && reader.Group(1, value);
  if (!complete || file.Failed()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  const auto day = ReadIntegerField(date[0]), month = ReadIntegerField(date[1]), year = ReadIntegerField(date[2]);
  const auto hours = ReadIntegerField(time[0]), minutes = ReadIntegerField(time[1]);
  const auto seconds = ReadRealField(time[2]);
  std::optional<long double> v[6];
  bool allRead = day && month && year && hours && minutes && seconds;
  for (int i = 0; i < 6; ++i) {
    v[i] = ReadRealField(values[i][0]);
    allRead = allRead && v[i].has_value();
  }
  if (!allRead) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  TElementSet record;
  ResetElementSet(record);
  record.Name = nameLine.substr(0, kSatelliteNameLength);
  const long double epoch = MomentOf(*day, *month, *year, *hours, *minutes, *seconds);
  if (!ElementsFromEarthFixedState({*v[0], *v[1], *v[2]}, {*v[3], *v[4], *v[5]}, epoch, record)) {
    state.message = NoElementsMessage(path);
    return;
  }
  state.WorkElementSet = record;
  ReplaceElementList(state, {record});
}

}  // namespace zen
