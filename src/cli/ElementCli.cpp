#include "cli/ElementCli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <iostream>

#include "base/FileReading.h"
#include "cli/CliCommon.h"
#include "cli/RecordFormat.h"
#include "orbits/ElementAge.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen::cli {

std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

namespace {
std::string AgeLimitRule(const TElementSet& set) {
  const std::string period = RealToText(kLowOrbitPeriodLimit, 1, 0);
  return ElementAgeLimit(set) == kLowOrbitAgeLimit ? ": period below " + period + " minutes"
                                                   : ": period of " + period + " minutes or more";
}
}  // namespace

std::string TrimmedName(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return name.substr(0, end);
}

namespace {

// Standard input taken whole (within the read limit) into a file of its own, which goes when this does.
class StandardInputFile {
 public:
  StandardInputFile() {
    const char* base = std::getenv("TMPDIR");
    path_ = std::string(base && *base ? base : "/tmp") + "/zenivard-stdin-XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd < 0) throw UsageError("standard input: cannot make a file for it: " + std::string(std::strerror(errno)));
    std::string failure;
    std::uint64_t total = 0;
    char chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failure = std::strerror(errno);
      if (n <= 0) break;
      total += static_cast<std::uint64_t>(n);
      if (total > ReadSizeLimit()) {
        failure = "is larger than the " + std::to_string(ReadSizeLimit()) + "-byte read limit";
        break;
      }
      if (!failure.empty()) break;
      for (ssize_t done = 0; done < n && failure.empty();) {
        const ssize_t w = ::write(fd, chunk + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) failure = std::string("cannot keep it: ") + std::strerror(errno);
        else done += w;
      }
      if (!failure.empty()) break;
    }
    ::close(fd);
    if (!failure.empty()) {
      ::unlink(path_.c_str());
      throw UsageError("standard input " + failure);
    }
  }
  ~StandardInputFile() { ::unlink(path_.c_str()); }
  StandardInputFile(const StandardInputFile&) = delete;
  StandardInputFile& operator=(const StandardInputFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A message with the scratch file's name said as "-", the name the user gave (nothing to do without one).
std::string AsGiven(std::string message, const std::string& scratch) {
  if (scratch.empty()) return message;
  for (std::size_t at = message.find(scratch); at != std::string::npos; at = message.find(scratch, at + 1))
    message.replace(at, scratch.size(), 1, '-');
  return message;
}

// The element file at path; scratch is its name when it holds standard input.
void ReadElementsAt(ElementListState& state, const std::string& given, char* kind, SatelliteTheory theory,
                    const std::string& scratch) {
  SetSatelliteTheory(state, theory);
  // A file named alone comes from the data folders when the current folder has none (standard input's scratch
  // file is taken as it is).
  const std::string path = scratch.empty() ? ArgumentFile(given) : given;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw UsageError("element file " + Quoted(PrintableFileName(path)) + " does not exist");
  if (const std::string refusal = InputFileRefusal(path); !refusal.empty())
    throw UsageError("element file " + Quoted(PrintableFileName(path)) + " " + refusal);
  // The name table of the state-vector formats: the current folder's, else the one beside the element file.
  if (scratch.empty() && ::stat(kNameTableFile, &info) != 0) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) state.startFolder = path.substr(0, slash + 1);
  }
  const char detected = DetectElementFormat(path);
  if (kind) *kind = detected;
  // The reader opens the file by the name it is given: the file system's bytes, not a Windows-1251 text.
  const std::string message = ReadElementFile(state, path, detected);
  if (detected == 'Z' || (state.ElementCount == 0 && !message.empty()))
    throw UsageError(AsGiven(MessageWithFileName(message, path), scratch));
  if (!message.empty()) std::cerr << AsGiven(MessageWithFileName(message, path), scratch) << '\n';
}

}  // namespace

