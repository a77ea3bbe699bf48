// The protocol file "zenivard.prt": created empty in the results folder and held open until exit.
#pragma once

#include <cstdio>
#include <string>

namespace zen {

inline constexpr const char* kProtocolFileName = "zenivard.prt";
inline constexpr const char* kNullDevice = "/dev/null";

class ProtocolFile {
 public:
  ProtocolFile() = default;
  ~ProtocolFile() { CloseProtocolFile(); }
  ProtocolFile(const ProtocolFile&) = delete;
  ProtocolFile& operator=(const ProtocolFile&) = delete;

  // Creates (or empties) resultsFolder/zenivard.prt for writing (an empty folder: the current one). When it
  // cannot be created the null device is opened instead and protocolOpen stays false. A file or device already
  // held is closed first.
  void OpenProtocolFile(const std::string& resultsFolder);
  // Closes what is held; protocolOpen becomes false.
  void CloseProtocolFile();

  bool protocolOpen = false;

 private:
  std::FILE* file_ = nullptr;
};

// Path of the protocol file in a folder.
std::string ProtocolFilePath(const std::string& resultsFolder);

}  // namespace zen
