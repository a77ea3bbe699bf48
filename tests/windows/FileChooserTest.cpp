// The file and folder choosers, alone and behind the element-file choice.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "DialogTestKeys.h"
#include "text/Cp1251.h"
#include "shell/FileChoice.h"
#include "shell/Session.h"
#include "windows/DialogKit.h"
#include "windows/FileChooser.h"
#include "windows/FolderChooser.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

// Choose returns only once the dialog has closed, so the checks are handed to WhenModal first and
// run while the chooser is open. The last step in the lambda has to close the dialog.
TEST(TfmSelFel, ListsTheMaskPreviewsAndAccepts) {
  test::TempDir dir;
  dir.Write("b.tle", "line one\r\nline two\r\n");
  dir.Write("a.tle", "");
  dir.Write("c.dat", "");
  TfmSelFel chooser;
  FileChooserRequest request{" x", "*.tle", dir.Path(), false, true};
  test::WhenModal([&] {
    // The mask leaves out c.dat. The list is in name order, not in the order of writing, so row 0
    // is the empty a.tle.
    ASSERT_EQ(chooser.FileElemBox->count(), 2);
    EXPECT_TRUE(chooser.ButtonFol->isVisible());
    EXPECT_EQ(chooser.MemoFile->text().toStdString(), dir.Path() + "/a.tle");
    // The list holds two lines both before and after the preview, so the count alone can't tell
    // the states apart; the text of the second line does.
    ASSERT_EQ(chooser.ListBoxText->count(), 2);
    EXPECT_EQ(chooser.ListBoxText->item(1)->text(),
              ScreenText(std::string(" один щелчок для просмотра содержания"_cp)));
    // Row 1 is b.tle. The preview drops the CR LF endings, hence a bare "line two".
    chooser.FileElemBox->setCurrentRow(1);
    chooser.ShowFileLines();
    ASSERT_EQ(chooser.ListBoxText->count(), 2);
    EXPECT_EQ(chooser.ListBoxText->item(1)->text().toStdString(), "line two");
    test::PressKey(chooser.FileElemBox, Qt::Key_Return);
  });
  const FileChooserResult result = chooser.Choose(request);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.chosenFile, dir.Path() + "/b.tle");
  // A child widget of a hidden dialog is not visible either, so this holds because the dialog has
  // closed.
  EXPECT_FALSE(chooser.ButtonFol->isVisible());
}

TEST(TfmSelFel, CatalogueChooserNeverPreviews) {
  test::TempDir dir;
  dir.Write("TYC2bin.dat", "binary");
  TfmSelFel chooser;
  test::WhenModal([&] {
    // A file matches the mask here, so the single line is not due to an empty list.
    EXPECT_EQ(chooser.ListBoxText->count(), 1);
    chooser.ShowFileLines();
    EXPECT_EQ(chooser.ListBoxText->count(), 1);
    test::PressKey(chooser.FileElemBox, Qt::Key_Escape);
  });
  EXPECT_FALSE(chooser.Choose({" y", "*bin.dat", dir.Path(), true, false}).accepted);
}

TEST(TfmSelFel, FolderButtonAsksForAFolder) {
  test::TempDir dir;
  dir.Write("a.tle", "");
  TfmSelFel chooser;
  test::WhenModal([&] { chooser.ButtonFol->click(); });
  const FileChooserResult result = chooser.Choose({" x", "*.tle", dir.Path(), false, true});
  // Asking for a folder is not an acceptance: the caller has to look at wantFolder before taking
  // the result for a cancel.
  EXPECT_FALSE(result.accepted);
  EXPECT_TRUE(result.wantFolder);
}

TEST(TfmSelFol, ChoosesTheFolderShown) {
  test::TempDir dir;
  dir.Write("visual.tle", "");
  TfmSelFol chooser(std::string(" Папка: наборы элементов"_cp), std::string(kElementFileMask), dir.Path());
  test::WhenModal([&] {
    EXPECT_EQ(chooser.windowTitle(), ScreenText(std::string(" Папка: наборы элементов"_cp)));
    // The folder is shown with the separator that ends it.
    EXPECT_EQ(chooser.MemoPath->text(), ScreenText(std::string("выбрана папка: '"_cp) + dir.Path() + "/'"));
    ASSERT_EQ(chooser.FileListBox->count(), 1);
    test::PressKey(chooser.DirListBox, Qt::Key_Return);
  });
  chooser.exec();
  EXPECT_TRUE(chooser.accepted);
  // The result lacks the ending separator that the memo shows.
  EXPECT_EQ(chooser.chosenFolder, dir.Path());
}

TEST(TfmSelFol, RootKeepsItsSlashAndQCancels) {
  TfmSelFol chooser("t", "*", "/");
  test::WhenModal([&] { test::PressKey(chooser.DirListBox, Qt::Key_Q, Qt::NoModifier, "q"); });
  chooser.exec();
  EXPECT_FALSE(chooser.accepted);
  // Cancelling leaves the result empty although the chooser still stands in a folder.
  EXPECT_TRUE(chooser.chosenFolder.empty());
  EXPECT_EQ(chooser.CurrentFolder(), "/");
  EXPECT_EQ(chooser.MemoPath->text(), ScreenText(std::string("выбрана папка: '/'"_cp)));
  TfmSelFol root("t", "*", "/");
  test::WhenModal([&] { root.BitBtnSel->click(); });
  root.exec();
  // The root is the exception to dropping the separator: without it the path would be empty, the
  // same as after a cancel.
  EXPECT_EQ(root.chosenFolder, "/");
}

}  // namespace
}  // namespace zen
