// The element-set chooser: alphabetical list, memo, "папка".
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <chrono>
#include <utility>
#include <vector>
#include <thread>

#include "DialogTestKeys.h"
#include "windows/ElementListChooser.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {

TEST(TfmSatMel, SortedListChosenByDoubleClickOrEnter) {
  ElementListState elements;
  const char* names[] = {"ZARYA", "AQUA", "LAGEOS"};
  ReplaceElementList(elements, std::vector<TElementSet>(3));
  for (int k = 0; k < 3; ++k) elements.ElementList[k].Name = names[k];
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

TEST(TfmSatMel, ColumnsHoldTheNamesAndALetterJumps) {
  ElementListState elements;
  const char* names[] = {"SL-14 R/B (26546)", "MOLNIYA 1-93", "SL-14 R/B (26547)", "AQUA", "LAGEOS 2",
                         "AQUA DEB", "MOLNIYA 3-50"};
  ReplaceElementList(elements, std::vector<TElementSet>(7));
  for (int k = 0; k < 7; ++k) elements.ElementList[k].Name = names[k];
  TfmSatMel chooser;
  test::WhenModal([&] {
    const QFontMetrics metrics(chooser.ListSat->font());
    for (int row = 0; row < chooser.ListSat->count(); ++row) {
      QListWidgetItem* item = chooser.ListSat->item(row);
      EXPECT_GE(chooser.ListSat->visualItemRect(item).width(), metrics.horizontalAdvance(item->text()))
          << item->text().toStdString();
    }
    // Sorted: AQUA, AQUA DEB, LAGEOS 2, MOLNIYA 1-93, MOLNIYA 3-50, SL-14 ..., SL-14 ...
    test::PressKey(chooser.ListSat, Qt::Key_M, Qt::NoModifier, "m");
    EXPECT_EQ(chooser.ListSat->currentRow(), 3);
    test::PressKey(chooser.ListSat, Qt::Key_M, Qt::NoModifier, "M");
    EXPECT_EQ(chooser.ListSat->currentRow(), 4);
    test::PressKey(chooser.ListSat, Qt::Key_M, Qt::NoModifier, "m");  // round to the first again
    EXPECT_EQ(chooser.ListSat->currentRow(), 3);
    test::PressKey(chooser.ListSat, Qt::Key_S, Qt::NoModifier, "s");
    EXPECT_EQ(chooser.ListSat->currentRow(), 5);
    test::PressKey(chooser.ListSat, Qt::Key_Z, Qt::NoModifier, "z");  // no such line: the selection stays
    EXPECT_EQ(chooser.ListSat->currentRow(), 5);
    EXPECT_TRUE(chooser.MemoElm->toPlainText().contains("SL-14 R/B (26546)"));
    test::PressKey(chooser.ListSat, Qt::Key_Q, Qt::NoModifier, "q");  // still the cancel
  });
  const ElementSetChoice choice = chooser.ChooseElementSet(elements);
  EXPECT_FALSE(choice.chosen);
}

// A name typed in quick succession searches by the whole prefix: "ISS" reaches ISS, not SDO (the first line
// with an S); a pause starts a new prefix.
TEST(TfmSatMel, TypedNameSearchesByTheWholePrefix) {
  ElementListState elements;
  std::vector<TElementSet> records;
  for (const char* name : {"SDO", "IRIDIUM 33", "ISS (ZARYA)", "SL-16 R/B", "ISIS 1"}) {
    records.emplace_back();
    records.back().Name = name;
  }
  ReplaceElementList(elements, std::move(records));
  TfmSatMel chooser;
  test::WhenModal([&] {
    // Sorted: IRIDIUM 33, ISIS 1, ISS (ZARYA), SDO, SL-16 R/B.
    auto current = [&] { return chooser.ListSat->currentItem()->text().trimmed().toStdString(); };
    test::PressKey(chooser.ListSat, Qt::Key_I, Qt::NoModifier, "I");
    EXPECT_EQ(current(), "IRIDIUM 33");  // the selected line already begins so
    test::PressKey(chooser.ListSat, Qt::Key_S, Qt::NoModifier, "S");
    EXPECT_EQ(current(), "ISIS 1");
    test::PressKey(chooser.ListSat, Qt::Key_S, Qt::NoModifier, "S");
    EXPECT_EQ(current(), "ISS (ZARYA)");
    std::this_thread::sleep_for(std::chrono::milliseconds(ListLetterJump::kTypingPauseMs + 100));
    test::PressKey(chooser.ListSat, Qt::Key_S, Qt::NoModifier, "s");
    EXPECT_EQ(current(), "SDO");
    test::PressKey(chooser.ListSat, Qt::Key_L, Qt::NoModifier, "l");
    EXPECT_EQ(current(), "SL-16 R/B");
    chooser.reject();
  });
  const ElementSetChoice choice = chooser.ChooseElementSet(elements);
  EXPECT_FALSE(choice.chosen);
}

}  // namespace
}  // namespace zen
