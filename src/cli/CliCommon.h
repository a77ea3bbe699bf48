// Shared parsing and printing for zenivard-cli commands.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"

namespace zen::cli {

// Bad input: the message is printed on stderr as one line and the program exits with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Exit status for bad input.
inline constexpr int kExitUsage = 2;

// A MOMENT: a UTC Julian date ("2451545.0"), an ISO 8601 UTC date-time "YYYY-MM-DDTHH:MM[:SS[.fff]]" or date
// "YYYY-MM-DD" (calendar dates before 1582-10-15 are Julian), or "now" (the computer clock, UTC).
long double ParseMoment(std::string_view text);

// The computer clock as a UTC Julian date.
long double ClockMoment();

// A finite decimal number; what names the value in the error message.
long double ParseNumber(std::string_view text, std::string_view what);
// A finite decimal number within [low, high] (above low when lowOpen).
long double ParseNumberInRange(std::string_view text, std::string_view what, long double low, long double high,
                               bool lowOpen = false);
// An integer within [low, high].
long long ParseInteger(std::string_view text, std::string_view what, long long low, long long high);
// "on" or "off".
bool ParseOnOff(std::string_view text, std::string_view what);
// Comma-separated numbers, exactly count of them ("LAT,LON,HEIGHT").
std::vector<long double> ParseNumberList(std::string_view text, std::string_view what, std::size_t count);

// GNU-style options: "--name value", "--name=value" and flags "--name"; a lone "-" and negative numbers ("-5",
// "-.5") are positional, any other word beginning with one "-" is an unknown option; everything else is positional.
class Options {
 public:
  // valueOptions take a value, flagOptions do not; any other option is a usage error. Repeated value options are
  // kept in order.
  Options(const CliArgs& args, const std::vector<std::string>& valueOptions,
          const std::vector<std::string>& flagOptions = {});

  const std::vector<std::string>& Positional() const { return positional_; }
  // Exactly count positional arguments (synopsis is used in the error message).
  void RequirePositional(std::size_t count, std::string_view synopsis) const;
  void RequirePositional(std::size_t minCount, std::size_t maxCount, std::string_view synopsis) const;

  std::optional<std::string> Value(const std::string& name) const;
  std::vector<std::string> Values(const std::string& name) const;
  bool Flag(const std::string& name) const;

 private:
  std::vector<std::string> positional_;
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> flags_;
};

// Prints a Windows-1251 text on stdout as UTF-8, followed by a newline.
void PrintLine(std::string_view cp1251Text);
// Prints "name value" with the value converted from Windows-1251.
void PrintField(std::string_view name, std::string_view cp1251Value);

// The data folders of a run (DataSearchFolders of src/base/DataFolders.h): --data-folder when given, the current
// folder, $ZENIVARD_DATA, the user's data folder, the installed share folder, data/.
std::vector<std::string> DataFolders(const Options& options);
// The --data-folder of the command line (taken before its options are read, for the files named as arguments).
void SetGivenDataFolder(const CliArgs& args);
// A file named as an argument: the name as given when it exists or holds a folder; else, the file of that name in
// the first data folder holding one (visual.tle from anywhere); else the name as given (to be refused by it).
std::string ArgumentFile(const std::string& name);

// DataFolderHolding: the first of DataFolders that holds the file; when none does, the folder of --data-folder,
// else "data" (for the message saying it is missing).
std::string DataFolderHolding(const Options& options, const std::string& fileName);
// The path of fileName in a folder from DataFolderHolding.
std::string InDataFolder(const std::string& folder, const std::string& fileName);
// A file name for a message on the terminal: valid UTF-8 stays as it is, any other byte is shown as \xHH (a name
// is bytes to the file system and need not be text at all).
std::string PrintableFileName(std::string_view fileName);
// A message of the core for stderr: the core's texts are the window's, in Russian; the command line speaks English
// on stderr, so its known phrases are said in English, and what else it holds (names of files, satellites and
// sites, numbers) is converted from Windows-1251 as it is.
std::string EnglishMessage(std::string_view cp1251Message);
// A message of the core (Windows-1251) that holds a file name as the file system spells it, for the terminal: the
// name as PrintableFileName shows it, the rest as EnglishMessage says it.
std::string MessageWithFileName(std::string_view cp1251Message, std::string_view fileName);

// Plain decimal text with the given number of decimals.
std::string Fixed(long double value, int decimals);

}  // namespace zen::cli
