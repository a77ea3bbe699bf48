// The two save routines on good paths and on a full disk, made by a file size limit in a child process.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/FileSaving.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::size_t EntryCount(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// Runs what in a child whose files may not grow beyond limit bytes; returns the child's exit status, which is 0
// when what returned an empty text (success) and 1 otherwise.
int InLimitedChild(long long limit, const std::function<std::string()>& what) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(what().empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileSaving, ReplaceWritesTheWholeFileAndKeepsItsPermissions) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/report.txt";
  EXPECT_EQ(ReplaceFileContents(path, "first\r\n"), "");
  EXPECT_EQ(Read(path), "first\r\n");
  // A new file gets what any new file gets: 0666 less the umask.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat created {};
  ASSERT_EQ(stat(path.c_str(), &created), 0);
  EXPECT_EQ(created.st_mode & 07777, 0666u & ~mask);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_EQ(ReplaceFileContents(path, "second"), "");
  EXPECT_EQ(Read(path), "second");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  // Through a link the file it names is replaced; the link stays a link.
  const std::string link = dir.Path() + "/link.txt";
  std::filesystem::create_symlink(path, link);
  EXPECT_EQ(ReplaceFileContents(link, "third"), "");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Read(path), "third");
  EXPECT_EQ(EntryCount(dir.Path()), 2u);
}

TEST(FileSaving, ReplaceRefusalsSayWhy) {
  test::TempDir dir;
  EXPECT_EQ(ReplaceFileContents("", "x"), "no file name");
  EXPECT_NE(ReplaceFileContents(dir.Path() + "/no/such/folder/f.txt", "x").find("No such file"), std::string::npos);
  EXPECT_NE(ReplaceFileContents(dir.Path(), "x").find("Is a directory"), std::string::npos);
  // A device is written in place, never renamed over.
  EXPECT_EQ(ReplaceFileContents("/dev/full", "x"), "cannot write: No space left on device");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(FileSaving, AReplaceCutByAFullDiskLeavesTheOldFile) {
  test::TempDir dir;
  const std::string old(500, 'o');
  const std::string path = dir.Write("report.txt", old);
  EXPECT_EQ(InLimitedChild(1000, [&] { return ReplaceFileContents(path, std::string(5000, 'n')); }), 1);
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  EXPECT_EQ(InLimitedChild(1000, [&] { return ReplaceFileContents(path, std::string(900, 'n')); }), 0);
  EXPECT_EQ(Read(path), std::string(900, 'n'));
}

TEST(FileSaving, AppendAddsAtTheEndAndAFullDiskTakesItBack) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/results.txt";
  EXPECT_EQ(AppendToFile(path, "one\r\n"), "");
  EXPECT_EQ(AppendToFile(path, "two\r\n"), "");
  EXPECT_EQ(Read(path), "one\r\ntwo\r\n");
  EXPECT_EQ(InLimitedChild(100, [&] { return AppendToFile(path, std::string(5000, 'n')); }), 1);
  EXPECT_EQ(Read(path), "one\r\ntwo\r\n");
  // A new file that the full disk keeps empty is not left behind; the saves of a new file that fit stay.
  const std::string fresh = dir.Path() + "/fresh.txt";
  EXPECT_EQ(InLimitedChild(100, [&] { return AppendToFile(fresh, std::string(5000, 'n')); }), 1);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(InLimitedChild(100, [&] { return ReplaceFileContents(fresh, std::string(5000, 'n')); }), 1);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(EntryCount(dir.Path()), 1u);
  EXPECT_EQ(InLimitedChild(100, [&] { return AppendToFile(fresh, "fits"); }), 0);
  EXPECT_EQ(Read(fresh), "fits");
  EXPECT_NE(AppendToFile(dir.Path() + "/no/such/f.txt", "x").find("cannot open"), std::string::npos);
  EXPECT_EQ(AppendToFile("/dev/full", "x"), "cannot write: No space left on device");
}

TEST(FileSaving, JoinsLinesWithCrLf) {
  EXPECT_EQ(JoinCrLfLines(std::vector<std::string>{"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(JoinCrLfLines(std::vector<std::string>{}), "");
}

}  // namespace
}  // namespace zen
