// Recognition of element files, the reading of a chosen file and the start-up element file.
#include <algorithm>
#include <filesystem>

#include "base/FileReading.h"
#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/OmmReaders.h"
#include "orbits/StandardMagnitudes.h"
#include "text/Cp1251.h"

namespace zen {

namespace {

bool AnyLine(const std::string& path, auto&& test) {
  ElementTextFile file(path);
  std::string line;
  while (file.Next(line))
    if (test(line)) return true;
  return false;
}

}  // namespace

/*
 * DetectElementFormat: kind of an element file from its contents, tests in this order: an OMM kind ('X' XML, 'V'
 * KVN, 'J' JSON, 'C' CSV: their marks cannot occur in the other formats, while a CSV row or a JSON line may well
 * begin with "1" and the next with "2"); 'N' a line beginning with "1" followed by a line beginning with "2"; 'I' a
 * line containing "IRVS" and a valid IRVS line pair; 'R' a line containing "Relative"; 'K' a first nodal group that
 * reads; 'Z' otherwise.
 */
char DetectElementFormat(const std::string& path) {
  if (!InputFileRefusal(path).empty()) return 'Z';
  if (const std::optional<char> omm = DetectOmmFormat(path)) return *omm;
  {
    ElementTextFile file(path);
    if (!file.IsOpen()) return 'Z';
    std::string line;
    bool previousOne = false;
    while (file.Next(line)) {
      if (previousOne && StartsWith(line, "2")) return 'N';
      previousOne = StartsWith(line, "1");
    }
  }
  if (AnyLine(path, [](const std::string& l) { return l.find("IRVS") != std::string::npos; }) &&
      HasIrvsLinePair(path))
    return 'I';
  if (AnyLine(path, [](const std::string& l) { return l.find("Relative") != std::string::npos; })) return 'R';
  if (NodalGroupReads(path)) return 'K';
  return 'Z';
}

std::string ElementFormatName(char kind) {
  switch (kind) {
    case kOmmXmlKind: return "OMM-XML";
    case kOmmKvnKind: return "OMM-KVN";
    case kOmmJsonKind: return "OMM-JSON";
    case kOmmCsvKind: return "OMM-CSV";
    default: return std::string(1, kind);
  }
}

std::string NoElementsMessage(const std::string& path) {
  std::string text = path;
  text += "  нет элементов"_cp;
  return CutShortText(text);
}

std::string NoElementsMessage(const std::string& path, std::string_view reason) {
  return CutShortText(NoElementsMessage(path) + ": " + std::string(reason));
}

std::string ReadElementFile(ElementListState& state, const std::string& path, char kind) {
  state.message.clear();
  // A pipe, a device or a folder is refused before any reader opens it; so is a file beyond the read limit.
  if (const std::string refusal = InputFileRefusal(path); !refusal.empty()) {
    state.message = NoElementsMessage(path, refusal);
    return state.message;
  }
  if (kind == 'Z') return NoElementsMessage(path);
  state.ElementFileName = CutShortText(path);
  switch (kind) {
    case 'N': ReadTwoLineFile(state, path); break;
    case 'I': ReadIrvsFile(state, path); break;
    case 'R': ReadRelativeFile(state, path); break;
    case 'K': ReadNodalFile(state, path); break;
    case kOmmXmlKind:
    case kOmmKvnKind:
    case kOmmJsonKind:
    case kOmmCsvKind: ReadOmmFile(state, path, kind); break;
    default: return NoElementsMessage(path);
  }
  ApplyStandardMagnitudeFiles(state, std::filesystem::path(path).parent_path().string());
  return state.message;
}

/*
 * LoadStartupElementFile: the element list at start-up from the first "*.tle" file of a folder.
 */
void LoadStartupElementFile(ElementListState& state, const std::string& folder, const std::string& preferred) {
  if (!preferred.empty()) {
    const char kind = DetectElementFormat(preferred);
    if (kind != 'Z' && kind != 'R') {
      ReadElementFile(state, preferred, kind);
      if (state.ElementCount > 0) return;
    }
  }
  state.ElementCount = 0;
  state.ElementFileName.clear();
  state.message.clear();
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (name.size() < 4) continue;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".tle") names.push_back(name);
  }
  if (names.empty()) return;
  std::sort(names.begin(), names.end());
  const std::string path = folder == "." ? names.front() : (std::filesystem::path(folder) / names.front()).string();
  state.ElementFileName = CutShortText(path);
  ReadTwoLineFile(state, path);
  ApplyStandardMagnitudeFiles(state, folder);
}

}  // namespace zen
