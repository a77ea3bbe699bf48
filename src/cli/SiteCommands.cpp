// zenivard-cli sites: the site list (the built-in site, then the site file) with the two description lines.
#include <filesystem>

#include "base/DataFolders.h"
#include "cli/CliCommon.h"
#include "cli/SiteCli.h"
#include "frames/EarthFigure.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"
#include "text/Cp1251.h"

namespace zen::cli {

void AppendSiteFile(SiteList& list, const std::string& given) {
  const std::string path = ArgumentFile(given);
  // The reader appends to the caller's list directly; what is left to do here is to turn its
  // status into a return or a usage error.
  const SiteReadResult r = ReadSiteFile(list, path);
  switch (r.status) {
    case SiteReadStatus::Read:
      return;
    case SiteReadStatus::NotOpened:
      throw UsageError("site file '" + PrintableFileName(path) + "' cannot be opened");
    case SiteReadStatus::FormatError:
    case SiteReadStatus::InputOutputError:
      throw UsageError("site file '" + PrintableFileName(path) + "': " + MessageWithFileName(r.message, path));
  }
}

// Finding no file is not an error and leaves the list as it was, but a file that is found and
// cannot be read is a usage error like any other.
void AppendDefaultSiteFile(SiteList& list, const Options& options) {
  const std::vector<std::string> folders = DataFolders(options);
  if (const auto folder = FolderHolding(folders, kSiteFileName)) AppendSiteFile(list, PathInFolder(*folder, kSiteFileName));
}

TSite GeodeticSite(const std::string& point) {
  const std::vector<long double> v = ParseNumberList(point, "point LAT,LON,HEIGHT", 3);
  if (v[0] < -90 || v[0] > 90) throw UsageError("bad latitude '" + Fixed(v[0], 6) + "': must be -90 to 90");
  if (v[2] < -12000 || v[2] > 100000)
    throw UsageError("bad height '" + Fixed(v[2], 3) + "': must be -12000 to 100000 metres");
  // SiteFromPoint gets no height, so the height is set afterwards and X, Y, Z are computed again
  // from it. GeodeticToGeocentric takes height, longitude, latitude, the reverse of the option's
  // order.
  TSite site = SiteFromPoint(std::string(kGeodeticSiteName), v[0], v[1]);
  site.Height = v[2];
  const Vec3 p = GeodeticToGeocentric(site.Height, site.Longitude, site.Latitude);
  site.X = p.x;
  site.Y = p.y;
  site.Z = p.z;
  return site;
}

// The result refers into the list, so the list must outlive it. Sites count from 1, and of two
// sites with the same number the one added earlier wins.
const TSite& SiteByNumber(const SiteList& list, const std::string& numberText) {
  const long long number = ParseInteger(numberText, "site number", INT32_MIN, INT32_MAX);
  for (int i = 1; i <= list.SiteCount; ++i)
    if (list[i].Number == number) return list[i];
  throw UsageError("bad site number '" + numberText + "': no such site in the list");
}

TSite SiteOfOptions(const Options& options) {
  if (options.Value("site") && options.Value("geodetic"))
    throw UsageError("--site and --geodetic cannot be given together");
  if (const auto point = options.Value("geodetic")) return GeodeticSite(*point);
  // The built-in site goes in first and files are appended after it, which is why list[1] below is
  // the built-in site whatever was read.
  SiteList list = DefaultSiteList();
  const std::vector<std::string> files = options.Values("sites");
  // Files of --sites take the place of statfirs.txt. They are read even without --site, so a bad
  // one is still reported; statfirs.txt is read only when a number has to be looked up.
  if (!files.empty()) {
    for (const std::string& file : files) AppendSiteFile(list, file);
  } else if (options.Value("site")) {
    AppendDefaultSiteFile(list, options);
  }
  const auto number = options.Value("site");
  if (!number) return list[1];
  // The reference into the local list is copied into the returned TSite before the list is
  // destroyed.
  return SiteByNumber(list, *number);
}

namespace {

// Names from a file keep their trailing blanks in the record; the listing shows them without.
std::string TrimmedName(const std::string& name) {
  // "ABC  " has its last non-blank at 2, so three characters are kept; a name of blanks alone
  // gives npos and becomes empty.
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

int RunSites(const CliArgs& args) {
  const Options options(args, {"data-folder"});
  options.RequirePositional(0, 1, "[FILE]");
  SiteList list = DefaultSiteList();
  // A FILE argument replaces the data folders' file and must be readable, while the default file
  // may be absent: then the built-in site is listed alone.
  if (!options.Positional().empty()) {
    AppendSiteFile(list, options.Positional()[0]);
  } else {
    AppendDefaultSiteFile(list, options);
  }
  for (int i = 1; i <= list.SiteCount; ++i) {
    const TSite& s = list[i];
    PrintLine(std::to_string(s.Number) + ' ' + TrimmedName(s.Name) + ' ' + Fixed(s.Latitude, 9) + ' ' +
              Fixed(s.Longitude, 9) + ' ' + Fixed(s.Height, 3) + ' ' + std::to_string(s.ZoneHours));
    PrintLine(SiteTextRectangular(s));
    PrintLine(SiteTextGeodetic(s));
  }
  return 0;
}

const CliCommand sitesCommand(
    "sites", "[FILE] [--data-folder DIR]",
    "the site list: the built-in site, then FILE (default statfirs.txt of the data folders): number, name, latitude, longitude, "
    "height, zone hours, and the rectangular and geodetic description lines",
    RunSites);

}  // namespace
}  // namespace zen::cli
