#include "base/FileSaving.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zen {
namespace {

std::string Reason(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Writes all of bytes, resuming after partial writes and signals; false with errno set when it falls short.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Reason("cannot open", errno);
  const bool written = WriteAll(fd, bytes);
  const int error = errno;
  if (::close(fd) != 0 && written) return Reason("cannot close", errno);
  return written ? std::string() : Reason("cannot write", error);
}

}  // namespace

std::string ReplaceFileContents(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "no file name";
  std::string target = path;
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    if (S_ISDIR(old.st_mode)) return Reason("cannot replace", EISDIR);
    return WriteInPlace(path, bytes);
  }
  // Through a symbolic link the file it names is replaced, not the link.
  if (exists) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  const std::size_t slash = target.rfind('/');
  const std::string stem = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                           target.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
  // Created as a new file would be (mode 0666 less the umask, which other threads may rely on and which is
  // therefore never changed here); an existing file's permissions are then carried over.
  std::string temporary;
  int fd = -1;
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Reason("cannot create a file beside it", errno);
  std::string failure;
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) failure = Reason("cannot set the permissions", errno);
  if (failure.empty() && !WriteAll(fd, bytes)) failure = Reason("cannot write", errno);
  if (failure.empty() && ::fsync(fd) != 0) failure = Reason("cannot write", errno);
  if (::close(fd) != 0 && failure.empty()) failure = Reason("cannot write", errno);
  if (failure.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) failure = Reason("cannot replace", errno);
  if (!failure.empty()) ::unlink(temporary.c_str());
  return failure;
}

std::string AppendToFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "no file name";
  // A file this call creates is removed again when nothing of the report could go in: a failed save to a new
  // file leaves no empty file behind.
  bool created = false;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) break;
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Reason("cannot open", errno);
  std::string failure;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      failure = Reason("cannot lock", errno);
      break;
    }
  }
  struct stat before {};
  if (failure.empty() && ::fstat(fd, &before) != 0) failure = Reason("cannot append", errno);
  if (failure.empty() && !WriteAll(fd, bytes)) {
    failure = Reason("cannot write", errno);
    // What went in of this report is taken back: the file ends as it did.
    if (S_ISREG(before.st_mode) && ::ftruncate(fd, before.st_size) != 0)
      failure += "; the part written could not be taken back";
    // Still under the lock: no other report has gone into the file made here.
    else if (created && before.st_size == 0)
      ::unlink(path.c_str());
  }
  if (::close(fd) != 0 && failure.empty()) failure = Reason("cannot write", errno);  // releases the lock too
  return failure;
}

}  // namespace zen
