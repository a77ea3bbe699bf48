// zenivard-cli update: current element sets fetched from the sources of sources.txt (or URLs given) into the data
// folder, each checked by the element readers before it replaces the file at hand.
#include <iostream>

#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ElementCli.h"
#include "download/ElementSources.h"

namespace zen::cli {
namespace {

// A slash anywhere is enough, so "host/path" without a scheme counts as a URL, while a mistyped
// source name without a slash does not and gets the usage error.
bool IsUrl(const std::string& text) {
  return text.find("://") != std::string::npos || text.find('/') != std::string::npos;
}

// Chooses the sources, reads the download settings, then updates one source after another. A
// failed source does not hold up the rest, but makes the exit status 1.
int RunUpdate(const CliArgs& args) {
  const Options options(args, {"data-folder", "out", "ca-file", "max-size", "stall-timeout", "connect-timeout"}, {"force", "list"});
  const std::string folder = ElementDownloadFolder(DataFolderHolding(options, kSourcesFile));
  // Bad lines of the sources file are reported and do not end the command; the entries that were
  // read are used.
  std::vector<std::string> errors;
  const std::vector<ElementSource> listed = ReadSourcesFile(folder, &errors);
  for (const std::string& e : errors) std::cerr << kSourcesFile << ' ' << e << '\n';

  if (options.Flag("list")) {
    if (!options.Positional().empty()) throw UsageError("--list takes no names");
    for (const ElementSource& s : listed) std::cout << s.name << ' ' << s.url << ' ' << s.format << '\n';
    return 0;
  }
  std::vector<ElementSource> chosen;
  // A listed name goes before a URL, and the order given is kept. The search does not end at the
  // first match, so entries sharing a name are all chosen.
  for (const std::string& given : options.Positional()) {
    bool found = false;
    for (const ElementSource& s : listed)
      if (s.name == given) {
        chosen.push_back(s);
        found = true;
      }
    if (found) continue;
    if (!IsUrl(given)) throw UsageError("source " + Quoted(given) + " is not in " + kSourcesFile + " nor a URL");
    chosen.push_back(SourceOfUrl(given));
  }
  if (options.Positional().empty()) chosen = listed;
  // Only an empty list with no names given gets here, since each given name either adds a source
  // or throws.
  if (chosen.empty()) throw UsageError(std::string("no sources: ") + kSourcesFile + " lists none");

  UpdateOptions update;
  update.force = options.Flag("force");
  if (options.Value("ca-file")) update.download.caFile = *options.Value("ca-file");
  // The lower bound of 1 keeps the cast to unsigned from meeting a negative number; the upper one
  // is 2^40 bytes, 1 TiB.
  if (options.Value("max-size"))
    update.download.sizeCap =
        static_cast<std::uint64_t>(ParseInteger(*options.Value("max-size"), "size cap", 1, 1LL << 40));
  if (options.Value("stall-timeout"))
    update.download.stallSeconds = static_cast<long>(ParseInteger(*options.Value("stall-timeout"), "stall timeout", 1, 3600));
  if (options.Value("connect-timeout"))
    update.download.connectTimeoutSeconds =
        static_cast<long>(ParseInteger(*options.Value("connect-timeout"), "connect timeout", 1, 3600));
  if (options.Value("out")) {
    // Several sources would write over one another in a single file. The chosen entries are
    // counted, not the arguments, so one name listed twice is refused, and no name at all is
    // accepted when the list holds one source.
    if (chosen.size() != 1) throw UsageError("--out FILE takes one source");
    update.outFile = *options.Value("out");
  }

  int failed = 0;
  // Each line is flushed as its source ends, which shows progress during slow downloads; failures
  // go to stderr and other outcomes to stdout.
  for (const ElementSource& source : chosen) {
    const SourceUpdate result = UpdateSource(source, folder, update);
    const std::string line = SourceUpdateLine(source, result);
    if (result.outcome == SourceUpdate::Outcome::kFailed) {
      ++failed;
      std::cerr << line << std::endl;
    } else {
      std::cout << line << std::endl;
    }
  }
  return failed > 0 ? 1 : 0;
}

// Its constructor enters the command in the registry of main.cpp.
const CliCommand updateCommand(
    "update", "[NAME|URL ...] [--data-folder DIR] [--out FILE] [--force] [--list] [--ca-file FILE] [--max-size BYTES] "
    "[--stall-timeout S] [--connect-timeout S]",
    "fetches current element sets from the sources of sources.txt in the data folder (all of them when none is "
    "named) or from URLs; each is checked before it replaces the file at hand; no request within 2 hours of the "
    "last one without --force",
    RunUpdate);

}  // namespace
}  // namespace zen::cli
