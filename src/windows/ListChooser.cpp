/*
 * Runs a modal choice of one line from a list, with a memo that describes the current line. Choose
 * calls Prepare to load the request, then exec, whose showEvent clears the results of the previous
 * run. While the dialog is open, a row change updates selectedLine and the memo, and the buttons,
 * a double click or the key filter end it. Qt rows count from 0 but lines here count from 1, so
 * the code converts at each crossing.
 */
#include "windows/ListChooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "sites/SiteChoice.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {
constexpr int kWidth = 364, kHeight = 297, kWidestWidth = 900;
}  // namespace

TfmSelHol::TfmSelHol(QWidget* parent) : QDialog(parent) {
  setObjectName("fmSelHol");
  setWindowTitle(ScreenText(std::string(" Выбор. "_cp)));
  setFixedSize(kWidth, kHeight);
  SetBackground(this, clGreen);
  askPictureFileName = PictureFileDialog(this);

  ListBox = new QListWidget(this);
  ListBox->setObjectName("ListBox");
  // Items run down the first column and wrap into the next; Adjust lays them out again when the
  // list is resized.
  ListBox->setFlow(QListView::TopToBottom);
  ListBox->setWrapping(true);
  ListBox->setResizeMode(QListView::Adjust);
  ListBox->setFont(QFont("Courier New", 9, QFont::Bold));
  SetBackground(ListBox, clYellow);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  Memo->setMaximumHeight(90);
  Memo->hide();
  BitSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  BitSel->setObjectName("BitSel");
  BitSel->setDefault(true);
  BitEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  BitEsc->setObjectName("BitEsc");
  ButtonAdd = new QPushButton(ScreenText(std::string("добавить"_cp)), this);
  ButtonAdd->setObjectName("ButtonAdd");
  ButtonAdd->hide();
  ButtonAdd->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitSel);
  buttons->addWidget(ButtonAdd);
  buttons->addWidget(BitEsc);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox, 1);
  layout->addWidget(Memo);
  layout->addLayout(buttons);

  connect(BitSel, &QPushButton::clicked, this, [this] { Accept(); });
  connect(BitEsc, &QPushButton::clicked, this, [this] { reject(); });
  // Adding closes the dialog as a rejection, so accepted stays false and addPressed alone tells it
  // from a cancel.
  connect(ButtonAdd, &QPushButton::clicked, this, [this] {
    addPressed = true;
    reject();
  });
  // Clearing the list can report row -1, which must not reach selectedLine.
  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SelectLine(row + 1);
  });
  connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
  ListBox->installEventFilter(new ListLetterJump(ListBox));
  // Qt runs the filter installed last first, so ChooserKeys sees a key before ListLetterJump does.
  ListBox->installEventFilter(new ChooserKeys(
      this, [this] { Accept(); }, [this] { reject(); },
      [this] { SaveDialogPicture(this, askPictureFileName); }));
}

// Keeps the sites pointer without copying the list, so it must stay valid while the dialog can
// still fill its memo. Title, mode and lineCount are set before the row is selected, because
// setCurrentRow can trigger FillMemo, which reads them.
void TfmSelHol::Prepare(const ListChooserRequest& request, const SiteList* sites) {
  sites_ = sites;
  title = request.title;
  mode = request.mode;
  ListBox->clear();
  for (const std::string& line : request.lines) ListBox->addItem(ScreenText(line));
  lineCount = ListBox->count();
  // Zero or negative columns count as one, which also keeps the divisions below from dividing by
  // zero.
  const int columns = request.columns > 0 ? request.columns : 1;
  // Undoes any widening left by an earlier request.
  setFixedSize(kWidth, kHeight);
  // Two columns, for example, give cells (364 - 30) / 2 = 167 pixels wide.
  ListBox->setGridSize(QSize((kWidth - 30) / columns, 16));
  FitListColumns(ListBox, (kWidth - 30) / columns);
  // Columns widened to their longest line would not all fit: the window widens (within the screen) rather than
  // cut the last column.
  const int needed = columns * ListBox->gridSize().width() + 30;
  // Three columns of 150 pixels need 480 and get it; three of 300 need 930 and are held to 900.
  if (needed > kWidth) setFixedSize(std::min(needed, kWidestWidth), kHeight);
  ButtonAdd->setVisible(request.showAdd);
  ButtonAdd->setEnabled(request.showAdd);
  if (request.selectedLine >= 1 && request.selectedLine <= lineCount)
    ListBox->setCurrentRow(request.selectedLine - 1);
}

ListChooserResult TfmSelHol::Choose(const ListChooserRequest& request, const SiteList* sites) {
  Prepare(request, sites);
  exec();
  return {accepted, addPressed, accepted ? selectedLine : 0};
}

void TfmSelHol::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowTitle(ScreenText(std::string(" Выбор. "_cp) + title));
  accepted = false;
  addPressed = false;
  lineCount = ListBox->count();
  // With no current row the first line is assumed, even in an empty list; FillMemo and Accept
  // check lineCount for that case.
  selectedLine = ListBox->currentRow() >= 0 ? ListBox->currentRow() + 1 : 1;
  SetBackground(Memo, clLime);
  Memo->show();
  FillMemo();
  ListBox->setFocus();
}

void TfmSelHol::SelectLine(int line) {
  selectedLine = line;
  FillMemo();
}

void TfmSelHol::FillMemo() {
  Memo->clear();
  // The range test comes first because item() returns null for a row that does not exist.
  const std::string text =
      selectedLine >= 1 && selectedLine <= lineCount ? ProgramText(ListBox->item(selectedLine - 1)->text()) : "";
  // Stands in when Prepare was given no sites, so that the null pointer is not dereferenced.
  static const SiteList kNoSites{};
  for (const std::string& line :
       ListChooserMemo(mode, title, text, selectedLine, lineCount, sites_ != nullptr ? *sites_ : kNoSites))
    Memo->appendPlainText(ScreenText(line));
}

void TfmSelHol::Accept() {
  // An empty list offers nothing to accept.
  if (lineCount < 1) return;
  accepted = true;
  accept();
}

}  // namespace zen
