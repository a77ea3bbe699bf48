// A real INDI server for the mount link's tests: indiserver with the INDI telescope simulator on a free port of
// the loopback, in a folder of its own (the driver's settings), stopped by its process id.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/TestPaths.h"

namespace zen::test {

class IndiServer {
 public:
  // Starts the server and waits up to 10 s for its port; on failure Started() is false and Why() says why.
  IndiServer();
  ~IndiServer();
  IndiServer(const IndiServer&) = delete;
  IndiServer& operator=(const IndiServer&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& Why() const { return why_; }
  int Port() const { return port_; }
  // Stops the server and its driver now (the link drop of a test).
  void Kill();

 private:
  bool StartOn(int port);

  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string why_;
};

// The misbehaving server of tests/telescope/fake_indi_server.py (one "Fake Mount"), started with python3 on a
// free port of the loopback and stopped by its process id. mode: good, silent, flood, disconnect, nan, stuck;
// the fault begins `after` seconds past the device's connection.
class FakeIndiServer {
 public:
  FakeIndiServer(const std::string& mode, double after);
  ~FakeIndiServer();
  FakeIndiServer(const FakeIndiServer&) = delete;
  FakeIndiServer& operator=(const FakeIndiServer&) = delete;

  bool Started() const { return port_ > 0; }
  const std::string& Why() const { return why_; }
  int Port() const { return port_; }
  // The commands the server received, one a line ("TELESCOPE_ABORT_MOTION ABORT", ...).
  std::string Received() const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string why_;
};

}  // namespace zen::test
