// zenivard-cli: the computations and renders of Zenivard without windows, for scripting and batch work.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
               "A MOMENT is a UTC Julian date (2451545.0), an ISO 8601 date-time YYYY-MM-DDTHH:MM[:SS[.fff]]\n"
               "(a blank for the T allowed) in UTC with or without a final Z, or with an offset +HH:MM/-HH:MM\n"
               "from UTC, a date YYYY-MM-DD (Julian calendar before 1582-10-15), or 'now'. An ELEMENTS file\n"
               "given as - is read from standard input.\n\n"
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

namespace {

// Whether the program started with its standard output closed. Its descriptor is then taken by /dev/null at once:
// left free, it would go to the first file the command opens, and the lines meant for the output would land in a
// saved report.
bool TakeClosedStdout() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return false;
  const int fd = ::open("/dev/null", O_WRONLY);
  if (fd >= 0 && fd != STDOUT_FILENO) ::close(fd);
  return true;
}

// The status to exit with once the output is flushed: a write error on the output (a full disk, a closed pipe or
// descriptor) is a failure, never a success.
int FinishOutput(int status, bool stdoutClosed, const std::string& name) {
  errno = 0;
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int error = errno;
  // A command that failed has said why already; one line on stderr is the rule.
  if ((!stdoutClosed && flushed && std::cout.good()) || status != 0) return status;
  std::cerr << name << ": cannot write the output: "
            << (stdoutClosed ? "standard output is closed" : error != 0 ? std::strerror(error) : "write error")
            << '\n';
  return 1;
}

int Run(const zen::cli::CliArgs& args, bool stdoutClosed) {
  using namespace zen::cli;
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp();
    return FinishOutput(args.empty() ? kExitUsage : 0, stdoutClosed, "zenivard-cli");
  }
  if (args[0] == "--version") {
    std::cout << "zenivard-cli " << ZENIVARD_VERSION << '\n';
    return FinishOutput(0, stdoutClosed, "zenivard-cli");
  }
  const auto found = Registry().find(args[0]);
  if (found == Registry().end()) {
    std::cerr << "zenivard-cli: unknown command '" << args[0] << "' (see zenivard-cli --help)\n";
    return kExitUsage;
  }
  const CliCommand& command = *found->second;
  if (std::find(args.begin() + 1, args.end(), "--help") != args.end()) {
    std::cout << "Usage: zenivard-cli " << command.name << ' ' << command.usage << '\n' << command.summary << '\n';
    return FinishOutput(0, stdoutClosed, "zenivard-cli " + args[0]);
  }
  try {
    const int status = command.run(CliArgs(args.begin() + 1, args.end()));
    return FinishOutput(status, stdoutClosed, "zenivard-cli " + args[0]);
  } catch (const UsageError& e) {
    std::cerr << "zenivard-cli " << args[0] << ": " << e.what() << '\n';
    return FinishOutput(kExitUsage, stdoutClosed, "zenivard-cli " + args[0]);
  } catch (const std::exception& e) {
    std::cerr << "zenivard-cli " << args[0] << ": " << e.what() << '\n';
    return FinishOutput(1, stdoutClosed, "zenivard-cli " + args[0]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool stdoutClosed = TakeClosedStdout();
  return Run(zen::cli::CliArgs(argv + 1, argv + argc), stdoutClosed);
}
