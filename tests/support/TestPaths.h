// Paths and helpers shared by the tests.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zen::test {

// The source tree's root.
std::string SourceDir();
// A file of the source tree's data folder (data/NAME), generated or committed.
std::string DataFile(const std::string& name);
// True when the file exists and can be opened for reading.
bool FileReadable(const std::string& path);

struct CliResult {
  int status = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};
// Runs zenivard-cli with the arguments (no shell involved) and collects its output.
CliResult RunCli(const std::vector<std::string>& args);

// How RunCliIn sets up the child.
struct CliSetup {
  std::string stdoutPath;        // stdout goes here (e.g. /dev/full) instead of being collected; empty: collected
  bool stdoutClosed = false;     // the child starts with its stdout closed
  long long fileSizeLimit = -1;  // RLIMIT_FSIZE of the child in bytes (a full disk for every file it writes)
  bool stdinPiped = false;       // stdin is a pipe carrying stdinBytes (else /dev/null)
  std::string stdinBytes;
  std::vector<std::pair<std::string, std::string>> environment;  // variables set in the child
};
CliResult RunCliIn(const CliSetup& setup, const std::vector<std::string>& args);

// A port the system gives out as free on the loopback (it may be taken again before a server binds it; the caller
// then tries another), 0 when none is given.
int FreeLoopbackPort();
// True when a connection to the loopback port is accepted.
bool LoopbackPortAccepts(int port);

// A temporary folder removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Writes bytes to Path()/name and returns the full path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Makes a folder the current one until the destructor goes back: for commands that find their data as the program
// does, in the current folder or its data/ folder.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder);
  ~CurrentFolder();
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::string previous_;
};

// The current folder set for a while, put back on leaving.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace zen::test
