// NORAD two-line element files, with or without name lines.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// A line of blanks only (or none): editors leave them between sets, and they name nothing.
bool IsBlankLine(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// Fields of line 1 into the record; false when the year or the day does not read, or the day is not one of a
// year (from 0 h of day 1 to the end of day 366; day 0.x, the last day of the year before, is taken too).
bool ReadLine1(const std::string& line, TElementSet& record) {
  if (!StartsWith(line, "1 ")) return false;
  const auto year2 = ReadNormalisedInteger(Columns(line, 19, 20));
  const auto day = ReadNormalisedReal(Columns(line, 21, 32));
  if (!year2 || !day || !(*day >= 0 && *day < 367)) return false;
  const std::int32_t year = *year2 < 51 ? 2000 + *year2 : 1900 + *year2;
  record.CatalogueNumber = ParseCatalogueNumber(Columns(line, 3, 7));
  record.DesignatorCode = ParseDesignator(Columns(line, 10, 15));
  record.Epoch = CalendarToJD(31, 12, year - 1) + *day;
  record.MeanMotionRate = ReadNormalisedReal(Columns(line, 33, 43)).value_or(0);
  record.MeanMotionSecondRate = ReadAssumedDecimalField(Columns(line, 45, 52)).value_or(0);
  record.Bstar = ReadAssumedDecimalField(Columns(line, 54, 61)).value_or(0);
  record.Sgp4Elements = true;
  return true;
}

// Fields of line 2 into the record; false unless all six read.
bool ReadLine2(const std::string& line, TElementSet& record) {
  const auto inclination = ReadNormalisedReal(Columns(line, 9, 16));
  const auto node = ReadNormalisedReal(Columns(line, 18, 25));
  std::string eccDigits = Columns(line, 27, 33);
  std::optional<long double> eccentricity;
  if (!eccDigits.empty()) {
    std::string text(eccDigits);
    SignedFieldToZeroStr(text);
    eccentricity = ReadRealField("0." + text);
  }
  const auto argPerigee = ReadNormalisedReal(Columns(line, 35, 42));
  const auto meanAnomaly = ReadNormalisedReal(Columns(line, 44, 51));
  const auto meanMotion = ReadNormalisedReal(Columns(line, 53, 63));
  if (!inclination || !node || !eccentricity || !argPerigee || !meanAnomaly || !meanMotion) return false;
  // The program's theory needs an inclination above zero; SGP4 takes the set's own value.
  // Only a value in [0, 0.00025) is raised; a negative one stays, and the bounds refuse it.
  const bool raised = *inclination >= 0 && *inclination < 0.00025L;
  record.Inclination = raised ? 0.00025L : *inclination;
  record.RawInclination = raised ? *inclination : -1;
  record.Node = *node;
  record.Eccentricity = *eccentricity;
  record.ArgPerigee = *argPerigee;
  record.MeanAnomaly = *meanAnomaly;
  record.MeanMotion = *meanMotion;
  return true;
}

// The last field each line gives the set (line 1: BSTAR in columns 54-61, line 2: the mean motion in 53-63): a
// line that ends before it was cut short, and its set is refused rather than read with a wrong value.
constexpr std::size_t kLine1FieldsEnd = 61;
constexpr std::size_t kLine2FieldsEnd = 63;

// The check digit of column 69 against the digits of columns 1-68 (a minus counting 1), modulo 10; a line
// without one is not checked.
bool ChecksumFails(const std::string& line) {
  if (line.size() < 69 || line[68] < '0' || line[68] > '9') return false;
  int sum = 0;
  for (std::size_t k = 0; k < 68; ++k) {
    if (line[k] >= '0' && line[k] <= '9') sum += line[k] - '0';
    if (line[k] == '-') ++sum;
  }
  return sum % 10 != line[68] - '0';
}

// What the file said of its lines: sets refused for a line cut short (with the first one's line number) and
// lines whose check digit does not match (their sets are read).
struct LineFaults {
  std::size_t shortLines = 0, firstShortLine = 0, checksums = 0;
  // True when the line is long enough for its fields; notes it otherwise.
  bool LongEnough(const std::string& line, std::size_t fieldsEnd, std::size_t number) {
    if (ChecksumFails(line)) ++checksums;
    if (line.size() >= fieldsEnd) return true;
    if (shortLines++ == 0) firstShortLine = number;
    return false;
  }
  std::string Message(const std::string& path) const {
    std::string text;
    if (shortLines > 0) {
      text = path + std::string(": строка "_cp) + std::to_string(firstShortLine) +
             std::string(" короче своих полей, набор не читается"_cp);
      if (shortLines > 1) text += std::string("; всего таких строк: "_cp) + std::to_string(shortLines);
    }
    if (checksums > 0) {
      if (!text.empty()) text += "; ";
      text += path + std::string(": контрольная сумма не сходится в строках: "_cp) + std::to_string(checksums);
    }
    return text;
  }
};

// The name of a name line as it is written, not cut to a field: a "0 " before it (the three-line files of some
// catalogues) is dropped, columns 31-35 are left out when they held the magnitude, and blanks after the name are
// dropped beyond its first kSatelliteNameLength characters (which stay exactly as in the file).
std::string FullName(std::string line, bool magnitudeColumns) {
  if (magnitudeColumns && line.size() > 30) line.resize(30);
  if (StartsWith(line, "0 ")) line.erase(0, 2);
  const std::size_t last = line.find_last_not_of(' ');
  const std::size_t end = last == std::string::npos ? 0 : last + 1;
  line.resize(std::max(end, std::min(line.size(), kSatelliteNameLength)));
  return line;
}

// Name lines present, or two-line sets only (see the class rule in ReadTwoLineFile).
bool IsTwoLineForm(ElementTextFile& file, bool& ioError) {
  if (!file.IsOpen()) {
    ioError = true;
    return false;
  }
  std::string line, remembered;
  while (file.Next(line)) {
    if (!StartsWith(line, "1 ")) {
      if (!IsBlankLine(line)) remembered = line;
      continue;
    }
    if (remembered.empty()) return true;
    remembered.clear();
    while (file.Next(line) && !StartsWith(line, "2 ")) {
    }
  }
  ioError = file.Failed();
  return false;
}

// Collects accepted records, all of them.
struct Collector {
  std::vector<TElementSet> records;
  void Add(const TElementSet& record) {
    if (!IsUsableElementSet(record)) return;
    records.push_back(record);
  }
};

}  // namespace

