// The list chooser: keys, selection, memo, "добавить" and the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "DialogTestKeys.h"
#include "shell/ChoiceList.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"
#include "sites/Sites.h"
#include "windows/ListChooser.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

ListChooserRequest StepRequest() {
  ChoiceList list;
  BuildStepList(list);
  ListChooserRequest request;
  request.title = std::string("Шаг по времени."_cp);
  request.lines = ChooserLines(list);
  request.selectedLine = 18;
  return request;
}

TEST(TfmSelHol, EnterAcceptsTheSelectedLine) {
  TfmSelHol chooser;
  test::WhenModal([&] {
    EXPECT_EQ(chooser.windowTitle(), ScreenText(std::string(" Выбор. Шаг по времени."_cp)));
    EXPECT_TRUE(chooser.Memo->toPlainText().contains(ScreenText(std::string("Строка номер 18.  Всего 30 строк"_cp))));
    EXPECT_FALSE(chooser.ButtonAdd->isVisible());
    chooser.ListBox->setCurrentRow(25);
    test::PressKey(chooser.ListBox, Qt::Key_Return);
  });
  const ListChooserResult result = chooser.Choose(StepRequest());
  EXPECT_TRUE(result.accepted);
  EXPECT_EQ(result.selectedLine, 26);
}

// The field chooser as the main window opens it (three columns): every line whole in view, "10°00'" of the last
// column too, with nothing to scroll sideways.
TEST(TfmSelHol, FieldSizesAreWholeInView) {
  ChoiceList list;
  BuildFieldList(list, true, 467, 314);
  ListChooserRequest request;
  request.title = std::string("Размер поля зрения."_cp);
  request.lines = ChooserLines(list);
  request.selectedLine = 1;
  request.columns = 3;
  TfmSelHol chooser;
  test::WhenModal([&] {
    // Lets pending layout and resize events finish; the item rectangles measured below depend on
    // the final viewport width.
    QApplication::processEvents();
    QListWidget* box = chooser.ListBox;
    ASSERT_GT(box->count(), 8);
    for (int row = 0; row < box->count(); ++row) {
      const QRect r = box->visualItemRect(box->item(row));
      // The width of the text itself is measured, since an item's rectangle may be narrower than
      // its text and would hide a cut-off line. The left edge is in viewport coordinates, so left
      // plus text width must not pass the viewport's width.
      const int text = box->fontMetrics().horizontalAdvance(box->item(row)->text());
      EXPECT_LE(r.left() + text, box->viewport()->width()) << box->item(row)->text().toStdString();
    }
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
    chooser.reject();
  });
  chooser.Choose(request);
}

TEST(TfmSelHol, EscAndQCancel) {
  for (int key : {int(Qt::Key_Escape), int(Qt::Key_Q)}) {
    // A new chooser for each key, so that nothing left from the Esc pass can affect the Q pass.
    TfmSelHol chooser;
    test::WhenModal([&] { test::PressKey(chooser.ListBox, key, Qt::NoModifier, key == Qt::Key_Q ? "q" : ""); });
    const ListChooserResult result = chooser.Choose(StepRequest());
    EXPECT_FALSE(result.accepted) << key;
    EXPECT_FALSE(chooser.isVisible());
  }
}

TEST(TfmSelHol, AddClosesWithoutAChoiceInSiteMode) {
  TfmSelHol chooser;
  const SiteList sites = DefaultSiteList();
  ListChooserRequest request;
  request.title = std::string("Пункт наблюдений."_cp);
  request.lines = {std::string("   Звенигород"_cp)};
  request.mode = 1;
  request.showAdd = true;
  test::WhenModal([&] {
    EXPECT_TRUE(chooser.ButtonAdd->isVisible());
    EXPECT_TRUE(chooser.Memo->toPlainText().contains(ScreenText(std::string("широта  "_cp))));
    chooser.ButtonAdd->click();
  });
  const ListChooserResult result = chooser.Choose(request, &sites);
  // Add closes the dialog with accepted false, just as a cancel does; only addPressed tells the
  // two apart.
  EXPECT_FALSE(result.accepted);
  EXPECT_TRUE(result.addPressed);
}

TEST(TfmSelHol, CtrlSSavesThePictureOfTheDialog) {
  test::TempDir dir;
  TfmSelHol chooser;
  const std::string path = dir.Path() + "/list.bmp";
  int asked = 0;
  // Stands in for the question about the file name, so no second dialog opens inside the modal
  // one. The counter shows that one key press asks once.
  chooser.askPictureFileName = [&]() -> std::optional<std::string> {
    ++asked;
    return path;
  };
  test::WhenModal([&] {
    test::PressKey(chooser.ListBox, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(chooser.isVisible());  // the picture does not close the chooser
    // Saving leaves the chooser open, so Esc is needed to let Choose return.
    test::PressKey(chooser.ListBox, Qt::Key_Escape);
  });
  chooser.Choose(StepRequest());
  EXPECT_EQ(asked, 1);
  QImage picture(QString::fromStdString(path));
  // QImage gives a null image when a file is missing or can't be decoded, so this covers both the
  // writing and the format.
  ASSERT_FALSE(picture.isNull());
  // A dialog's picture is its outer size (offscreen the frame adds nothing to the client's 364 x 297).
  EXPECT_GE(picture.width(), 364);
  EXPECT_GE(picture.height(), 297);
}

TEST(TfmSelHol, EmptyListAcceptsNothing) {
  TfmSelHol chooser;
  test::WhenModal([&] {
    // With no line to select, Return neither accepts nor closes. The cancel button then ends the
    // dialog; without it Choose would not return.
    test::PressKey(chooser.ListBox, Qt::Key_Return);
    EXPECT_TRUE(chooser.isVisible());
    chooser.BitEsc->click();
  });
  ListChooserRequest request;
  EXPECT_FALSE(chooser.Choose(request).accepted);
}

}  // namespace
}  // namespace zen
