#include "shell/HelpPages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/DataFolders.h"
#include "text/Cp1251.h"

namespace zen {

namespace {

bool RegularFileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::uint8_t FirstHelpPage(char viewState) {
  switch (viewState) {
    case 'W': return kHelpFirstPageGlobe;
    case 'L': return kHelpFirstPageLook;
    default: return kHelpFirstPageSky;
  }
}

void SetHelpPages(HelpPageState& state, char viewState) {
  state.firstPage = state.currentPage = FirstHelpPage(viewState);
}

std::string HelpPageFileName(const std::string& startFolder, int page) {
  std::string name = "HelZen" + std::to_string(page) + ".txt";
  if (startFolder.empty()) return name;
  return startFolder.back() == '/' ? startFolder + name : startFolder + "/" + name;
}

std::string HelpPagesFolder(const std::string& startFolder) {
  std::error_code error;
  if (std::filesystem::is_regular_file(HelpPageFileName(startFolder, kHelpFirstPageSky), error)) return startFolder;
  if (const auto folder = FolderHolding(DataSearchFolders(), HelpPageFileName("", kHelpFirstPageSky)))
    return folder->empty() ? startFolder : *folder;
  return startFolder;
}

std::string ChooseHelpFile(HelpPageState& state, const std::string& startFolder) {
  std::string name = HelpPageFileName(startFolder, state.currentPage);
  if (!RegularFileExists(name)) {
    state.currentPage = state.firstPage;
    name = HelpPageFileName(startFolder, state.currentPage);
  }
  return name;
}

std::string HelpPageBefore(HelpPageState& state, const std::string& startFolder) {
  if (state.currentPage > 1) --state.currentPage;
  return ChooseHelpFile(state, startFolder);
}

std::string HelpPageNext(HelpPageState& state, const std::string& startFolder) {
  // The page counter is a byte: at 255 there is no further page, so the run starts again.
  if (state.currentPage < 255) ++state.currentPage;
  else state.currentPage = state.firstPage;
  return ChooseHelpFile(state, startFolder);
}

std::vector<std::string> ReadHelpPage(const std::string& path) {
  std::vector<std::string> lines;
  // Looked at before it is opened: a pipe would hold the window.
  if (!RegularFileExists(path)) {
    lines.push_back(CutShortText(std::string("  нет файла пояснений "_cp) + path));
    return lines;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    lines.push_back(CutShortText(std::string("  нет файла пояснений "_cp) + path));
    return lines;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back("  " + CutShortText(line));
  }
  return lines;
}

}  // namespace zen

namespace zen {

HelpWindowPlace HelpWindowGeometry(int width, int screenWidth, int screenHeight) {
  HelpWindowPlace place;
  place.width = std::max(350, std::min(width, screenWidth));
  place.height = screenHeight - 50;
  place.left = screenWidth - place.width - 10;
  if (place.left < 10) {
    place.left = 10;
    place.width = screenWidth - 20;
  }
  place.top = 10;
  return place;
}

}  // namespace zen
