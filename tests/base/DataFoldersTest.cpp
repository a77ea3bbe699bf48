// The data folders: their order, the first folder holding a file winning for that file, and the user's folder.
#include "base/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/TestPaths.h"

namespace zen {
namespace {

// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolders, OrderAndTheFirstHolderOfEachFile) {
  test::TempDir given, env, xdg, here;
  std::filesystem::create_directories(xdg.Path() + "/zenivard");
  const std::string user = xdg.Path() + "/zenivard";
  const ScopedEnv data("ZENIVARD_DATA", env.Path());
  const ScopedEnv home("XDG_DATA_HOME", xdg.Path());
  const test::CurrentFolder current(here.Path());

  const std::vector<std::string> folders = DataSearchFolders(given.Path());
  ASSERT_GE(folders.size(), 4u);
  EXPECT_EQ(folders[0], given.Path());
  EXPECT_EQ(folders[1], "");  // the current folder
  EXPECT_EQ(folders[2], env.Path());
  EXPECT_EQ(folders[3], user);
  EXPECT_EQ(UserDataFolder(), user);

  // Each file from the first folder that holds it; a file nowhere is found nowhere.
  env.Write("statfirs.txt", "i\n");
  std::filesystem::create_directories(user + "/sub");
  {
    std::ofstream(user + "/visual.tle") << "x";
    std::ofstream(user + "/statfirs.txt") << "x";
  }
  given.Write("EphemAll.jpl", "x");
  here.Write("EphemAll.jpl", "x");
  EXPECT_EQ(FolderHolding(folders, "EphemAll.jpl"), given.Path());
  EXPECT_EQ(FolderHolding(folders, "statfirs.txt"), env.Path());
  EXPECT_EQ(FolderHolding(folders, "visual.tle"), user);
  EXPECT_EQ(FolderHolding(folders, "sub"), std::nullopt);  // a folder is not a file
  EXPECT_EQ(FolderHolding(folders, "linemaps.txt"), std::nullopt);

  // Without a given folder the current one leads; one folder named twice counts once; a missing one not at all.
  const ScopedEnv same("ZENIVARD_DATA", here.Path());
  const std::vector<std::string> plain = DataSearchFolders();
  ASSERT_GE(plain.size(), 2u);
  EXPECT_EQ(plain[0], "");
  EXPECT_EQ(plain[1], user);
  EXPECT_EQ(DataSearchFolders(given.Path() + "/none")[0], "");
}

TEST(DataFolders, TheUserFolderIsMadeWhenMissing) {
  test::TempDir xdg;
  {
    const ScopedEnv home("XDG_DATA_HOME", xdg.Path() + "/deeper/share");
    std::string error;
    const std::string folder = WritableUserDataFolder(&error);
    EXPECT_EQ(folder, xdg.Path() + "/deeper/share/zenivard") << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
  }
  {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules say: ~/.local/share.
    const ScopedEnv home("XDG_DATA_HOME", "relative");
    const ScopedEnv user("HOME", xdg.Path());
    EXPECT_EQ(UserDataFolder(), xdg.Path() + "/.local/share/zenivard");
  }
  {
    // A folder that cannot be made gives none, with the reason.
    xdg.Write("file", "x");
    const ScopedEnv home("XDG_DATA_HOME", xdg.Path() + "/file");
    std::string error;
    EXPECT_EQ(WritableUserDataFolder(&error), "");
    EXPECT_NE(error.find("file/zenivard"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zen
