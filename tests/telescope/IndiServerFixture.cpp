// The INDI server of the tests.
#include "telescope/IndiServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

// StartOn passes on a filtered copy of this environment, FakeIndiServer the whole of it.
extern char** environ;

namespace zen::test {
// Another process may take the port between its choice and the server's bind, so up to three ports
// are tried. why_ keeps the reason of the latest failed start.
IndiServer::IndiServer() {
  for (int attempt = 0; attempt < 3 && !Started(); ++attempt) {
    const int port = FreeLoopbackPort();
    if (port > 0 && StartOn(port)) port_ = port;
  }
}

// Sets pid_ only once the port accepts connections, so Started() means a reachable server. Where a
// spawned server fails, it is reaped here before the return.
bool IndiServer::StartOn(int port) {
  const std::string portText = std::to_string(port);
  // The local socket is abstract and named after the port, so that servers of tests run side by side.
  const std::string localSocket = dir_.Path() + "/indiserver-" + portText;
  std::vector<std::string> args = {"indiserver", "-p", portText, "-u",
                                   localSocket,  "-r", "0",      "indi_simulator_telescope"};
  std::vector<std::string> env;
  // Old entries are dropped rather than followed by a second one, as a lookup usually finds the
  // first of two equal names. The equals sign is part of the match, so a variable such as HOMEPAGE
  // is kept.
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("HOME=", 0) != 0 && entry.rfind("LD_PRELOAD=", 0) != 0) env.push_back(entry);
  }
  env.push_back("HOME=" + dir_.Path());  // the driver's settings go into the test's folder
  env.push_back(std::string("LD_PRELOAD=") + ZENIVARD_LOOPBACK_BIND);
  std::vector<char*> argv, envp;
  // argv and envp point into args and env, so neither vector may change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = dir_.Path() + "/indiserver.log";
  // Attempts share the folder, so appending keeps the log of an earlier one.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A process group of its own, led by the server: stopping the group by the server's id stops its driver too.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means the child's own id, which is what lets kill(-pid) reach the whole group.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, "indiserver", &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    why_ = "indiserver cannot start (" + std::string(strerror(error)) + "): install indi-bin";
    return false;
  }
  for (int k = 0; k < 100; ++k) {
    int status = 0;
    // The child's end is checked before the port, because another program listening there would
    // accept the connection too.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      why_ = "indiserver ended at once on port " + portText + " (see its log)";
      return false;
    }
    if (LoopbackPortAccepts(port)) {
      pid_ = pid;
      return true;
    }
    // 100 rounds of 100 ms make the 10 s of the message below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  why_ = "indiserver did not open port " + portText + " within 10 s";
  return false;
}

void IndiServer::Kill() {
  // Makes a second call harmless, as when a test kills the server and the destructor follows.
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  bool ended = false;
  // Up to 40 waits of 50 ms give the server about 2 s to end by itself.
  for (int k = 0; k < 40 && !ended; ++k) {
    ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Whatever of the group is left (the driver, if it did not take the hint).
  kill(-pid_, SIGKILL);
  // Reaps the server only if the loop has not; after SIGKILL this wait is short.
  if (!ended) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

IndiServer::~IndiServer() { Kill(); }

// Unlike IndiServer, this records pid_ right after the spawn and port_ only when the server
// reports it. Started() goes by the port, while the destructor goes by the process.
FakeIndiServer::FakeIndiServer(const std::string& mode, double after) {
  const std::string portFile = dir_.Path() + "/port";
  std::vector<std::string> args = {"/usr/bin/python3",
                                   std::string(ZENIVARD_SOURCE_DIR) + "/tests/telescope/fake_indi_server.py",
                                   "--mode",
                                   mode,
                                   "--after",
                                   std::to_string(after),
                                   "--port-file",
                                   portFile,
                                   "--log",
                                   dir_.Path() + "/received",
                                   "--lifetime",
                                   "60"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = dir_.Path() + "/server.log";
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // posix_spawn does not search PATH, hence the full path in argv[0]. Without attributes the child
  // stays in the test's process group, so it is later signalled by its id alone.
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    why_ = "python3 cannot start (" + std::string(strerror(error)) + ")";
    return;
  }
  pid_ = pid;
  // The server writes its port once it listens.
  for (int k = 0; k < 100; ++k) {
    std::ifstream in(portFile);
    int port = 0;
    // A file that is absent or still empty fails the extraction, and the loop tries again.
    if (in >> port && port > 0) {
      port_ = port;
      return;
    }
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      // The process is already reaped, so the destructor must not signal an id the system may have
      // given to another.
      pid_ = -1;
      why_ = "the fake INDI server ended at once (see its log)";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // pid_ stays set here, so the destructor still stops a server that never reported a port.
  why_ = "the fake INDI server did not listen within 5 s";
}

FakeIndiServer::~FakeIndiServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// Reads the log afresh on each call, so a later call can show more commands. The text is empty
// while the log does not exist.
std::string FakeIndiServer::Received() const {
  std::ifstream in(dir_.Path() + "/received");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zen::test
