#include "base/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zen {
namespace {

constexpr std::uint64_t kDefaultReadLimit = 2'000'000'000ULL;

std::string Refusal(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (!S_ISREG(info.st_mode)) return "is not a regular file (a device or a pipe)";
  if (static_cast<std::uint64_t>(info.st_size) > ReadSizeLimit())
    return "is larger than the " + std::to_string(ReadSizeLimit()) + "-byte read limit";
  return {};
}

}  // namespace

std::uint64_t ReadSizeLimit() {
  if (const char* text = std::getenv("ZENIVARD_READ_LIMIT")) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end != text && *end == '\0' && value > 0) return value;
  }
  return kDefaultReadLimit;
}

std::string NonRegularFileRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  return Refusal(info);
}

std::string InputFileRefusal(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return Refusal(info);
}

std::optional<std::string> ReadWholeInputFile(const std::string& path, std::string* fault) {
  auto fail = [fault](std::string why) -> std::optional<std::string> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  // Opened without waiting (a pipe with no writer would block an open), then looked at before any read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat info {};
  std::string why = ::fstat(fd, &info) != 0 ? std::string(std::strerror(errno)) : Refusal(info);
  std::string text;
  if (why.empty()) {
    // The size the file has now, read into one buffer of that size (a larger one would cost a copy of it);
    // whatever the file has grown by since comes after, within the limit.
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = std::strerror(errno);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    char chunk[1 << 16];
    while (why.empty()) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = std::strerror(errno);
      if (n <= 0) break;
      if (text.size() + static_cast<std::size_t>(n) > ReadSizeLimit())
        why = "is larger than the " + std::to_string(ReadSizeLimit()) + "-byte read limit";
      else
        text.append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!why.empty()) return fail(why);
  return text;
}

}  // namespace zen
