#include "shell/DataFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/DataFolders.h"
#include "base/FileReading.h"

namespace zen {

namespace {

// Only the first 255 characters of the configuration line are read.
constexpr std::size_t kIniLineCapacity = 255;

bool OpensAsFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

// A relative name taken from the given folder; an absolute one, or any with no folder given, as it is.
std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::vector<std::string> IniDataFolders(std::string line) {
  if (line.size() > kIniLineCapacity) line.resize(kIniLineCapacity);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::size_t equals = line.find('=');
  if (equals != std::string::npos) line.erase(0, equals + 1);
  std::vector<std::string> folders;
  if (line.size() < 2) return folders;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find(';', start);
    if (end == std::string::npos) end = line.size();
    std::string folder;
    for (std::size_t i = start; i < end; ++i) {
      const char c = line[i];
      if (c == ' ' || c == '\t') continue;
      folder += c == '\\' ? '/' : c;
    }
    if (!folder.empty()) {
      if (folder.back() != '/') folder += '/';
      folders.push_back(folder);
    }
    start = end + 1;
  }
  return folders;
}

std::vector<std::string> ReadIniDataFolders(const std::string& iniPath) {
  if (!InputFileRefusal(iniPath).empty()) return {};  // a pipe would block, a device never end
  std::ifstream in(iniPath, std::ios::binary);
  if (!in) return {};
  std::string line;
  if (!std::getline(in, line)) return {};
  return IniDataFolders(line);
}

DataFileSearch FindDataFile(const std::string& name, std::size_t maxLength, const std::string& currentFolder) {
  DataFileSearch result{false, name.size() > maxLength ? name.substr(0, maxLength) : name};
  if (name.empty()) return result;
  auto tryPath = [&](const std::string& candidate) {
    const std::string path = InFolder(currentFolder, candidate);
    if (path.size() > maxLength || !OpensAsFile(path)) return false;
    result = {true, path};
    return true;
  };
  if (tryPath(name)) return result;
  for (const std::string& folder : ReadIniDataFolders(InFolder(currentFolder, kConfigurationFile)))
    if (tryPath(folder + name)) return result;
  for (const std::string& folder : DataSearchFolders())
    if (!folder.empty() && tryPath(PathInFolder(folder, name))) return result;
  return result;
}

}  // namespace zen
