// The help window: pages of the view's run, paging by the menu and the arrow keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>

#include "DialogTestKeys.h"
#include "text/Cp1251.h"
#include "shell/UnDialogKit.h"
#include "shell/UnHelZen.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// The folder holds pages 31 and 32 only, so both ends of the run are close: one step forward
// reaches the last page, the next wraps round, and a step back from 31 finds no file.
TEST(TfmHelZen, PagesThroughTheRunAndBack) {
  test::TempDir dir;
  dir.Write("HelZen31.txt", "first page\r\n");
  dir.Write("HelZen32.txt", "second page\r\n");
  const std::string folder = dir.Path();
  TfmHelZen help(folder);
  HelpPageState& pages = help.pages;
  // Mode 'L' puts the start of the run at page 31. It is set before show(), which puts the current
  // page in the memo; without it the window opens on page 11.
  SetHelpPages(pages, 'L');
  int activations = 0;
  help.onActivate = [&] { ++activations; };
  help.show();
  EXPECT_GE(activations, 1);
  EXPECT_EQ(help.windowTitle(), ScreenText(std::string("Zenivard Пояснения"_cp)));
  // The memo text is not the file's bytes: two spaces stand before the line and the closing line
  // break is gone.
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  first page");
  help.mnuHelpNext->trigger();
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  second page");
  test::PressKey(&help, Qt::Key_Right);  // past the last page: the first again
  EXPECT_EQ(pages.currentPage, 31);
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  first page");
  help.mnuHelpBefo->trigger();  // page 30 has no file
  EXPECT_EQ(pages.currentPage, 31);
  // The left arrow also pages back, so it meets the missing page 30 and the file name must still
  // be that of page 31.
  test::PressKey(&help, Qt::Key_Left);
  EXPECT_EQ(help.helpFile(), HelpPageFileName(folder, 31));
}

// No page is written and no run is set, so showing looks for page 11 and puts the path of the
// absent file in the memo instead of a text.
TEST(TfmHelZen, MissingFirstPageNamesTheFile) {
  test::TempDir dir;
  const std::string folder = dir.Path();
  TfmHelZen help(folder);
  help.show();
  EXPECT_TRUE(help.moHelp->toPlainText().contains(QString::fromStdString(HelpPageFileName(folder, 11))));
}

}  // namespace
}  // namespace zen
