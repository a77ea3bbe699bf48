// What the fuzz targets share: a scratch folder for the readers that take a path, and the input split in parts.
//
// Every target defines LLVMFuzzerTestOneInput. Built with -DZENIVARD_FUZZ=ON (clang) it is a libFuzzer program;
// in the normal build the same source is linked with ReplayMain.cpp into a plain program that feeds it every file
// of its seed corpus (tests/fuzz/corpus/<target>/), under CTest, so that a finding once fixed stays fixed.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace zen::fuzz {

// A folder of this process's own, made once and reused by every input (libFuzzer runs inputs one after another
// in one process).
inline const std::string& ScratchFolder() {
  struct Folder {
    std::string path;
    Folder() {
      const char* base = std::getenv("TMPDIR");
      path = std::string(base && *base ? base : "/tmp") + "/zenivard-fuzz-XXXXXX";
      if (!::mkdtemp(path.data())) std::abort();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Writes bytes to name in the scratch folder and returns its path.
inline std::string WriteScratch(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

inline void RemoveScratch(const std::string& name) { ::unlink((ScratchFolder() + "/" + name).c_str()); }

// The input as text.
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A value in [0, 1) from up to eight bytes taken off the front of the input (0 when none are left).
inline long double TakeFraction(std::string_view& input) {
  std::uint64_t v = 0;
  const std::size_t n = input.size() < 8 ? input.size() : 8;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(input[i]);
  input.remove_prefix(n);
  return static_cast<long double>(v) / 18446744073709551616.0L;
}

}  // namespace zen::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