void ReadElementsInto(ElementListState& state, const std::string& path, char* kind, SatelliteTheory theory) {
  if (path != "-") return ReadElementsAt(state, path, kind, theory, std::string());
  const StandardInputFile input;
  try {
    ReadElementsAt(state, input.Path(), kind, theory, input.Path());
  } catch (const UsageError& e) {
    throw UsageError(AsGiven(e.what(), input.Path()));
  }
  state.message = AsGiven(state.message, input.Path());
  state.ElementFileName = std::string("-");
}

std::unique_ptr<ElementListState> LoadElements(const std::string& path, char* kind, SatelliteTheory theory) {
  auto state = std::make_unique<ElementListState>();
  ReadElementsInto(*state, path, kind, theory);
  return state;
}

SatelliteTheory TheoryOption(const Options& options) {
  const auto text = options.Value("theory");
  if (!text) return kDefaultSatelliteTheory;
  const auto theory = SatelliteTheoryFromName(*text);
  if (!theory) throw UsageError("theory " + Quoted(*text) + " is not fixed-centres or sgp4");
  return *theory;
}

int SelectSatellite(const ElementListState& state, const std::string& selector) {
  if (!selector.empty() && selector[0] == '#') {
    const long long k = ParseInteger(selector.substr(1), "set number", 1, state.ElementCount > 0 ? state.ElementCount : 1);
    if (k > state.ElementCount) throw UsageError("set number " + Quoted(selector) + ": the file holds no sets");
    return static_cast<int>(k);
  }
  const bool numeric = !selector.empty() && selector.size() < 10 &&
                       selector.find_first_not_of("0123456789") == std::string::npos;
  const std::string name = TrimmedName(Utf8ToCp1251(selector));
  const std::optional<std::int32_t> alpha5 = ParseAlpha5(selector);
  for (int i = 1; i <= state.ElementCount; ++i) {
    const TElementSet& set = ElementAt(state, i);
    if (numeric && set.CatalogueNumber == std::stoll(selector)) return i;
    if (alpha5 && set.CatalogueNumber == *alpha5) return i;
    if (TrimmedName(set.Name) == name) return i;
  }
  throw UsageError("satellite " + Quoted(selector) + " is not in the element file");
}

bool SaidCannotPropagate(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  const PropagationFault fault = SatelliteFault(set, theory, t);
  if (fault == PropagationFault::None) return false;
  std::cerr << Quoted(Cp1251ToUtf8(TrimmedName(set.Name))) << ": cannot be propagated at " << IsoMoment(t) << ": "
            << PropagationFaultReason(fault) << '\n';
  return true;
}

void WarnAgedSet(const TElementSet& set, long double first, long double last) {
  if (!ElementSetAged(set, first, last)) return;
  std::cerr << "element set " << Quoted(Cp1251ToUtf8(TrimmedName(set.Name))) << " is used "
            << RealToText(ElementAgeDays(set, first, last), 1, 1) << " days from its epoch (limit "
            << RealToText(ElementAgeLimit(set), 1, 0) << " days" << AgeLimitRule(set) << ")\n";
}

void WarnAgedSets(const ElementListState& state, long double moment) {
  int aged = 0, oldest = 0;
  long double oldestAge = -1;
  for (int i = 1; i <= state.ElementCount; ++i) {
    const TElementSet& set = ElementAt(state, i);
    if (!ElementSetAged(set, moment)) continue;
    ++aged;
    if (ElementAgeDays(set, moment) > oldestAge) {
      oldestAge = ElementAgeDays(set, moment);
      oldest = i;
    }
  }
  if (aged == 0) return;
  std::cerr << aged << " of " << state.ElementCount << " element sets are used further from their epochs than "
            << RealToText(kLowOrbitAgeLimit, 1, 0) << " days (periods below " << RealToText(kLowOrbitPeriodLimit, 1, 0)
            << " minutes) or " << RealToText(kHighOrbitAgeLimit, 1, 0) << " days (others); the oldest, "
            << Quoted(Cp1251ToUtf8(TrimmedName(ElementAt(state, oldest).Name))) << ", by "
            << RealToText(oldestAge, 1, 1) << " days: zenivard-cli update fetches current sets\n";
}

}  // namespace zen::cli
