// Site-list helpers shared by the commands that take site files.
#pragma once

#include <string>

#include "cli/CliCommon.h"
#include "sites/Site.h"

namespace zen::cli {

// Appends a site file to the list as the program does; a file that cannot be opened, a format error or an
// unreadable number is a usage error naming the file (the list is then unchanged).
void AppendSiteFile(SiteList& list, const std::string& path);

// Appends the data folder's site file, data/statfirs.txt (or statfirs.txt in the current folder), when there is
// one: the list the commands read a --site NUMBER from when no --sites file is given.
void AppendDefaultSiteFile(SiteList& list);

// The first site of the list with that site number, or a usage error.
const TSite& SiteByNumber(const SiteList& list, const std::string& numberText);

class Options;
// The site of a command's --site NUMBER in the list made of the built-in site and the data folder's statfirs.txt
// (or the --sites files when given); without --site, the built-in site.
TSite SiteOfOptions(const Options& options);

}  // namespace zen::cli
