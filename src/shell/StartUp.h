// The program's start-up and shutdown, the parts that need no window: the star catalogues, the object arrays, the
// reset of the session with the planetary ephemeris and the start-up element file, the folders and the site list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/ProgramState.h"

namespace zen {

// The message of a start without any star source.
inline constexpr const char* kNoCataloguesMessage = "no catalogues";
inline constexpr const char* kSiteListFileName = "statfirs.txt";

struct StartOptions {
  // The moment to start at instead of the computer clock (UTC Julian date).
  std::optional<long double> moment;
  // The clock reading the reset takes the moment from when no moment is given.
  std::optional<LocalClock> clock;
  // The folder the program was started in, when it has moved into its data folder since (--data).
  std::optional<std::string> launchFolder;
  // The element file to open instead of the first "*.tle" of the folder: the newest download, when there is one.
  std::string elementFile;
};

struct StartUpResult {
  bool started = false;               // false: no star source opened, the program stops before any window
  std::vector<std::string> messages;  // to show once the window is up (Windows-1251)
  bool elementsStale = false;         // the last message says the element list is past its age
};

// The folders data files are looked for in after the current folder: those of the configuration file's first
// line, then the data folders (DataSearchFolders: $ZENIVARD_DATA, the user's, the installed one, data/).
std::vector<std::string> StartDataFolders();

// OpenStarCatalogues: the bright-star list and the deep catalogue, each looked for on its own in the current folder
// and then in each of StartDataFolders, so the two may lie in different folders. Returns whether either opened.
bool OpenStarCatalogues(CatalogueState& catalogue);

// StartProgram: start-up in the program's order. The catalogues open (else started is false and nothing else is
// done); the bright list is read whole into the star buffer; ResetSession(0) with the built-in site, the moment
// (options.moment, else the clock), the planetary ephemeris (current folder, then the configuration's folders)
// and its record, and the start-up element file (options.elementFile when a set of it reads, else the first
// "*.tle" of the current folder), with a message when even its newest set is past its age at the moment; the candidate stars of the default field;
// the folders from the current folder; the site list statfirs.txt of the sites folder appended to the built-in
// site; the help window's page 11.
StartUpResult StartProgram(ProgramState& state, const StartOptions& options);

// ShutDownProgram: what the close event releases: the deep catalogue's files and the protocol file.
void ShutDownProgram(ProgramState& state);

// ResultsFolderFor: the results folder of a program started in a folder: that folder, unless it is a data folder
// (it holds the bright-star list), whose files a save must never overwrite; then the home folder ($HOME).
std::string ResultsFolderFor(const std::string& startFolder);

// The process's current folder ("." when it cannot be told).
std::string CurrentFolder();

}  // namespace zen
