#include "cli/ElementCli.h"

#include <sys/stat.h>

#include <iostream>

#include "cli/CliCommon.h"
#include "orbits/ElementReaders.h"
#include "text/Cp1251.h"

namespace zen::cli {

std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

std::string TrimmedName(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] == ' ') --end;
  return name.substr(0, end);
}

void ReadElementsInto(ElementListState& state, const std::string& path, char* kind) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    throw UsageError("element file " + Quoted(PrintableFileName(path)) + " does not exist");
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

std::unique_ptr<ElementListState> LoadElements(const std::string& path, char* kind) {
  auto state = std::make_unique<ElementListState>();
  ReadElementsInto(*state, path, kind);
  return state;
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
  for (int i = 1; i <= state.ElementCount; ++i) {
    const TElementSet& set = ElementAt(state, i);
    if (numeric && set.CatalogueNumber == std::stoll(selector)) return i;
    if (TrimmedName(set.Name) == name) return i;
  }
  throw UsageError("satellite " + Quoted(selector) + " is not in the element file");
}

}  // namespace zen::cli
