// The search path for data files: the configuration file Zenivard.ini and FindDataFile.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zen {

// Name of the configuration file, looked for in the current folder.
inline constexpr const char* kConfigurationFile = "Zenivard.ini";

// IniDataFolders: the data folders of the configuration file's first line.
//   firstLine  the line as read (at most 255 characters count; a trailing carriage return is ignored)
// Returns the folders in order. Everything up to and including the first "=" is dropped (a line without one
// counts whole); when fewer than 2 characters remain there are no folders. The rest is split at ";", every
// blank is removed from each element (so a folder name cannot hold blanks), empty elements are skipped, "\" is
// read as "/" and each folder ends with "/".
std::vector<std::string> IniDataFolders(std::string firstLine);

// ReadIniDataFolders: IniDataFolders of the first line of the configuration file iniPath; none when the file
// cannot be read.
std::vector<std::string> ReadIniDataFolders(const std::string& iniPath);

struct DataFileSearch {
  bool found = false;
  std::string path;  // the name that opened, or the name looked for when none did
};

// FindDataFile: where a data file is.
//   name           the file's name, tried first exactly as given (relative to the current folder)
//   maxLength      longest path the caller can hold (255 by every caller)
//   currentFolder  the folder relative names and the configuration file are taken from; empty: the process's
//                  current folder
// Then each folder of the configuration file's first line is tried with name appended, in order, then each of the
// data folders (DataSearchFolders, absolute names as they are); the first
// regular file that opens for reading wins. The configuration file is read afresh at every search and never
// written. A candidate longer than maxLength is passed over rather than cut, since a cut name would name
// another file.
DataFileSearch FindDataFile(const std::string& name, std::size_t maxLength = 255,
                            const std::string& currentFolder = "");

}  // namespace zen
