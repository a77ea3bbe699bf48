/*
 * Runs two loopback servers for download tests: lighttpd with generated certificates, and a
 * single-connection socket server that breaks off or stalls a reply. The WebServer constructor
 * prepares keys, configuration and ports, then forks lighttpd and sets pid_ once both ports
 * accept. Files written by Serve are what lighttpd hands out, and the request queries work by
 * parsing the access log it writes. HoldingServer instead answers from its own thread, which its
 * destructor must wake and join.
 */
#include "download/WebServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace zen::test {

namespace {

// Arguments go straight to execvp without a shell, so paths need no quoting. The result is the
// exit code, 127 when the program could not be executed, or -1 when a signal ended it.
int RunQuiet(const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeCertificate(const std::string& key, const std::string& cert) {
  return RunQuiet({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                   "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) == 0;
}

// A file that cannot be opened reads as an empty string, so log queries work before the log
// exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

WebServer::WebServer() {
  const std::string root = dir_.Path();
  ::mkdir((root + "/www").c_str(), 0755);
  // On failure pid_ stays -1, so Started() is false and Why() holds the reason.
  if (!MakeCertificate(root + "/key.pem", root + "/cert.pem") ||
      !MakeCertificate(root + "/otherkey.pem", root + "/other.pem")) {
    why_ = "openssl could not make a certificate";
    return;
  }
  {
    // The inner scope closes the stream, so the certificate and key are on disk before lighttpd
    // reads them.
    std::ofstream pem(root + "/server.pem");
    pem << ReadAll(root + "/cert.pem") << ReadAll(root + "/key.pem");
  }
  // A CGI script answers 500, as a broken provider does.
  Serve("broken.cgi", "printf 'Status: 500\\r\\nContent-Type: text/plain\\r\\n\\r\\nbroken\\n'\n");
  for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
    httpPort_ = FreeLoopbackPort();
    httpsPort_ = FreeLoopbackPort();
    // Equal ports use up one of the five attempts.
    if (httpPort_ == httpsPort_) continue;
    std::ofstream conf(root + "/lighttpd.conf");
    // The log format puts the path between spaces and the status last; RequestsOf and StatusesOf
    // depend on both.
    conf << "server.modules = (\"mod_redirect\", \"mod_accesslog\", \"mod_openssl\", \"mod_cgi\")\n"
         << "server.document-root = \"" << root << "/www\"\n"
         << "server.bind = \"127.0.0.1\"\nserver.port = " << httpPort_ << "\n"
         << "server.errorlog = \"" << root << "/error.log\"\n"
         << "accesslog.filename = \"" << root << "/access.log\"\n"
         << "accesslog.format = \"\\\"%{User-Agent}i\\\" %r %>s\"\n"
         << "mimetype.assign = (\".tle\" => \"text/plain\", \".json\" => \"application/json\", "
            "\".html\" => \"text/html\", \"\" => \"application/octet-stream\")\n"
         << "cgi.assign = (\".cgi\" => \"/bin/sh\")\n"
         << "url.redirect = (\"^/moved$\" => \"/good.tle\", \"^/to-ftp$\" => \"ftp://127.0.0.1/good.tle\")\n"
         << "$SERVER[\"socket\"] == \"127.0.0.1:" << httpsPort_ << "\" {\n  ssl.engine = \"enable\"\n"
         << "  ssl.pemfile = \"" << root << "/server.pem\"\n}\n";
    // Flushes the configuration before the child opens it.
    conf.close();
    // With -D lighttpd stays in the foreground, so this pid is the server itself and can be
    // signalled and waited for.
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string file = root + "/lighttpd.conf";
      ::execl("/usr/sbin/lighttpd", "lighttpd", "-D", "-f", file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Polls for up to 100 x 50 ms = 5 s. The child's exit is checked before the ports, since
    // another process may be the one accepting there.
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) break;  // the port was taken meanwhile: try others
      if (LoopbackPortAccepts(httpPort_) && LoopbackPortAccepts(httpsPort_)) {
        pid_ = pid;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (pid_ < 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  if (pid_ < 0) why_ = "lighttpd did not start: " + ReadAll(root + "/error.log");
}

WebServer::~WebServer() {
  // The guard matters: kill with -1 would signal every process the user may signal. Waiting here
  // ends the server before dir_ is destroyed.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

void WebServer::Serve(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_.Path() + "/www/" + name, std::ios::binary);
  out << bytes;
}

std::string WebServer::HttpUrl(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(httpPort_) + path;
}

std::string WebServer::Served(const std::string& url) const {
  std::string path = url.substr(url.find('/', url.find("//") + 2));
  if (path == "/moved") path = "/good.tle";
  return dir_.Path() + "/www" + path;
}

std::string WebServer::HttpsUrl(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(httpsPort_) + path;
}

int WebServer::RequestsOf(const std::string& path, const std::string& marker) const {
  const std::string log = dir_.Path() + "/access.log";
  // If the marker never appears, counting goes ahead after about 5 s with what is logged.
  for (int i = 0; i < 100 && !marker.empty(); ++i) {
    if (ReadAll(log).find(" " + marker + " ") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::stringstream lines(ReadAll(log));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) count += line.find(" " + path + " ") != std::string::npos ? 1 : 0;
  return count;
}

std::string WebServer::AccessLog() const { return ReadAll(dir_.Path() + "/access.log"); }

std::string WebServer::StatusesOf(const std::string& path) const {
  std::stringstream lines(ReadAll(dir_.Path() + "/access.log"));
  std::string line, statuses;
  while (std::getline(lines, line)) {
    if (line.find(" " + path + " ") == std::string::npos) continue;
    if (!statuses.empty()) statuses += ' ';
    // For a line ending "GET /good.tle HTTP/1.1 200" this takes "200".
    statuses += line.substr(line.rfind(' ') + 1);
  }
  return statuses;
}

HoldingServer::HoldingServer(bool closeEarly) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname reads it back before the thread starts,
  // so Url() is valid after construction.
  socklen_t len = sizeof a;
  ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd_, 1);
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([this, closeEarly] {
    const int c = ::accept(fd_, nullptr, nullptr);
    // Reached when the destructor shuts the socket down before a client connects.
    if (c < 0) return;
    char request[4096];
    (void)::read(c, request, sizeof request);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Type: text/plain\r\n\r\n" +
                             std::string(100, 'x');
    (void)::write(c, head.data(), head.size());
    for (int i = 0; i < 100 && !closeEarly && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::close(c);
  });
}

HoldingServer::~HoldingServer() {
  // The flag ends a stall within one 50 ms sleep, and the shutdown wakes a blocked accept on
  // Linux. The descriptor is closed only after the join, as the thread uses it.
  stop_ = true;
  ::shutdown(fd_, SHUT_RDWR);
  thread_.join();
  ::close(fd_);
}

}  // namespace zen::test
