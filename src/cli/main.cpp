// zenivard-cli: the computations and renders of Zenivard without windows, for scripting and batch work.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>

#include "cli/CliCommand.h"
#include "cli/CliCommon.h"

namespace zen::cli {
namespace {

std::map<std::string, const CliCommand*>& Registry() {
  static std::map<std::string, const CliCommand*> registry;
  return registry;
}

void PrintHelp() {
  std::cout << "Usage: zenivard-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
               "       zenivard-cli --help | --version\n\n"
               "Zenivard computes what an observer of artificial Earth satellites needs: time scales, frames,\n"
               "bodies, stars, satellite positions and passes. Output is UTF-8 on stdout; bad input prints one\n"
               "line on stderr and exits with status 2.\n\n"
               "A MOMENT is a UTC Julian date (2451545.0), an ISO 8601 UTC date-time YYYY-MM-DDTHH:MM[:SS[.fff]]\n"
               "or date YYYY-MM-DD (Julian calendar before 1582-10-15), or 'now'.\n\n"
               "Commands:\n";
  std::size_t width = 0;
  for (const CliCommand* c : RegisteredCommands()) width = std::max(width, c->name.size() + 1 + c->usage.size());
  for (const CliCommand* c : RegisteredCommands()) {
    const std::string synopsis = c->name + (c->usage.empty() ? "" : " " + c->usage);
    std::cout << "  " << synopsis << std::string(width - synopsis.size() + 2, ' ') << c->summary << '\n';
  }
}

}  // namespace

CliCommand::CliCommand(std::string name_, std::string usage_, std::string summary_,
                       std::function<int(const CliArgs&)> run_)
    : name(std::move(name_)), usage(std::move(usage_)), summary(std::move(summary_)), run(std::move(run_)) {
  Registry()[name] = this;
}

std::vector<const CliCommand*> RegisteredCommands() {
  std::vector<const CliCommand*> all;
  for (const auto& [name, command] : Registry()) all.push_back(command);
  return all;
}

}  // namespace zen::cli

int main(int argc, char** argv) {
  using namespace zen::cli;
  const CliArgs args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return args.empty() ? kExitUsage : 0;
  }
  if (args[0] == "--version") {
    std::cout << "zenivard-cli " << ZENIVARD_VERSION << '\n';
    return 0;
  }
  const auto found = Registry().find(args[0]);
  if (found == Registry().end()) {
    std::cerr << "zenivard-cli: unknown command '" << args[0] << "' (see zenivard-cli --help)\n";
    return kExitUsage;
  }
  const CliCommand& command = *found->second;
  if (std::find(args.begin() + 1, args.end(), "--help") != args.end()) {
    std::cout << "Usage: zenivard-cli " << command.name << ' ' << command.usage << '\n' << command.summary << '\n';
    return 0;
  }
  try {
    const int status = command.run(CliArgs(args.begin() + 1, args.end()));
    std::cout.flush();
    return status;
  } catch (const UsageError& e) {
    std::cerr << "zenivard-cli " << args[0] << ": " << e.what() << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "zenivard-cli " << args[0] << ": " << e.what() << '\n';
    return 1;
  }
}
