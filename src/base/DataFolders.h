// Where the program's data files are looked for, and the one folder it writes the user's own files to.
//
// The folders, in order (DataSearchFolders):
//   1. the folder given on the command line (zenivard-cli --data-folder, zenivard --data);
//   2. the current folder (the program has always run in its data folder);
//   3. $ZENIVARD_DATA;
//   4. the user's data folder, $XDG_DATA_HOME/zenivard (default ~/.local/share/zenivard): downloaded element
//      sets and the user's settings are written there;
//   5. the installed share folder, share/zenivard beside the bin/ folder of the running program;
//   6. data/ of the folder the program was started in (the source tree's, when started from its root).
// For each file the first folder that holds it wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zen {

// The search folders for a run: given (when set) first, then the others of the list above. Folders that do not
// exist are left out, and so is a folder met twice; the current folder is "" (relative names stay relative).
std::vector<std::string> DataSearchFolders(const std::optional<std::string>& given = std::nullopt);

// The path of name in folder ("" is the current folder).
std::string PathInFolder(const std::string& folder, const std::string& name);

// The first folder of folders that holds name as a regular file; nullopt when none does.
std::optional<std::string> FolderHolding(const std::vector<std::string>& folders, const std::string& name);

// The user's data folder, $XDG_DATA_HOME/zenivard, or ~/.local/share/zenivard when XDG_DATA_HOME is unset or not
// absolute; whether or not it exists yet.
std::string UserDataFolder();

// The user's data folder, made (with its parents) when it is missing: the one place downloads and settings are
// saved to. Empty, with the reason in error, when it cannot be made.
std::string WritableUserDataFolder(std::string* error = nullptr);

// share/zenivard beside the running program's bin/ folder, when it exists; else empty.
std::string InstalledDataFolder();

}  // namespace zen
