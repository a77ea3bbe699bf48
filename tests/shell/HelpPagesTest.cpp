// Help page files and the paging rules of the help window.
#include <gtest/gtest.h>

#include "shell/HelpPages.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

class HelpPaging : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int page : {1, 11, 12, 13, 21, 31}) dir.Write("HelZen" + std::to_string(page) + ".txt", "page\r\n");
  }
  test::TempDir dir;
};

TEST_F(HelpPaging, FirstPagesOfTheViews) {
  HelpPageState state;
  SetHelpPages(state, 'W');
  EXPECT_EQ(state.firstPage, 21);
  EXPECT_EQ(state.currentPage, 21);
  SetHelpPages(state, 'L');
  EXPECT_EQ(state.currentPage, 31);
  SetHelpPages(state, 'S');
  EXPECT_EQ(state.currentPage, 11);
  EXPECT_EQ(HelpPageFileName(dir.Path(), 11), dir.Path() + "/HelZen11.txt");
  EXPECT_EQ(HelpPageFileName("", 31), "HelZen31.txt");
}

TEST_F(HelpPaging, ForwardPastTheLastPageReturnsToTheFirst) {
  HelpPageState state;  // 11
  EXPECT_EQ(HelpPageNext(state, dir.Path()), HelpPageFileName(dir.Path(), 12));
  EXPECT_EQ(HelpPageNext(state, dir.Path()), HelpPageFileName(dir.Path(), 13));
  EXPECT_EQ(HelpPageNext(state, dir.Path()), HelpPageFileName(dir.Path(), 11));
  EXPECT_EQ(state.currentPage, 11);
}

TEST_F(HelpPaging, BackFromTheFirstPage) {
  HelpPageState state;  // 11; page 10 has no file, so the run's first page shows again
  EXPECT_EQ(HelpPageBefore(state, dir.Path()), HelpPageFileName(dir.Path(), 11));
  EXPECT_EQ(state.currentPage, 11);
  // A page one below that exists is shown: 12 back to 11.
  state.currentPage = 12;
  HelpPageBefore(state, dir.Path());
  EXPECT_EQ(state.currentPage, 11);
  // Page 1 stays page 1.
  state.currentPage = 1;
  EXPECT_EQ(HelpPageBefore(state, dir.Path()), HelpPageFileName(dir.Path(), 1));
  EXPECT_EQ(state.currentPage, 1);
}

TEST_F(HelpPaging, PageWithoutFileFallsBackToTheRun) {
  HelpPageState state;
  SetHelpPages(state, 'W');
  state.currentPage = 29;
  EXPECT_EQ(ChooseHelpFile(state, dir.Path()), HelpPageFileName(dir.Path(), 21));
  // The byte counter does not wrap to page 0.
  state.currentPage = 255;
  HelpPageNext(state, dir.Path());
  EXPECT_EQ(state.currentPage, 21);
}

TEST(HelpPage, LinesGetTwoBlanksAndAreCutTo255) {
  test::TempDir dir;
  const std::string path = dir.Write("HelZen11.txt", "first\r\n" + std::string(300, 'x') + "\r\n\r\nlast");
  const auto lines = ReadHelpPage(path);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "  first");
  EXPECT_EQ(lines[1], "  " + std::string(255, 'x'));
  EXPECT_EQ(lines[2], "  ");
  EXPECT_EQ(lines[3], "  last");
}

TEST(HelpPage, MissingFirstPageSaysWhichFile) {
  test::TempDir dir;
  HelpPageState state;
  const std::string path = ChooseHelpFile(state, dir.Path());
  const auto lines = ReadHelpPage(path);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

TEST(HelpWindow, StandsAtTheRightEdgeOfTheScreen) {
  const HelpWindowPlace wide = HelpWindowGeometry(350, 1920, 1080);
  EXPECT_EQ(wide.left, 1920 - 350 - 10);
  EXPECT_EQ(wide.top, 10);
  EXPECT_EQ(wide.height, 1030);
  EXPECT_EQ(HelpWindowGeometry(100, 1920, 1080).width, 350);  // at least 350
  // A screen narrower than the window: 10 pixels either side.
  const HelpWindowPlace narrow = HelpWindowGeometry(350, 355, 600);
  EXPECT_EQ(narrow.left, 10);
  EXPECT_EQ(narrow.width, 335);
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// The pages shipped in data/: each view's run starts at its first page, and every line fits a short text.
TEST(ShippedHelpPages, EveryRunHasItsFirstPageAndShortLines) {
  const std::string folder = test::DataFile("");
  for (const char view : {'S', 'W', 'L'}) {
    HelpPageState state;
    SetHelpPages(state, view);
    ASSERT_TRUE(test::FileReadable(HelpPageFileName(folder, state.firstPage))) << view;
    int pages = 0;
    do {
      const std::string file = ChooseHelpFile(state, folder);
      const auto lines = ReadHelpPage(file);
      EXPECT_GT(lines.size(), 5u) << file;
      for (const std::string& line : lines) EXPECT_LE(line.size(), 2u + 255u) << file;
      HelpPageNext(state, folder);
      ++pages;
    } while (state.currentPage != state.firstPage && pages < 20);
    EXPECT_GE(pages, 2) << view;
    EXPECT_LT(pages, 20) << view;  // the run ends and paging returns to its first page
  }
}

}  // namespace
}  // namespace zen
