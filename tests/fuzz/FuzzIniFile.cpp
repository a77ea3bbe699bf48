// Zenivard.ini: the data folders of its first line, from the file and from the line itself.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "shell/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zen;
  const std::string path = fuzz::WriteScratch(kConfigurationFile, fuzz::Bytes(data, size));
  for (const std::string& folder : ReadIniDataFolders(path))
    if (folder.empty() || folder.find(' ') != std::string::npos) std::abort();
  for (const std::string& folder : IniDataFolders(std::string(fuzz::Bytes(data, size))))
    if (folder.empty()) std::abort();
  return 0;
}
