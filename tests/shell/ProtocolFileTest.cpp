// The protocol file: created empty, emptied when it exists, the null device when the folder cannot hold it.
#include "shell/ProtocolFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(ProtocolFile, CreatedEmptyInTheResultsFolder) {
  test::TempDir dir;
  const std::string path = dir.Write("zenivard.prt", "left from an earlier run");
  {
    ProtocolFile protocol;
    protocol.OpenProtocolFile(dir.Path());
    EXPECT_TRUE(protocol.protocolOpen);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    protocol.CloseProtocolFile();
    EXPECT_FALSE(protocol.protocolOpen);
  }
  EXPECT_EQ(ProtocolFilePath(dir.Path() + "/"), path);
  EXPECT_EQ(ProtocolFilePath(""), "zenivard.prt");
}

TEST(ProtocolFile, UnwritableFolderFallsBackToTheNullDevice) {
  test::TempDir dir;
  ProtocolFile protocol;
  protocol.OpenProtocolFile(dir.Path() + "/no such folder");
  EXPECT_FALSE(protocol.protocolOpen);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/no such folder"));
  // Choosing a good folder afterwards opens the file.
  protocol.OpenProtocolFile(dir.Path());
  EXPECT_TRUE(protocol.protocolOpen);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/zenivard.prt"));
}

}  // namespace
}  // namespace zen