/*
 * ReadTwoLineFile: element list from a NORAD two-line element file.
 *
 * The file is a three-line file (a name line before each set) unless it begins with a line 1 or two sets follow
 * each other without a non-empty line between them. Names are the whole name line (FullName; a file in UTF-8 is
 * read as UTF-8 and its names turned into the code page) and the magnitude its columns 31-35; without name lines
 * the name is "NNNNN-YYDDD.DDDDD" from line 1 and the magnitude 99. Records whose lines do not both read, or for
 * which the orbit theory is undefined, are passed over; a line shorter than its last field refuses its set, and
 * the first such line is said with its number; lines whose check digit does not match are counted and said.
 */
void ReadTwoLineFile(ElementListState& state, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;  // a missing file changes nothing
  // One reading of the file serves both walks: the test of its form and the records.
  ElementTextFile file(path);
  bool ioError = false;
  const bool twoLine = IsTwoLineForm(file, ioError);
  if (ioError) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  file.Rewind();
  Collector out;
  LineFaults faults;
  const bool utf8 = file.IsUtf8();
  TElementSet& work = state.WorkElementSet;
  std::string line;
  if (twoLine) {
    while (file.Next(line)) {
      if (!StartsWith(line, "1 ")) continue;
      TElementSet candidate = work;
      const bool line1 = faults.LongEnough(line, kLine1FieldsEnd, file.LineNumber()) && ReadLine1(line, candidate);
      if (line1) {
        candidate.Name = Columns(line, 3, 7) + "-" + Columns(line, 19, 28);
        candidate.Magnitude = 99;
        work = candidate;
      }
      std::string second;
      if (!file.Next(second)) break;
      if (!StartsWith(second, "2 ")) continue;
      TElementSet withLine2 = work;
      if (faults.LongEnough(second, kLine2FieldsEnd, file.LineNumber()) && ReadLine2(second, withLine2)) {
        work = withLine2;
        if (line1) out.Add(work);
      }
    }
  } else {
    std::string nameLine;
    file.Next(nameLine);
    while (file.Next(line)) {
      if (!StartsWith(line, "1 ")) {
        if (!IsBlankLine(line) || IsBlankLine(nameLine)) nameLine = line;
        continue;
      }
      if (file.AtEnd()) break;
      const std::string name = utf8 ? Utf8ToCp1251(nameLine) : nameLine;
      work.Magnitude = 99;
      bool magnitudeColumns = false;
      if (name.size() >= 36) {
        const auto magnitude = ReadRealField(Columns(name, 31, 35));
        magnitudeColumns = magnitude.has_value();
        if (magnitude && std::fabs(*magnitude) < 1e6L) work.Magnitude = static_cast<float>(*magnitude);
      }
      work.Name = FullName(name, magnitudeColumns);
      TElementSet candidate = work;
      const bool line1 = faults.LongEnough(line, kLine1FieldsEnd, file.LineNumber()) && ReadLine1(line, candidate);
      if (line1) work = candidate;
      std::string second;
      file.Next(second);
      candidate = work;
      const bool line2 = faults.LongEnough(second, kLine2FieldsEnd, file.LineNumber()) && ReadLine2(second, candidate);
      if (line2) work = candidate;
      if (line1 && line2) out.Add(work);
      nameLine = second;
    }
  }
  if (file.Failed()) {
    state.message = InputOutputErrorMessage(path);
    return;
  }
  // Nothing read is said, and the list kept, as for a file that fails.
  const std::string said = faults.Message(path);
  if (out.records.empty()) {
    const std::string nothing = NoElementsMessage(path, kNoRecordReads);
    state.message = said.empty() ? nothing : CutShortText(nothing + "; " + said);
    return;
  }
  ReplaceElementList(state, std::move(out.records));
  if (!said.empty()) state.message = CutShortText(state.message.empty() ? said : state.message + "; " + said);
}

}  // namespace zen
