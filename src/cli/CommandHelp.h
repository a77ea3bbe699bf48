// The help texts of zenivard-cli, wrapped for an 80-column terminal: the list of commands, and per command its
// synopsis, what it prints, every option with its meaning, unit and default, and examples that run on the
// bundled data. The man page is made from the same texts (help --all).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"

namespace zen::cli {

// Width of every help line.
inline constexpr std::size_t kHelpWidth = 80;

// Words of text wrapped at width, the first line after firstIndent blanks, the others after indent blanks.
std::vector<std::string> WrapText(std::string_view text, std::size_t firstIndent, std::size_t indent,
                                  std::size_t width = kHelpWidth);

// zenivard-cli --help: the usage, the MOMENT syntax, the data folders and the commands one a line.
void PrintCommandList(std::ostream& out);

// zenivard-cli help COMMAND, COMMAND --help.
void PrintCommandHelp(std::ostream& out, const CliCommand& command);

// zenivard-cli help --all: the list, then every command's help (the man page's text).
void PrintAllHelp(std::ostream& out);

}  // namespace zen::cli
