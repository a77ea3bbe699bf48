// Site-list helpers shared by the commands that take site files.
#pragma once

#include <string>

#include "cli/CliCommon.h"
#include "sites/Site.h"

namespace zen::cli {

// Appends a site file to the list as the program does; a file that cannot be opened, a format error or an
// unreadable number is a usage error naming the file (the list is then unchanged).
void AppendSiteFile(SiteList& list, const std::string& path);

// The first site of the list with that site number, or a usage error.
const TSite& SiteByNumber(const SiteList& list, const std::string& numberText);

// The site of a command's --site NUMBER: the built-in site without it; with it, the site of that number in the
// list of the built-in site and the --sites files, or without --sites data/statfirs.txt (else statfirs.txt).
TSite ChooseSite(const Options& options);

}  // namespace zen::cli
