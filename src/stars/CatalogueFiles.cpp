#include "stars/CatalogueFiles.h"

#include <utility>

#include "base/FileReading.h"
#include "text/Cp1251.h"

namespace zen {

BrightRecordFields ReadBrightFields(const unsigned char* r) {
  BrightRecordFields f;
  f.hip = ReadInt32LE(r + 0);
  f.fk5 = ReadInt16LE(r + 4);
  f.raMas = ReadInt32LE(r + 6);
  f.decPlus90Mas = ReadInt32LE(r + 10);
  f.pmRa10uas = ReadInt32LE(r + 14);
  f.pmDec10uas = ReadInt32LE(r + 18);
  f.bMilli = ReadInt16LE(r + 22);
  f.vMilli = ReadInt16LE(r + 24);
  return f;
}

DeepRecordFields ReadDeepFields(const unsigned char* r) {
  DeepRecordFields f;
  f.raMas = ReadInt32LE(r + 4);
  f.decPlus90Mas = ReadInt32LE(r + 8);
  f.pmRa100uas = ReadInt16LE(r + 20);
  f.pmDec100uas = ReadInt16LE(r + 22);
  f.bMilli = ReadInt16LE(r + 28);
  f.vMilli = ReadInt16LE(r + 32);
  return f;
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    Close();
    file_ = std::exchange(other.file_, nullptr);
    size_ = other.size_;
  }
  return *this;
}

bool BinaryFile::Open(const std::string& path) {
  Close();
  if (!NonRegularFileRefusal(path).empty()) return false;  // a pipe would block, a device never end
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  const long end = std::ftell(file_);
  if (end < 0) {
    Close();
    return false;
  }
  size_ = end;
  return true;
}

void BinaryFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  size_ = 0;
}

std::size_t BinaryFile::ReadAt(long long offset, unsigned char* out, std::size_t count) {
  if (!file_ || offset < 0 || count == 0) return 0;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  return std::fread(out, 1, count, file_);
}

bool FileOpensForReading(const std::string& path) {
  if (!NonRegularFileRefusal(path).empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::string CheckCatalogueIndex(const std::vector<std::int32_t>& entries, long long recordCount) {
  using std::to_string;
  if (entries.size() != static_cast<std::size_t>(kIndexEntryCount))
    return to_string(entries.size()) + std::string(" элементов вместо 64801"_cp);
  if (entries[0] < 0) return std::string("элемент 0 отрицателен ("_cp) + to_string(entries[0]) + ")";
  for (int i = 1; i < kIndexEntryCount; ++i)
    if (entries[i] < entries[i - 1])
      return std::string("элемент "_cp) + to_string(i) + " (" + to_string(entries[i]) +
             std::string(") меньше предыдущего ("_cp) + to_string(entries[i - 1]) + ")";
  for (int r = 0; r < kDeclinationBands; ++r) {
    const long long n = static_cast<long long>(entries[(r + 1) * kRightAscensionCells]) -
                        entries[r * kRightAscensionCells];
    if (n > kMaxPieceRecords)
      return std::string("полоса склонений "_cp) + to_string(r) + std::string(" содержит "_cp) + to_string(n) +
             std::string(" записей, больше 65535"_cp);
  }
  for (int i = 0; i < kIndexEntryCount; ++i)
    if (entries[i] > recordCount)
      return std::string("элемент "_cp) + to_string(i) + " (" + to_string(entries[i]) +
             std::string(") за концом файла звёзд ("_cp) + to_string(recordCount) + std::string(" записей)"_cp);
  return {};
}

}  // namespace zen
