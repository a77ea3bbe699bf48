// Results saved at once by several programs to one file: every report lands whole, none spliced into another.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/EphemerisHeader.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// Forked writers append to one path, the parent waits for them all, and then the file is read back
// as a run of equal-sized reports. The first line of each report fixes every byte that must
// follow, so a report cut by another writer's line fails the comparison, while a lost or doubled
// one shows in the final count.
TEST(ResultSaving, ConcurrentAppendsNeverInterleave) {
  test::TempDir dir;
  const std::string path = dir.Path() + "/results.txt";
  constexpr int kWriters = 8, kReports = 20, kLines = 400;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      for (int r = 0; r < kReports; ++r) {
        TextLines lines;
        for (int l = 0; l < kLines; ++l)
          lines.push_back("writer " + std::to_string(w) + " report " + std::to_string(r) + " line " +
                          std::to_string(l) + std::string(40, '.'));
        if (!AppendResultLines(path, lines).empty()) _exit(1);
      }
      // _exit ends the child without running the destructor of its copy of dir or going on into
      // the parent's half of the test; the exit status is all the parent learns.
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  // Line by line, each report's lines follow one another: 0, 1, ... kLines - 1 of one writer and report.
  std::size_t pos = 0;
  int reports = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    const std::string first = text.substr(pos, end - pos);
    const std::string prefix = first.substr(0, first.find(" line "));
    for (int l = 0; l < kLines; ++l) {
      const std::string expected = prefix + " line " + std::to_string(l) + std::string(40, '.') + "\r\n";
      ASSERT_EQ(text.compare(pos, expected.size(), expected), 0) << "report " << reports << " line " << l;
      pos += expected.size();
    }
    ++reports;
  }
  // 8 writers times 20 reports make 160.
  EXPECT_EQ(reports, kWriters * kReports);
}

}  // namespace
}  // namespace zen
