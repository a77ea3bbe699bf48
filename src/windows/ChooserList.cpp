/*
 * Builds and wires the parts shared by the chooser dialogs: frame, column list, memo, filling and
 * keys. The widgets get their parent at creation, so Qt deletes them with it. The caller places
 * them in a layout, fills the list and hands in the actions its keys run.
 */
#include "windows/ChooserList.h"

#include <QDialog>
#include <QFont>
#include <QListWidget>
#include <QPlainTextEdit>
#include <utility>

#include "windows/DialogKit.h"

namespace zen {

void SetUpChooserDialog(QDialog* dialog, const char* name, int width, int height) {
  dialog->setObjectName(name);
  dialog->setFixedSize(width, height);
  SetBackground(dialog, clGreen);
}

QListWidget* MakeChooserList(QWidget* parent, int columnWidth, TColor background) {
  auto* list = new QListWidget(parent);
  list->setObjectName("ListSat");
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setGridSize(QSize(columnWidth, 16));
  list->setFont(QFont("Courier New", 9, QFont::Bold));
  SetBackground(list, background);
  return list;
}

QPlainTextEdit* MakeChooserMemo(QWidget* parent, const char* name, int maxHeight) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setMaximumHeight(maxHeight);
  memo->setFont(QFont("Courier New", 9, QFont::Bold));
  return memo;
}

void FillChooserList(QListWidget* list, const std::vector<ChooserLine>& lines, int columnWidth) {
  // Silences the list's own signals; the view still updates, since its model is a separate object.
  list->blockSignals(true);
  list->clear();
  for (const ChooserLine& line : lines) list->addItem(ScreenText(line.text));
  list->blockSignals(false);
  // Runs after the filling because the width depends on the texts now in the list.
  FitListColumns(list, columnWidth);
}

void InstallChooserListKeys(QDialog* dialog, QListWidget* list, std::function<void()> accept,
                            std::function<void()> cancel, std::function<void()> picture) {
  // Qt runs the filter installed last first, so ChooserKeys sees a key such as Q before the letter
  // jump does.
  list->installEventFilter(new ListLetterJump(list));
  list->installEventFilter(new ChooserKeys(dialog, std::move(accept), std::move(cancel), std::move(picture)));
}

}  // namespace zen
