#include "support/TestPaths.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zen::test {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

std::string SourceDir() { return ZENIVARD_SOURCE_DIR; }

std::string DataFile(const std::string& name) { return SourceDir() + "/data/" + name; }

bool FileReadable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

CliResult RunCli(const std::vector<std::string>& args) { return RunCliIn({}, args); }

CliResult RunCliIn(const CliSetup& setup, const std::vector<std::string>& args) {
  // stdout and stderr go to temporary files so that large outputs cannot dead-lock a pipe.
  TempDir dir;
  const std::string outPath = dir.Path() + "/out", errPath = dir.Path() + "/err";
  int feed[2] = {-1, -1};
  if (setup.stdinPiped && pipe(feed) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = setup.stdinPiped ? feed[0] : open("/dev/null", O_RDONLY);
    dup2(err, 2);
    dup2(in, 0);
    if (setup.stdinPiped) close(feed[1]);
    for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
    if (setup.stdoutClosed) {
      close(1);
    } else if (!setup.stdoutPath.empty()) {
      const int target = open(setup.stdoutPath.c_str(), O_WRONLY);
      dup2(target, 1);
    } else {
      dup2(out, 1);
    }
    if (setup.fileSizeLimit >= 0) {
      // The limit is taken when the program writes beyond it (EFBIG), not by a signal.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv;
    std::string program = ZENIVARD_CLI;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (setup.stdinPiped) {
    close(feed[0]);
    // The child may stop reading early (a refusal): a write to a closed pipe then fails, not kills.
    signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; done < setup.stdinBytes.size();) {
      const ssize_t n = write(feed[1], setup.stdinBytes.data() + done, setup.stdinBytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(feed[1]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  CliResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const int out = open(outPath.c_str(), O_RDONLY), err = open(errPath.c_str(), O_RDONLY);
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  close(out);
  close(err);
  return result;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zenivard-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = path_ + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

CurrentFolder::CurrentFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
}

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

bool LoopbackPortAccepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}


}  // namespace zen::test
