// A real web server for the download tests: Debian's lighttpd on two free ports of the loopback, plain HTTP and
// HTTPS with a certificate made by openssl for 127.0.0.1, serving a folder of fixture files, with an access log,
// stopped by its process id.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/TestPaths.h"

namespace zen::test {

class WebServer {
 public:
  WebServer();
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& Why() const { return why_; }
  // Writes a file the server serves at /name.
  void Serve(const std::string& name, const std::string& bytes) const;
  std::string HttpUrl(const std::string& path) const;
  // The file served at the path of a URL of this server (after a redirect of /moved: its target).
  std::string Served(const std::string& url) const;
  std::string HttpsUrl(const std::string& path) const;
  // The certificate of the server (a CA file that trusts it) and a certificate of another, unrelated key.
  std::string Certificate() const { return dir_.Path() + "/cert.pem"; }
  std::string OtherCertificate() const { return dir_.Path() + "/other.pem"; }
  // The access log's lines that name path (waits until a line naming marker is written, when given: the log is
  // written in order, so all earlier requests are in it by then).
  int RequestsOf(const std::string& path, const std::string& marker = "") const;
  // The status codes logged for path, in order, as one text ("200 304").
  std::string StatusesOf(const std::string& path) const;
  // The whole access log: "\"USER-AGENT\" GET PATH HTTP/1.1 STATUS" a line.
  std::string AccessLog() const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int httpPort_ = 0, httpsPort_ = 0;
  std::string why_;
};

// A one-connection fake server for what a real one does not do: it announces a body of 100000 bytes, sends 100
// and then stalls for 5 s (or closes at once, closeEarly).
class HoldingServer {
 public:
  explicit HoldingServer(bool closeEarly);
  ~HoldingServer();
  HoldingServer(const HoldingServer&) = delete;
  HoldingServer& operator=(const HoldingServer&) = delete;
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stalled.tle"; }

 private:
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};


}  // namespace zen::test
