#include "cli/ElementCli.h"

#include <sys/stat.h>

#include <iostream>

#include "base/FileReading.h"
#include "cli/CliCommon.h"
#include "orbits/ElementAge.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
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

void ReadElementsInto(ElementListState& state, const std::string& path, char* kind, SatelliteTheory theory) {
  SetSatelliteTheory(state, theory);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw UsageError("element file " + Quoted(PrintableFileName(path)) + " does not exist");
  if (const std::string refusal = InputFileRefusal(path); !refusal.empty())
    throw UsageError("element file " + Quoted(PrintableFileName(path)) + " " + refusal);
  // The name table of the state-vector formats: the current folder's, else the one beside the element file.
  if (::stat(kNameTableFile, &info) != 0) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) state.startFolder = path.substr(0, slash + 1);
  }
  const char detected = DetectElementFormat(path);
  if (kind) *kind = detected;
  // The reader opens the file by the name it is given: the file system's bytes, not a Windows-1251 text.
  const std::string message = ReadElementFile(state, path, detected);
  if (detected == 'Z' || (state.ElementCount == 0 && !message.empty()))
    throw UsageError(MessageWithFileName(message, path));
  if (!message.empty()) std::cerr << MessageWithFileName(message, path) << '\n';
}

std::unique_ptr<ElementListState> LoadElements(const std::string& path, char* kind, SatelliteTheory theory) {
  auto state = std::make_unique<ElementListState>();
  ReadElementsInto(*state, path, kind, theory);
  return state;
}

SatelliteTheory TheoryOption(const Options& options) {
  const auto text = options.Value("theory");
  if (!text) return SatelliteTheory::FixedCentres;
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

void WarnAgedSet(const TElementSet& set, long double first, long double last) {
  if (!ElementSetAged(set, first, last)) return;
  std::cerr << "element set " << Quoted(Cp1251ToUtf8(TrimmedName(set.Name))) << " is used "
            << RealToText(ElementAgeDays(set, first, last), 1, 1) << " days from its epoch (limit "
            << RealToText(ElementAgeLimit(set), 1, 0) << " days" << AgeLimitRule(set) << ")\n";
}

void WarnAgedSets(const ElementListState& state, long double moment) {
  int aged = 0;
  for (int i = 1; i <= state.ElementCount; ++i) aged += ElementSetAged(ElementAt(state, i), moment) ? 1 : 0;
  if (aged == 0) return;
  std::cerr << aged << " of " << state.ElementCount << " element sets are used further from their epochs than "
            << RealToText(kLowOrbitAgeLimit, 1, 0) << " days (periods below " << RealToText(kLowOrbitPeriodLimit, 1, 0)
            << " minutes) or " << RealToText(kHighOrbitAgeLimit, 1, 0) << " days (others)\n";
}

}  // namespace zen::cli
