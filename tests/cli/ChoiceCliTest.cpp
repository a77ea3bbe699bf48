// zenivard-cli step-list, field-list, date-formats, date-read, help-page, satellite-list: the dialogs' texts.
#include <gtest/gtest.h>

#include "support/TestPaths.h"

namespace zen {
namespace {

using test::RunCli;

TEST(ChoiceCli, StepAndFieldLists) {
  const auto steps = RunCli({"step-list"});
  ASSERT_EQ(steps.status, 0) << steps.err;
  EXPECT_NE(steps.out.find("18 0.041666666667 | 1 час|\n"), std::string::npos);
  EXPECT_NE(steps.out.find("30 0.000001157407 |0.1 секунды |\n"), std::string::npos);
  const auto fields = RunCli({"field-list", "--catalogue", "bright", "--box", "800x600"});
  ASSERT_EQ(fields.status, 0) << fields.err;
  EXPECT_EQ(fields.out.substr(0, fields.out.find('\n')), "1 15.000 |   40°00'  x  30°00'|");
  const auto bad = RunCli({"field-list", "--box", "800"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("'800'"), std::string::npos);
}

TEST(ChoiceCli, DateFormatsAndReading) {
  const auto formats = RunCli({"date-formats", "2461394.0"});
  ASSERT_EQ(formats.status, 0) << formats.err;
  EXPECT_EQ(formats.out, "format1 20261219120000000\nformat2 2026121950000000\nformat3 246139400000000\n");
  const auto read = RunCli({"date-read", "--format", "3", "--span", "0,0", "246139400000000"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "jd 2461394.00000000\naccepted no\n");
  EXPECT_EQ(RunCli({"date-read", "--format", "4", "1"}).status, 2);
}

TEST(ChoiceCli, HelpPageAndSatelliteList) {
  const auto page = RunCli({"help-page", "--view", "W", "--folder", test::DataFile("")});
  ASSERT_EQ(page.status, 0) << page.err;
  EXPECT_EQ(page.out.substr(0, page.out.find('\n')), "page 21");
  EXPECT_NE(page.out.find("  ГЛОБУС\n"), std::string::npos);
  const auto list = RunCli({"satellite-list", test::DataFile("visual.tle")});
  ASSERT_EQ(list.status, 0) << list.err;
  // Alphabetical: every line's name is not before the one above it.
  std::string previous;
  std::size_t pos = 0, count = 0;
  while (pos < list.out.size()) {
    const std::size_t end = list.out.find('\n', pos);
    const std::string name = list.out.substr(pos, list.out.find(" |", pos) - pos);
    EXPECT_LE(previous, name);
    previous = name;
    pos = end + 1;
    ++count;
  }
  EXPECT_GT(count, 10u);
}

}  // namespace
}  // namespace zen
