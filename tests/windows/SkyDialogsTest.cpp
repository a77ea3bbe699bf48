// The command routines over the long-lived dialogs: step and field choices, the element-file choice's fallback.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "DialogTestKeys.h"
#include "text/Cp1251.h"
#include "shell/FileChoice.h"
#include "shell/Session.h"
#include "windows/DialogKit.h"
#include "windows/FileChooser.h"
#include "windows/FolderChooser.h"
#include "windows/SkyDialogs.h"
#include "windows/ListChooser.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(SkyDialogs, TimeStepTakesTheChosenEntry) {
  QWidget main;
  Session session;
  SkyDialogs dialogs(&main, session);
  test::WhenModal([&] {
    EXPECT_EQ(dialogs.fmSelHol->ListBox->currentRow(), 17);  // one hour, position 18
    dialogs.fmSelHol->ListBox->setCurrentRow(25);
    test::PressKey(dialogs.fmSelHol->ListBox, Qt::Key_Return);
  });
  EXPECT_TRUE(ChooseTimeStep(dialogs, session));
  EXPECT_EQ(session.timeStepIndex, 26);
  EXPECT_EQ(session.timeStep, 10 * (1.0L / 86400));
  // Cancelled: nothing changes.
  test::WhenModal([&] { test::PressKey(dialogs.fmSelHol->ListBox, Qt::Key_Escape); });
  EXPECT_FALSE(ChooseTimeStep(dialogs, session));
  EXPECT_EQ(session.timeStepIndex, 26);
}

TEST(SkyDialogs, FieldSizeForTheChartsBox) {
  QWidget main;
  Session session;
  session.brightListInUse = true;
  session.chart.halfWidthPx = 400;
  session.chart.halfHeightPx = 300;
  SkyDialogs dialogs(&main, session);
  test::WhenModal([&] {
    ASSERT_EQ(dialogs.fmSelHol->ListBox->count(), 12);
    EXPECT_EQ(dialogs.fmSelHol->ListBox->item(0)->text(), ScreenText(Utf8ToCp1251("      40°00'  x  30°00'")));
    dialogs.fmSelHol->ListBox->setCurrentRow(3);
    dialogs.fmSelHol->BitSel->click();
  });
  EXPECT_TRUE(ChooseFieldSize(dialogs, session));
  EXPECT_EQ(session.fieldIndex, 4);
  EXPECT_EQ(session.chart.fieldHalfHeight, 11.25L);
}

TEST(SkyDialogs, ElementFileFromAnEmptyFolderGoesThroughTheFolderChooser) {
  test::TempDir empty, other;
  other.Write("visual.tle", "");
  QWidget main;
  Session session;
  session.startFolder = session.elementsFolder = empty.Path();
  SkyDialogs dialogs(&main, session);
  // The start folder holds no element file: the folder chooser comes first, then the file chooser on the folder
  // chosen, without its "папка" button.
  test::WhenModalIs<TfmSelFol>([&](TfmSelFol* folders) {
    EXPECT_EQ(folders->windowTitle(), ScreenText(std::string(" Папка: наборы элементов"_cp)));
    folders->ChangeFolder(other.Path());
    test::WhenModalIs<TfmSelFel>([&](TfmSelFel* files) {
      EXPECT_FALSE(files->ButtonFol->isVisible());
      EXPECT_EQ(files->FileElemBox->count(), 1);
      test::PressKey(files->FileElemBox, Qt::Key_Return);
    });
    folders->BitBtnSel->click();
  });
  const FileChooserResult result = ChooseElementFile(dialogs.host, session);
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.chosenFile, other.Path() + "/visual.tle");
  EXPECT_EQ(session.elementsFolder, other.Path());

  // The folder chooser cancelled: nothing chosen and the folder back at the start folder.
  session.elementsFolder = empty.Path();
  test::WhenModalIs<TfmSelFol>([&](TfmSelFol* folders) { folders->BitBtnEsc->click(); });
  EXPECT_FALSE(ChooseElementFile(dialogs.host, session).accepted);
  EXPECT_EQ(session.elementsFolder, empty.Path());
}

}  // namespace
}  // namespace zen
