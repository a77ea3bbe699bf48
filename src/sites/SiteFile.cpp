#include "sites/SiteFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "base/FileReading.h"
#include "frames/EarthFigure.h"
#include "text/Cp1251.h"
#include "text/TextLines.h"

namespace zen {
namespace {

constexpr std::size_t kFileNameLength = 14;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Free-format numbers of one line, read left to right.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  std::optional<long long> Integer(long long low, long long high) {
    std::string_view token = Next();
    // from_chars takes no leading '+', which a hand-written file may well have.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-') token.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (token.empty() || ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
  }

  std::optional<long double> Real() {
    const std::string token(Next());
    if (token.empty()) return std::nullopt;
    char* end = nullptr;
    const long double value = std::strtold(token.c_str(), &end);
    if (end != token.c_str() + token.size() || !std::isfinite(value)) return std::nullopt;
    // strtold also takes hexadecimal and "infinity" spellings; a site file has plain decimals only.
    if (token.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
    return value;
  }

 private:
  std::string_view Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Whether the site's two sets of coordinates describe the same point: the geodetic conversion of a point near
// the Earth's centre does not converge (it gave latitudes beyond 180 degrees), and numbers near the limit of the
// type overflow into infinities on the way. Either would put a site nowhere on the chart.
bool CoordinatesAgree(const TSite& site) {
  // Four iterations bring a point on or above the ground to well under a millimetre.
  constexpr long double kToleranceMetres = 0.01L;
  const long double values[] = {site.X, site.Y, site.Z, site.Latitude, site.Longitude, site.Height};
  for (const long double v : values)
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<double>::max()) return false;
  if (std::fabs(site.Latitude) > 90) return false;
  const Vec3 back = GeodeticToGeocentric(site.Height, site.Longitude, site.Latitude);
  const long double dx = back.x - site.X, dy = back.y - site.Y, dz = back.z - site.Z;
  const long double miss = std::sqrt(dx * dx + dy * dy + dz * dz);
  const long double scale = std::sqrt(site.X * site.X + site.Y * site.Y + site.Z * site.Z);
  return miss <= kToleranceMetres + 1e-12L * scale;
}

// One "r" or "z" line as a site, or nothing when a number cannot be read.
std::optional<TSite> ParseSiteLine(std::string_view line) {
  TSite site;
  site.Name = std::string(line.substr(1, kFileNameLength));
  NumberReader numbers(line.size() > 1 + kFileNameLength ? line.substr(1 + kFileNameLength) : std::string_view{});
  constexpr long long kInt8Min = std::numeric_limits<std::int8_t>::min();
  constexpr long long kInt8Max = std::numeric_limits<std::int8_t>::max();
  const auto number =
      numbers.Integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  const auto a = numbers.Real(), b = numbers.Real(), c = numbers.Real();
  const auto zone = numbers.Integer(kInt8Min, kInt8Max);
  const auto decree = numbers.Integer(kInt8Min, kInt8Max);
  const auto summer = numbers.Integer(kInt8Min, kInt8Max);
  if (!number || !a || !b || !c || !zone || !decree || !summer) return std::nullopt;
  site.Number = static_cast<std::int32_t>(*number);
  site.ZoneHours = static_cast<std::int8_t>(*zone);
  site.DecreeHours = static_cast<std::int8_t>(*decree);
  site.SummerTimeHours = static_cast<std::int8_t>(*summer);
  if (line[0] == 'r') {
    site.X = *a;
    site.Y = *b;
    site.Z = *c;
    // The file's unit is metres; guessing it from the distance to the axis would read polar sites as kilometres.
    const GeodeticPoint g = GeocentricToGeodetic({site.X, site.Y, site.Z}, LengthUnit::Metres);
    site.Latitude = g.latitude;
    site.Longitude = g.longitude;
    site.Height = g.height;
  } else {
    if (std::fabs(*a) > 90) return std::nullopt;
    site.Latitude = *a;
    site.Longitude = std::fmod(*b, 360.0L);
    if (site.Longitude < 0) site.Longitude += 360;
    if (site.Longitude >= 360) site.Longitude -= 360;
    site.Height = *c;
    const Vec3 p = GeodeticToGeocentric(site.Height, site.Longitude, site.Latitude);
    site.X = p.x;
    site.Y = p.y;
    site.Z = p.z;
  }
  return site;
}

std::string InputOutputMessage(std::string_view what, std::string_view sourceName, int lineNumber) {
  return CutShortText(std::string("ошибка ввода-вывода: "_cp) + std::string(what) + std::string(", файл "_cp) +
                      std::string(sourceName) + std::string(", строка "_cp) + std::to_string(lineNumber));
}

}  // namespace

SiteReadResult ReadSiteText(SiteList& list, std::string_view bytes, std::string_view sourceName) {
  SiteReadResult result;
  if (bytes.empty() || bytes[0] != 'i') {
    result.status = SiteReadStatus::FormatError;
    result.message = std::string("ошибка формата"_cp);
    return result;
  }
  // The file's sites go into a copy, so that an error part way leaves the list exactly as it was (site 255
  // included, which a full list would otherwise have overwritten already).
  SiteList staged = list;
  int count = staged.SiteCount;
  int lineNumber = 1;
  std::size_t pos = 0;
  std::string_view line;
  NextTextLine(bytes, pos, line);  // the "i" line
  while (NextTextLine(bytes, pos, line)) {
    ++lineNumber;
    if (line.empty() || (line[0] != 'r' && line[0] != 'z')) continue;
    const std::optional<TSite> site = ParseSiteLine(line);
    if (!site || !CoordinatesAgree(*site)) {
      result.status = SiteReadStatus::InputOutputError;
      result.message = InputOutputMessage(site ? "неверные координаты"_cp : "неверное число"_cp, sourceName,
                                          lineNumber);
      result.added = 0;
      return result;
    }
    count = std::min(count + 1, kSiteCapacity);
    staged[count] = *site;
    ++result.added;
  }
  staged.SiteCount = static_cast<std::int16_t>(count);
  list = staged;
  return result;
}

SiteReadResult ReadSiteFile(SiteList& list, const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return {SiteReadStatus::NotOpened, 0, {}};
  // Only a regular file is read, and at most the read limit of it: a pipe or a device is refused at once.
  if (const std::string refusal = InputFileRefusal(path); !refusal.empty())
    return {SiteReadStatus::InputOutputError, 0, CutShortText(path + ": " + refusal)};
  std::string fault;
  const std::optional<std::string> bytes = ReadWholeInputFile(path, &fault);
  if (!bytes) {
    if (::access(path.c_str(), R_OK) != 0) return {SiteReadStatus::NotOpened, 0, {}};
    return {SiteReadStatus::InputOutputError, 0,
            CutShortText(std::string("ошибка ввода-вывода: файл "_cp) + path + std::string(" не читается"_cp))};
  }
  return ReadSiteText(list, *bytes, path);
}

}  // namespace zen
