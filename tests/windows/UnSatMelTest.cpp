// The element-set chooser: alphabetical list, memo, "папка".
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "DialogTestKeys.h"
#include "orbits/UnSatMel.h"
#include "text/Cp1251.h"
#include "shell/UnDialogKit.h"

namespace zen {
namespace {

TEST(TfmSatMel, SortedListChosenByDoubleClickOrEnter) {
  ElementListState elements;
  const char* names[] = {"ZARYA", "AQUA", "LAGEOS"};
  for (int k = 0; k < 3; ++k) elements.ElementList[k].Name = names[k];
  elements.ElementCount = 3;
  TfmSatMel chooser;
  test::WhenModal([&] {
    ASSERT_EQ(chooser.ListSat->count(), 3);
    EXPECT_EQ(chooser.ListSat->item(0)->text().toStdString(), "   AQUA");
    EXPECT_TRUE(chooser.MemoElm->toPlainText().contains(ScreenText(std::string("объект 1 из 3 объектов"_cp))));
    chooser.ListSat->setCurrentRow(2);
    test::PressKey(chooser.ListSat, Qt::Key_Enter);
  });
  const ElementSetChoice choice = chooser.ChooseElementSet(elements);
  EXPECT_TRUE(choice.chosen);
  EXPECT_EQ(choice.number, 3);
  EXPECT_EQ(elements.ElementList[2].Name, "ZARYA");
}

TEST(TfmSatMel, FolderButtonClosesAsCancelled) {
  ElementListState elements;
  TfmSatMel chooser;
  test::WhenModal([&] {
    test::PressKey(chooser.ListSat, Qt::Key_Return);  // an empty list: nothing to choose
    EXPECT_TRUE(chooser.isVisible());
    chooser.ButFol->click();
  });
  const ElementSetChoice choice = chooser.ChooseElementSet(elements);
  EXPECT_FALSE(choice.chosen);
  EXPECT_EQ(choice.number, -1);
  EXPECT_TRUE(choice.wantFolder);
}

}  // namespace
}  // namespace zen
