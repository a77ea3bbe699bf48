// Saving files so that a failure never costs what was there: every report, picture and table the program writes
// goes through these two routines, from the windows and the command line alike.
#pragma once

#include <string>
#include <string_view>

namespace zen {

// ReplaceFileContents: makes the file at path hold exactly bytes.
//   path   the file (a symbolic link is followed: the file it names is replaced)
//   bytes  the whole new contents
// The bytes go to a temporary file beside the target, are flushed to the disk and then renamed over it, so that
// a full disk, a size limit or an interrupted run leaves the old file as it was (and no temporary file behind).
// The new file keeps the old one's permissions. A target that is not a regular file (a device, a pipe) is written
// in place. Returns an empty text on success, else the reason (the system's error text, ASCII).
std::string ReplaceFileContents(const std::string& path, std::string_view bytes);

// AppendToFile: adds bytes at the end of the file at path, creating it when absent.
// The bytes go in under an exclusive advisory lock (flock) of the whole file, so that reports appended at once by
// several programs never interleave; a write that falls short (a full disk) is taken back, leaving the file exactly
// as it was before (a file the call created is removed again). Returns an empty text on success, else the
// reason (ASCII).
std::string AppendToFile(const std::string& path, std::string_view bytes);

// The lines each followed by CR LF, the line end of every saved report.
std::string JoinCrLfLines(const auto& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace zen
