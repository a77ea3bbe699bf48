// Site-list helpers shared by the commands that take site files.
#pragma once

#include <string>

#include "cli/CliCommon.h"
#include "frames/Site.h"
#include "text/Cp1251.h"

namespace zen::cli {

// Appends a site file to the list as the program does; a file that cannot be opened, a format error or an
// unreadable number is a usage error naming the file (the list is then unchanged).
void AppendSiteFile(SiteList& list, const std::string& path);

class Options;

// The site file of the data folders.
inline constexpr const char* kSiteFileName = "statfirs.txt";
// The name of the point of --geodetic in reports.
inline constexpr std::string_view kGeodeticSiteName = "пункт наблюдателя"_cp;

// Appends the site file of the data folders (the first of DataFolders that holds statfirs.txt), when there is
// one: the list the commands read a --site NUMBER from when no --sites file is given.
void AppendDefaultSiteFile(SiteList& list, const Options& options);

// The site of --geodetic LAT,LON,HEIGHT (degrees, east longitude, metres above the ellipsoid), named
// "пункт наблюдателя".
TSite GeodeticSite(const std::string& point);

// The first site of the list with that site number, or a usage error.
const TSite& SiteByNumber(const SiteList& list, const std::string& numberText);

// The site of a command's --site NUMBER in the list made of the built-in site and the data folders' statfirs.txt
// (or the --sites files when given), or the point of --geodetic; without either, the built-in site.
TSite SiteOfOptions(const Options& options);

}  // namespace zen::cli
