#include "orbits/StandardMagnitudes.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "time/NumberText.h"

namespace zen {

namespace {

bool ReadNumber(const std::string& text, long double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtold(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

bool ReadCatalogueNumber(const std::string& text, std::int32_t& number) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  number = static_cast<std::int32_t>(std::atol(text.c_str()));
  return number > 0;
}

std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

std::string FileText(const std::string& path, bool& present) {
  std::ifstream in(path, std::ios::binary);
  present = static_cast<bool>(in);
  std::stringstream s;
  if (present) s << in.rdbuf();
  return s.str();
}

}  // namespace

int ReadQsMagText(const std::string& text, StandardMagnitudeTable& table) {
  std::stringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    std::stringstream words(line);
    std::string number, magnitude;
    words >> number >> magnitude;
    std::int32_t n = 0;
    long double m = 0;
    if (!ReadCatalogueNumber(number, n) || !ReadNumber(magnitude, m) || m < -5 || m > 25) continue;
    table.observed[n] = static_cast<float>(m);
    ++count;
  }
  return count;
}

float MagnitudeOfRadarCrossSection(long double rcs) { return static_cast<float>(8 - 2.5L * std::log10(rcs)); }

int ReadSatcatText(const std::string& text, StandardMagnitudeTable& table) {
  std::stringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return -1;
  const std::vector<std::string> header = CsvFields(line);
  int numberColumn = -1, rcsColumn = -1;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "NORAD_CAT_ID") numberColumn = static_cast<int>(i);
    if (header[i] == "RCS") rcsColumn = static_cast<int>(i);
  }
  if (numberColumn < 0 || rcsColumn < 0) return -1;
  int count = 0;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = CsvFields(line);
    if (static_cast<int>(f.size()) <= std::max(numberColumn, rcsColumn)) continue;
    std::int32_t n = 0;
    long double rcs = 0;
    // An empty RCS is the catalogue's "not known"; a cross-section below a square millimetre is no size at all.
    if (!ReadCatalogueNumber(f[numberColumn], n) || !ReadNumber(f[rcsColumn], rcs) || !(rcs >= 1e-6L) ||
        rcs > 1e5L)
      continue;
    table.estimated[n] = MagnitudeOfRadarCrossSection(rcs);
    ++count;
  }
  return count;
}

int ApplyStandardMagnitudes(ElementListState& state, const StandardMagnitudeTable& table) {
  int given = 0;
  for (int i = 0; i < state.ElementCount; ++i) {
    TElementSet& set = state.ElementList[static_cast<std::size_t>(i)];
    if (set.Magnitude < 50 && !set.MagnitudeEstimated) continue;
    if (auto it = table.observed.find(set.CatalogueNumber); it != table.observed.end()) {
      set.Magnitude = it->second;
      set.MagnitudeEstimated = false;
      ++given;
    } else if (auto est = table.estimated.find(set.CatalogueNumber); est != table.estimated.end()) {
      set.Magnitude = est->second;
      set.MagnitudeEstimated = true;
      ++given;
    }
  }
  return given;
}

int ApplyStandardMagnitudeFiles(ElementListState& state, const std::string& folder) {
  StandardMagnitudeTable table;
  const std::string prefix = folder.empty() || folder == "." ? "" : (folder.back() == '/' ? folder : folder + "/");
  bool present = false;
  const std::string qs = FileText(prefix + kMagnitudeFile, present);
  if (present) ReadQsMagText(qs, table);
  const std::string satcat = FileText(prefix + kSatelliteCatalogueFile, present);
  if (present) ReadSatcatText(satcat, table);
  if (table.observed.empty() && table.estimated.empty()) return 0;
  return ApplyStandardMagnitudes(state, table);
}

std::string MagnitudeText(float magnitude, bool estimated, int width) {
  if (!(magnitude < 50)) return std::string(static_cast<std::size_t>(width), ' ');
  if (!estimated) return RealToText(magnitude, width, 1);
  std::string text = '~' + RealToText(magnitude, 1, 1);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

}  // namespace zen
