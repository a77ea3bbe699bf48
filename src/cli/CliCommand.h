// Registration of zenivard-cli commands. Each command group lives in its own file and registers its commands with
// static CliCommand objects; main() looks them up by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zen::cli {

// Arguments after the command name, as given.
using CliArgs = std::vector<std::string>;

struct CliCommand {
  // Registers the command; usage is the argument synopsis, summary one line for --help.
  CliCommand(std::string name, std::string usage, std::string summary, std::function<int(const CliArgs&)> run);

  std::string name;
  std::string usage;
  std::string summary;
  std::function<int(const CliArgs&)> run;
};

// All registered commands in name order.
std::vector<const CliCommand*> RegisteredCommands();

}  // namespace zen::cli
