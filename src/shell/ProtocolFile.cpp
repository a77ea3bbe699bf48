#include "shell/ProtocolFile.h"

namespace zen {

std::string ProtocolFilePath(const std::string& resultsFolder) {
  if (resultsFolder.empty()) return kProtocolFileName;
  return resultsFolder.back() == '/' ? resultsFolder + kProtocolFileName : resultsFolder + "/" + kProtocolFileName;
}

void ProtocolFile::OpenProtocolFile(const std::string& resultsFolder) {
  CloseProtocolFile();
  file_ = std::fopen(ProtocolFilePath(resultsFolder).c_str(), "w");
  protocolOpen = file_ != nullptr;
  if (!protocolOpen) file_ = std::fopen(kNullDevice, "w");
}

void ProtocolFile::CloseProtocolFile() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  protocolOpen = false;
}

}  // namespace zen
