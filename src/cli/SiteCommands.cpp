// zenivard-cli sites: the site list (the built-in site, then the site file) with the two description lines.
#include <filesystem>

#include "cli/CliCommon.h"
#include "cli/SiteCli.h"
#include "text/Cp1251.h"
#include "sites/SiteFile.h"
#include "sites/Sites.h"

namespace zen::cli {

// Builds lists of observing sites and finds one site in them, for the command here and for others
// that take a site. Each path starts from DefaultSiteList, appends files through AppendSiteFile,
// which turns a failed read into a usage error, and then reads the list, whose index runs from 1
// to SiteCount. Order matters: the built-in site stays first, and files follow in the order given.
void AppendSiteFile(SiteList& list, const std::string& path) {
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

void AppendDefaultSiteFile(SiteList& list) {
  for (const char* path : {"data/statfirs.txt", "statfirs.txt"})
    if (std::filesystem::is_regular_file(path)) {
      AppendSiteFile(list, path);
      return;
    }
}

// Numbers may repeat across files, and the scan from index 1 makes the earliest entry win. The
// returned reference points into the list, so the list must outlive it.
const TSite& SiteByNumber(const SiteList& list, const std::string& numberText) {
  const long long number = ParseInteger(numberText, "site number", INT32_MIN, INT32_MAX);
  for (int i = 1; i <= list.SiteCount; ++i)
    if (list[i].Number == number) return list[i];
  throw UsageError("bad site number '" + numberText + "': no such site in the list");
}

// Returns a copy because the list dies here. Giving --sites replaces the default file, and without
// --site the answer is list[1], even when --sites was given.
TSite SiteOfOptions(const Options& options) {
  SiteList list = DefaultSiteList();
  const std::vector<std::string> files = options.Values("sites");
  if (!files.empty()) {
    for (const std::string& file : files) AppendSiteFile(list, file);
  } else if (options.Value("site")) {
    AppendDefaultSiteFile(list);
  }
  const auto number = options.Value("site");
  if (!number) return list[1];
  return SiteByNumber(list, *number);
}

namespace {

// Names from a file keep their trailing blanks in the record; the listing shows them without.
std::string TrimmedName(const std::string& name) {
  // "Zen  " has its last non-blank at index 2, so three characters are kept; a name of blanks
  // alone gives an empty string.
  const auto end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

int RunSites(const CliArgs& args) {
  const Options options(args, {});
  options.RequirePositional(0, 1, "[FILE]");
  SiteList list = DefaultSiteList();
  if (!options.Positional().empty()) {
    AppendSiteFile(list, options.Positional()[0]);
  } else {
    for (const char* path : {"data/statfirs.txt", "statfirs.txt"}) {
      if (std::filesystem::is_regular_file(path)) {
        AppendSiteFile(list, path);
        break;
      }
    }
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
    "sites", "[FILE]",
    "the site list: the built-in site, then FILE (default data/statfirs.txt): number, name, latitude, longitude, "
    "height, zone hours, and the rectangular and geodetic description lines",
    RunSites);

}  // namespace
}  // namespace zen::cli
