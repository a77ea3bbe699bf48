// Site list files: a first line beginning with "i", then one site per "r" line (Earth-fixed metres) or "z" line
// (geodetic latitude, east longitude, height): a 14-character name in columns 2-15, then in free format the site
// number, three reals and the zone, decree and summer-time hours. Other lines are skipped.
#pragma once

#include <string>
#include <string_view>

#include "frames/Site.h"

namespace zen {

enum class SiteReadStatus {
  Read,              // the file's sites were appended
  NotOpened,         // the file could not be opened; nothing happens, no message
  FormatError,       // the first character is not "i"; message "ошибка формата"
  InputOutputError,  // a number could not be read (or the file failed while being read); none of its sites kept
};

struct SiteReadResult {
  SiteReadStatus status = SiteReadStatus::Read;
  int added = 0;        // sites read from the file (those beyond the capacity all landed on site 255)
  std::string message;  // Windows-1251, empty when there is nothing to tell the user
};

// ReadSiteFile: appends the sites of a site file to the list.
//   list   the site list; changed only when the whole file reads without error
//   path   the file
// Returns what happened and the message to show. The list is appended to, never cleared; once it holds
// kSiteCapacity sites, every further site replaces the last one. Names are the 14 bytes after the kind letter,
// blanks included (fewer when the line is shorter). "r" coordinates are metres; "z" longitudes are brought into
// [0, 360) and latitudes beyond +-90 are refused as unreadable numbers. A site whose geodetic and Earth-fixed
// coordinates do not agree (an "r" point near the centre, where the conversion does not converge, or numbers
// that overflow) is refused with "неверные координаты" and the file and line. CR, LF and CR LF all end a line.
SiteReadResult ReadSiteFile(SiteList& list, const std::string& path);

// The same for the bytes of a file already in memory; sourceName names it in messages.
SiteReadResult ReadSiteText(SiteList& list, std::string_view bytes, std::string_view sourceName);

}  // namespace zen
