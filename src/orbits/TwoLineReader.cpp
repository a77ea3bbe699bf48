// NORAD two-line element files, with or without name lines.
#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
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
 * each other without a non-empty line between them. Names are the first 16 characters of the name line and the
 * magnitude its columns 31-35; without name lines the name is "NNNNN-YYDDD.DDDDD" from line 1 and the magnitude 99.
 * Records whose lines do not both read, or for which the orbit theory is undefined, are passed over.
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
  TElementSet& work = state.WorkElementSet;
  std::string line;
  if (twoLine) {
    while (file.Next(line)) {
      if (!StartsWith(line, "1 ")) continue;
      TElementSet candidate = work;
      const bool line1 = ReadLine1(line, candidate);
      if (line1) {
        candidate.Name = Columns(line, 3, 7) + "-" + Columns(line, 19, 28);
        candidate.Magnitude = 99;
        work = candidate;
      }
      std::string second;
      if (!file.Next(second)) break;
      if (!StartsWith(second, "2 ")) continue;
      TElementSet withLine2 = work;
      if (ReadLine2(second, withLine2)) {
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
      work.Name = nameLine.substr(0, kSatelliteNameLength);
      work.Magnitude = 99;
      if (nameLine.size() >= 36) {
        const auto magnitude = ReadRealField(Columns(nameLine, 31, 35));
        if (magnitude && std::fabs(*magnitude) < 1e6L) work.Magnitude = static_cast<float>(*magnitude);
      }
      TElementSet candidate = work;
      const bool line1 = ReadLine1(line, candidate);
      if (line1) work = candidate;
      std::string second;
      file.Next(second);
      candidate = work;
      const bool line2 = ReadLine2(second, candidate);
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
  if (out.records.empty()) {
    state.message = NoElementsMessage(path, kNoRecordReads);
    return;
  }
  ReplaceElementList(state, std::move(out.records));
}

}  // namespace zen
