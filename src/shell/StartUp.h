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
};

struct StartUpResult {
  bool started = false;               // false: no star source opened, the program stops before any window
  std::vector<std::string> messages;  // to show once the window is up (Windows-1251)
};

// The folders data files are looked for in after the current folder: those of the configuration file's first
// line, then the data folders (DataSearchFolders: $ZENIVARD_DATA, the user's, the installed one, data/).
std::vector<std::string> StartDataFolders();

// OpenStarCatalogues: the bright-star list and the deep catalogue, looked for in the current folder and then in
// each of StartDataFolders. Returns whether either opened.
bool OpenStarCatalogues(CatalogueState& catalogue);

// StartProgram: start-up in the program's order. The catalogues open (else started is false and nothing else is
// done); the bright list is read whole into the star buffer; ResetSession(0) with the built-in site, the moment
// (options.moment, else the clock), the planetary ephemeris (current folder, then the configuration's folders)
// and its record, and the start-up element file of the current folder; the candidate stars of the default field;
// the folders from the current folder; the site list statfirs.txt of the sites folder appended to the built-in
// site; the help window's page 11.
StartUpResult StartProgram(ProgramState& state, const StartOptions& options);

// ShutDownProgram: what the close event releases: the deep catalogue's files and the protocol file.
void ShutDownProgram(ProgramState& state);

// The process's current folder ("." when it cannot be told).
std::string CurrentFolder();

}  // namespace zen
