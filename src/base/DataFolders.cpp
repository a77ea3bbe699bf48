/*
 * Builds the ordered list of folders that data files are looked up in, and locates or creates the
 * user's own folder for writing. DataSearchFolders gathers candidates from its argument, the
 * current folder, the environment, the user's and installed folders and the start folder's data/,
 * then drops missing and repeated ones. FolderHolding takes the first folder of a list that has
 * the file, so order is priority. An empty folder name means the current folder in lists and
 * paths, but failure when WritableUserDataFolder or InstalledDataFolder returns it.
 */
#include "base/DataFolders.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zen {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path.empty() ? "." : path, error);
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The folder the process started in, taken before main() runs: the window moves to its data folder, and data/
// is the start folder's.
const std::string startFolder = [] {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  return error ? std::string() : folder.string();
}();

// Two names of one folder (a relative and an absolute spelling, a link) count once.
std::string Identity(const std::string& folder) {
  std::error_code error;
  const fs::path canonical = fs::canonical(folder.empty() ? "." : folder, error);
  return error ? folder : canonical.string();
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string UserDataFolder() {
  const std::string xdg = Environment("XDG_DATA_HOME");
  // A relative value is passed over like an unset one, since its meaning would change with the
  // current folder.
  if (!xdg.empty() && xdg.front() == '/') return PathInFolder(xdg, "zenivard");
  const std::string home = Environment("HOME");
  return PathInFolder(PathInFolder(home.empty() ? "/" : home, ".local/share"), "zenivard");
}

std::string WritableUserDataFolder(std::string* error) {
  const std::string folder = UserDataFolder();
  std::error_code made;
  fs::create_directories(folder, made);
  // create_directories reports no error for a folder that already exists, so write permission is
  // tested separately. On success *error is left untouched.
  if (made || !IsFolder(folder) || ::access(folder.c_str(), W_OK) != 0) {
    if (error) *error = folder + ": " + (made ? made.message() : std::string("not a writable folder"));
    return "";
  }
  return folder;
}

std::string InstalledDataFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  // Two levels up from the program file: /usr/bin/zenivard gives /usr/share/zenivard.
  const std::string share = (program.parent_path().parent_path() / "share" / "zenivard").string();
  return IsFolder(share) ? share : "";
}

std::vector<std::string> DataSearchFolders(const std::optional<std::string>& given) {
  std::vector<std::string> candidates;
  if (given) candidates.push_back(*given);
  // The loop below recognises this entry by its index, 1 after a given folder and 0 without one;
  // anything else inserted ahead of it would get the current folder skipped.
  candidates.push_back("");
  if (const std::string env = Environment("ZENIVARD_DATA"); !env.empty()) candidates.push_back(env);
  candidates.push_back(UserDataFolder());
  candidates.push_back(InstalledDataFolder());
  candidates.push_back(startFolder.empty() ? std::string("data") : PathInFolder(startFolder, "data"));
  std::vector<std::string> folders, seen;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& folder = candidates[i];
    // Only the current folder is ever the empty name; an empty entry of another source is no folder.
    if (folder.empty() && i != (given ? 1u : 0u)) continue;
    if (!IsFolder(folder)) continue;
    // The earlier spelling stays: run inside the user's folder, the list keeps the empty name and
    // drops the absolute one.
    const std::string identity = Identity(folder);
    if (std::find(seen.begin(), seen.end(), identity) != seen.end()) continue;
    seen.push_back(identity);
    folders.push_back(folder);
  }
  return folders;
}

std::optional<std::string> FolderHolding(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    std::error_code error;
    // With the error overload, a folder that cannot be examined counts as not holding the file and
    // the search goes on.
    if (fs::is_regular_file(PathInFolder(folder, name), error)) return folder;
  }
  return std::nullopt;
}

}  // namespace zen
