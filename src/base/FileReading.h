// Reading input files so that a hostile one cannot hang or exhaust the program: only regular files are read
// (a pipe, a device such as /dev/zero or a folder is refused at once, without being opened for long), and what a
// reader holds in memory is bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zen {

// The most bytes a reader takes into memory from one file: 2 GB, or the value of the environment variable
// ZENIVARD_READ_LIMIT (bytes) when it is set to a positive number.
std::uint64_t ReadSizeLimit();

// Why the file at path is not read as an input file: "" for a regular file (a link is followed) and for a path
// that names nothing; else "is a folder" or "is not a regular file (a device or a pipe)". ASCII.
std::string NonRegularFileRefusal(const std::string& path);

// Why the file at path cannot be read as an input file: "" for a regular file (a link is followed) and for a path
// that names nothing (each caller says that in its own way); else "is a folder", "is not a regular file (a
// device or a pipe)" or "is larger than the N-byte read limit". ASCII.
std::string InputFileRefusal(const std::string& path);

// The whole regular file at path, at most ReadSizeLimit() bytes; nothing, with the reason in *fault (ASCII: the
// refusal above or the system's error text), when it cannot be read whole.
std::optional<std::string> ReadWholeInputFile(const std::string& path, std::string* fault = nullptr);

}  // namespace zen
