// Saves and output of zenivard-cli on a full disk (a file size limit of the child, /dev/full) and with its output
// closed: every failure is said and exits non-zero, and what a file held before stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::CliSetup;
using test::RunCli;
using test::RunCliIn;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The names in a folder, so that a temporary file left behind shows.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class SaveCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::FileReadable(tle)) GTEST_SKIP() << "data/visual.tle is absent";
  }
  std::string tle = test::DataFile("visual.tle");
  test::TempDir dir;
  // statevector --save replaces its file, limb --save appends to it.
  std::vector<std::string> Replacing(const std::string& path) const {
    return {"statevector", tle, "#1", "2018-01-10T18:00", "--save", path};
  }
  std::vector<std::string> Appending(const std::string& path) const {
    return {"limb", tle, "#1", "2018-01-10T18:00", "--save", path};
  }
};

TEST_F(SaveCli, AFailedReplaceKeepsTheOldFile) {
  const std::string old(3000, 'x');
  const std::string path = dir.Write("state.txt", old);
  // The report is some 11 kB: beyond the limit it cannot be written.
  CliSetup full;
  full.fileSizeLimit = 4000;
  full.stdoutPath = "/dev/null";
  const test::CliResult r = RunCliIn(full, Replacing(path));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("cannot write '" + path + "'"), std::string::npos) << r.err;
  EXPECT_EQ(Read(path), old);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"state.txt"});
  // Without the limit the same command replaces it whole.
  const test::CliResult ok = RunCli(Replacing(path));
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(Read(path).find("xxxx"), std::string::npos);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"state.txt"});
}

TEST_F(SaveCli, AnAppendCutByAFullDiskIsSaidAndTakenBack) {
  const std::string old = "earlier report\r\n";
  const std::string path = dir.Write("limb.txt", old);
  CliSetup full;
  full.fileSizeLimit = 10000;  // the listing is some 45 kB
  full.stdoutPath = "/dev/null";
  const test::CliResult r = RunCliIn(full, Appending(path));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
  EXPECT_EQ(Read(path), old);
}

TEST_F(SaveCli, PicturesThatCannotBeWrittenFailAndLeaveNoFile) {
  const std::string full = dir.Path() + "/full.png";
  std::filesystem::create_symlink("/dev/full", full);
  const std::vector<std::vector<std::string>> commands = {
      {"passes", tle, "25544", "--start", "2458139.39808844", "--days", "1", "--data-folder", "/nonexistent",
       "--diagram", "PICTURE"},
      {"events", tle, "#1", "--other", "#2", "--start", "2018-01-10", "--days", "0.1", "--diagram", "PICTURE"},
      {"globe", "2018-01-10T18:00", "--elements", tle, "--out", "PICTURE"},
  };
  for (std::vector<std::string> args : commands) {
    for (std::string& a : args)
      if (a == "PICTURE") a = full;
    CliSetup quiet;
    quiet.stdoutPath = "/dev/null";
    const test::CliResult r = RunCliIn(quiet, args);
    EXPECT_NE(r.status, 0) << args[0];
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << args[0] << ": " << r.err;
  }
  // A size limit below the picture: no file at all, rather than a cut or empty one.
  CliSetup limited;
  limited.fileSizeLimit = 1000;
  limited.stdoutPath = "/dev/null";
  const std::string picture = dir.Path() + "/globe.png";
  const test::CliResult r = RunCliIn(limited, {"globe", "2018-01-10T18:00", "--elements", tle, "--out", picture});
  EXPECT_NE(r.status, 0);
  EXPECT_FALSE(std::filesystem::exists(picture));
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"full.png"});
}

TEST_F(SaveCli, OutputWriteErrorsAreFailures) {
  CliSetup full;
  full.stdoutPath = "/dev/full";
  const test::CliResult r = RunCliIn(full, {"time", "2018-01-10T18:00"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zenivard-cli time: cannot write the output: No space left on device\n");

  CliSetup closed;
  closed.stdoutClosed = true;
  const test::CliResult c = RunCliIn(closed, {"time", "2018-01-10T18:00"});
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, "zenivard-cli time: cannot write the output: standard output is closed\n");
  // A bad argument is said once, whatever the output.
  const test::CliResult bad = RunCliIn(full, {"time", "x"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
}

TEST_F(SaveCli, AClosedOutputDoesNotRunIntoTheSavedFile) {
  const std::string path = dir.Path() + "/state.txt";
  ASSERT_EQ(RunCli(Replacing(path)).status, 0);
  const std::string expected = Read(path);
  std::filesystem::remove(path);
  CliSetup closed;
  closed.stdoutClosed = true;
  EXPECT_EQ(RunCliIn(closed, Replacing(path)).status, 1);
  EXPECT_EQ(Read(path), expected);
}

}  // namespace
}  // namespace zen
