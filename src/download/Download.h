// Fetching a file from a web server (or a local file) into memory over libcurl, with the safeguards a program that
// talks to public providers owes them and its user: certificate checks, bounded redirects to http(s) only, connect
// and stall timeouts, a size cap, conditional requests and a User-Agent naming the program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zen {

// The size cap of a body when none is given: 256 MiB.
inline constexpr std::uint64_t kDefaultDownloadCap = 256ull << 20;

struct DownloadOptions {
  std::string caFile;                      // a CA bundle to trust instead of the system's (private mirrors)
  long connectTimeoutSeconds = 20;         // to open the connection, TLS included
  long stallSeconds = 30;                  // the transfer fails when no byte came for this long
  std::uint64_t sizeCap = kDefaultDownloadCap;
  std::string etag;                        // the ETag of the copy at hand: If-None-Match
  std::string lastModified;                // the Last-Modified of the copy at hand: If-Modified-Since
  // Called as bytes arrive and at least once a second meanwhile (bytes so far); returning false cancels the
  // transfer.
  std::function<bool(std::uint64_t bytes)> progress;
};

struct DownloadResult {
  enum class Outcome { kBody, kNotModified, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string body;          // the whole body (kBody)
  std::string reason;        // why it failed (kFailed): "HTTP 404", "timed out", the TLS error, "larger than ..."
  long status = 0;           // the last HTTP status (0 for files)
  std::string etag;          // the server's ETag and Last-Modified of this body, kept for the next request
  std::string lastModified;
};

// FetchUrl: the body at url.
//   url      http:// or https:// (redirects followed, at most 5, and only to http or https), file:// or a plain
//            local path (read directly; the cap holds too)
// An HTTP status of 400 and above, a transfer cut short, a body over the cap (refused as soon as it is known:
// from the announced length, else when the bytes pass it) and a cancel all fail with their reason.
DownloadResult FetchUrl(const std::string& url, const DownloadOptions& options);

// The User-Agent of every request: "Zenivard/VERSION (satellite observation planning)".
std::string DownloadUserAgent();

}  // namespace zen
