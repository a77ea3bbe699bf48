/*
 * Brings the bytes at a URL or local path into memory and reports them as an outcome with a
 * reason. FetchUrl reads a plain path directly and hands the rest to libcurl, whose callbacks
 * share one Transfer on FetchUrl's stack. They collect the body and the validators, and when they
 * stop the transfer they leave a flag saying why. After curl_easy_perform the flags are read
 * before the libcurl code, because that code alone cannot tell a cancel from a stall.
 */
#include "download/Download.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>

namespace zen {

namespace {

// Whole mebibytes are written as such, other caps in bytes: 268435456 gives "256 MiB", 1500000
// gives "1500000 bytes".
std::string CapText(std::uint64_t cap) {
  if (cap % (1ull << 20) == 0) return std::to_string(cap >> 20) + " MiB";
  return std::to_string(cap) + " bytes";
}

// The state of one FetchUrl call, reached by the callbacks through their user pointer. options is
// borrowed and must outlive the transfer. lastByte starts at construction, so connecting and
// waiting for the first body byte count towards the stall time.
struct Transfer {
  const DownloadOptions* options = nullptr;
  std::string body;
  bool overCap = false;
  bool cancelled = false;
  bool stalled = false;
  std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
  std::string etag, lastModified;
};

// The stall check: libcurl's own low-speed rule averages over a window, so a server that sent a little and then
// nothing would hold the transfer for longer than the stall time; here the clock runs from the last byte.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return makes libcurl abort with the same code for a cancel and a stall; the flag
  // set before it tells them apart.
  if (t->options->progress && !t->options->progress(t->body.size())) {
    t->cancelled = true;
    return 1;
  }
  const auto quiet = std::chrono::steady_clock::now() - t->lastByte;
  if (quiet > std::chrono::seconds(t->options->stallSeconds)) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Tested before the append, so body does not grow past the cap; exactly sizeCap bytes still
  // pass. The bytes counted are the decompressed ones.
  if (t->body.size() + n > t->options->sizeCap) {
    t->overCap = true;
    return 0;  // a short count makes libcurl stop with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  // Restarts the clock OnProgress reads. Header lines do not move it.
  t->lastByte = std::chrono::steady_clock::now();
  if (t->options->progress && !t->options->progress(t->body.size())) {
    t->cancelled = true;
    return 0;
  }
  return n;
}

// Takes the blank and line end off a header value: ' "abc"\r\n' becomes '"abc"', the quotes
// staying as part of the ETag.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// Header lines of every response pass here; after a redirect the last response's values win.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  const std::string line(data, n);
  // A status line opens a new response. Without the clearing, a redirect's validators would be
  // kept for a final body that came with none.
  if (line.rfind("HTTP/", 0) == 0) {
    t->etag.clear();
    t->lastModified.clear();
  }
  // The first colon splits the line, since a Last-Modified value has colons in its time. The name
  // is lowered because header names are case-insensitive.
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "etag") t->etag = Trimmed(line.substr(colon + 1));
    if (name == "last-modified") t->lastModified = Trimmed(line.substr(colon + 1));
  }
  return n;
}

bool IsLocalPath(const std::string& url) { return url.find("://") == std::string::npos; }

// outcome starts as kFailed, so the early returns need to set just the reason. The progress
// callback is not called here.
DownloadResult ReadLocalFile(const std::string& path, const DownloadOptions& options) {
  DownloadResult r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.reason = "cannot open " + path;
    return r;
  }
  in.seekg(0, std::ios::end);
  // tellg gives -1 when the position cannot be had; this must be caught before the cast below
  // turns it into a huge unsigned size.
  const std::streamoff size = in.tellg();
  if (size < 0) {
    r.reason = "cannot read " + path;
    return r;
  }
  if (static_cast<std::uint64_t>(size) > options.sizeCap) {
    r.reason = "larger than " + CapText(options.sizeCap);
    return r;
  }
  in.seekg(0);
  r.body.resize(static_cast<std::size_t>(size));
  in.read(r.body.data(), size);
  // A short read, as when the file shrank meanwhile, drops the partial bytes. An empty file passes
  // with 0 equal to 0 and gives an empty body.
  if (in.gcount() != size) {
    r.reason = "cannot read " + path;
    r.body.clear();
    return r;
  }
  r.outcome = DownloadResult::Outcome::kBody;
  return r;
}

// Several threads may fetch at once; the flag makes the global set-up run once, before the first
// easy handle.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string DownloadUserAgent() { return std::string("Zenivard/") + ZENIVARD_VERSION + " (satellite observation planning)"; }

DownloadResult FetchUrl(const std::string& url, const DownloadOptions& options) {
  if (IsLocalPath(url)) return ReadLocalFile(url, options);
  GlobalInit();
  DownloadResult r;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    r.reason = "cannot start libcurl";
    return r;
  }
  Transfer t;
  t.options = &options;
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  // file is allowed for the URL the caller gives but not for a redirect, so a server cannot send
  // the program on to a local file.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  // libcurl leaves the progress callback off by default; without this neither the stall check nor
  // a cancel between bytes would work.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Refuses a body by its announced length; OnBody catches one that announces none or grows when
  // decompressed.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.sizeCap));
  curl_easy_setopt(c, CURLOPT_USERAGENT, DownloadUserAgent().c_str());
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");  // gzip and deflate when the server offers them
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  // libcurl keeps a pointer to this list and does not copy it, so it has to live until the
  // transfer is over.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  if (!options.etag.empty())
    headers.reset(curl_slist_append(headers.release(), ("If-None-Match: " + options.etag).c_str()));
  if (!options.lastModified.empty())
    headers.reset(curl_slist_append(headers.release(), ("If-Modified-Since: " + options.lastModified).c_str()));
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  r.etag = t.etag;
  r.lastModified = t.lastModified;
  // The flags come first: a callback's stop also yields a libcurl error, whose general text would
  // otherwise hide the real reason.
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.reason = "larger than " + CapText(options.sizeCap);
    return r;
  }
  if (t.cancelled) {
    r.reason = "cancelled";
    return r;
  }
  if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_TOO_MANY_REDIRECTS) {
    // error stays empty when libcurl has no detail to give; the general text of the code stands in
    // then.
    r.reason = std::string("redirect refused: ") + (error[0] ? error : curl_easy_strerror(code));
    return r;
  }
  if (t.stalled) {
    r.reason = "timed out: no data for " + std::to_string(options.stallSeconds) + " s";
    return r;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    r.reason = std::string("timed out: ") + (error[0] ? error : curl_easy_strerror(code));
    return r;
  }
  if (code != CURLE_OK) {
    r.reason = error[0] ? error : curl_easy_strerror(code);
    return r;
  }
  if (r.status == 304) {
    r.outcome = DownloadResult::Outcome::kNotModified;
    return r;
  }
  if (r.status >= 400) {
    r.reason = "HTTP " + std::to_string(r.status);
    return r;
  }
  // The body moves to the result on success alone, so a failed transfer returns no partial bytes.
  r.body = std::move(t.body);
  r.outcome = DownloadResult::Outcome::kBody;
  return r;
}

}  // namespace zen
