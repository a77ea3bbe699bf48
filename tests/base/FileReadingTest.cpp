// Input files: regular files read whole; pipes, devices and folders refused at once (a test that hangs here is a
// reader that opened a pipe); the read limit said when a file passes it. The site, configuration and ephemeris
// readers on the same hostile paths.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "base/FileReading.h"
#include "shell/DataFiles.h"
#include "sites/SiteFile.h"
#include "solarsystem/Ephemeris.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// Sets the read limit for the life of the object.
class ReadLimit {
 public:
  explicit ReadLimit(const char* bytes) { setenv("ZENIVARD_READ_LIMIT", bytes, 1); }
  ~ReadLimit() { unsetenv("ZENIVARD_READ_LIMIT"); }
};

TEST(FileReading, RegularFilesOnlyAndWithinTheLimit) {
  test::TempDir dir;
  const std::string fifo = dir.Path() + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string file = dir.Write("f.txt", std::string(300, 'x'));
  struct Case {
    std::string path;
    std::string refusal;
  };
  const Case cases[] = {{file, ""},
                        {dir.Path() + "/none", ""},
                        {fifo, "is not a regular file (a device or a pipe)"},
                        {"/dev/zero", "is not a regular file (a device or a pipe)"},
                        {dir.Path(), "is a folder"}};
  for (const Case& c : cases) {
    EXPECT_EQ(InputFileRefusal(c.path), c.refusal) << c.path;
    EXPECT_EQ(NonRegularFileRefusal(c.path), c.refusal) << c.path;
    std::string fault;
    const auto text = ReadWholeInputFile(c.path, &fault);
    EXPECT_EQ(text.has_value(), c.path == file) << c.path;
    if (!c.refusal.empty()) {
      EXPECT_EQ(fault, c.refusal) << c.path;
    }
  }
  EXPECT_EQ(*ReadWholeInputFile(file), std::string(300, 'x'));
  EXPECT_EQ(ReadSizeLimit(), 2'000'000'000u);
  const ReadLimit limit("299");
  EXPECT_EQ(ReadSizeLimit(), 299u);
  EXPECT_EQ(InputFileRefusal(file), "is larger than the 299-byte read limit");
  EXPECT_EQ(NonRegularFileRefusal(file), "");
  EXPECT_FALSE(ReadWholeInputFile(file));
}

TEST(FileReading, TheReadersRefuseWithoutBlocking) {
  test::TempDir dir;
  const std::string fifo = dir.Path() + "/statfirs.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  SiteList sites;
  const SiteReadResult read = ReadSiteFile(sites, fifo);
  EXPECT_EQ(read.status, SiteReadStatus::InputOutputError);
  EXPECT_EQ(read.message, fifo + ": is not a regular file (a device or a pipe)");
  EXPECT_TRUE(ReadIniDataFolders(fifo).empty());
  EXPECT_TRUE(ReadIniDataFolders("/dev/zero").empty());
  // The planetary file: a pipe in its place is said, not waited on.
  ASSERT_EQ(mkfifo((dir.Path() + "/EphemAll.jpl").c_str(), 0600), 0);
  const test::CurrentFolder in(dir.Path());
  EphemerisState ephemeris;
  EXPECT_FALSE(OpenEphemeris(ephemeris));
  EXPECT_EQ(ephemeris.message, "EphemAll.jpl: is not a regular file (a device or a pipe); ephemeris ignored");
}

}  // namespace
}  // namespace zen
