/*
 * Lets the user pick one element set from a list sorted by name, with a memo describing the
 * current line. ChooseElementSet stores the list and runs the dialog; showEvent then clears the
 * former answer, sorts the sets and fills lines_ and the list widget in the same order, so a row
 * indexes both. The buttons set the public result fields first and close the dialog afterwards,
 * and ChooseElementSet turns those fields into its return value.
 */
#include "windows/ElementListChooser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "windows/ChooserList.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {
// The narrowest column: three of them across the list.
constexpr int kColumnWidth = 112;
}  // namespace

TfmSatMel::TfmSatMel(QWidget* parent) : QDialog(parent) {
  SetUpChooserDialog(this, "fmSatMel", 365, 328);
  setWindowTitle(ScreenText(std::string(" Выбор. Объект."_cp)));
  askPictureFileName = PictureFileDialog(this);

  ListSat = MakeChooserList(this, kColumnWidth, clLime);
  MemoElm = MakeChooserMemo(this, "MemoElm", 110);
  SetBackground(MemoElm, clYellow);
  SetTextColour(MemoElm, clPurple);
  ButSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  ButSel->setObjectName("ButSel");
  ButSel->setDefault(true);
  ButEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  ButEsc->setObjectName("ButEsc");
  ButFol = new QPushButton(ScreenText(std::string("папка"_cp)), this);
  ButFol->setObjectName("ButFol");
  ButUpd = new QPushButton(ScreenText(std::string("обновить элементы"_cp)), this);
  ButUpd->setObjectName("ButUpd");
  ButUpd->setToolTip(ScreenText(std::string("загрузить текущие наборы элементов из источников sources.txt"_cp)));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButSel);
  buttons->addWidget(ButFol);
  buttons->addWidget(ButUpd);
  buttons->addWidget(ButEsc);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListSat, 1);
  layout->addWidget(MemoElm);
  layout->addLayout(buttons);

  // Shared by the button and the close keys, so both leave the same result.
  auto cancel = [this] {
    chosen = false;
    number = -1;
    reject();
  };
  connect(ButSel, &QPushButton::clicked, this, [this] { Accept(); });
  connect(ButEsc, &QPushButton::clicked, this, cancel);
  connect(ButFol, &QPushButton::clicked, this, [this] {
    // The folder is not chosen here: the dialog closes as rejected, and the flag tells the caller
    // why. wantUpdate works the same way.
    wantFolder = true;
    chosen = false;
    number = -1;
    reject();
  });
  connect(ButUpd, &QPushButton::clicked, this, [this] {
    wantUpdate = true;
    chosen = false;
    number = -1;
    reject();
  });
  connect(ListSat, &QListWidget::currentRowChanged, this, [this](int row) { Describe(row); });
  connect(ListSat, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
  // askPictureFileName is read when the key is pressed, so a function assigned after construction
  // is the one used.
  auto picture = [this] { SaveDialogPicture(this, askPictureFileName); };
  InstallChooserListKeys(this, ListSat, [this] { Accept(); }, cancel, picture);
  // With empty accept and cancel callbacks the filter takes only Ctrl+S, and the memo gets its
  // other keys.
  MemoElm->installEventFilter(new ChooserKeys(this, nullptr, nullptr, picture));
}

ElementSetChoice TfmSatMel::ChooseElementSet(ElementListState& elements_) {
  // The pointer is kept after exec returns, so the list has to outlive any later showing of this
  // dialog.
  elements = &elements_;
  exec();
  return {chosen, chosen ? number : -1, wantFolder, wantUpdate};
}

void TfmSatMel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog object can be shown again, so an answer from the last showing must not leak into
  // this one.
  chosen = false;
  number = -1;
  wantFolder = false;
  wantUpdate = false;
  ListSat->hide();
  if (elements != nullptr) {
    // Sorting changes the numbers of the sets, and the chart's entries refer to sets by number.
    // They are renumbered at once from the returned mapping; otherwise they would point at other
    // satellites.
    const std::vector<int> moved = SortElementsByName(*elements);
    if (chartObjects != nullptr) RenumberChartSatellites(*chartObjects, moved);
  }
  Fill();
  ListSat->show();
  // Focus comes after show(), because a hidden widget cannot take it.
  ListSat->setFocus();
}

void TfmSatMel::Fill() {
  lines_ = elements != nullptr ? ElementSetLines(*elements) : std::vector<ChooserLine>{};
  FillChooserList(ListSat, lines_, kColumnWidth);
  if (!lines_.empty()) ListSat->setCurrentRow(0);
  // Called directly because the row signal may not come when the row stays the same, and an empty
  // list still needs its memo cleared.
  Describe(ListSat->currentRow());
}

void TfmSatMel::Describe(int row) {
  MemoElm->clear();
  // The current row is -1 when the list has none, and the row signal can arrive while the list is
  // being refilled.
  if (row < 0 || row >= static_cast<int>(lines_.size()) || elements == nullptr) return;
  // The memo text gets the place counted from 1 and the total: row 0 of 20 lines is passed as 1
  // and 20.
  for (const std::string& line :
       ElementSetMemo(*elements, lines_[static_cast<std::size_t>(row)], row + 1, static_cast<int>(lines_.size())))
    MemoElm->appendPlainText(ScreenText(line));
}

void TfmSatMel::Accept() {
  const int row = ListSat->currentRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  chosen = true;
  // The caller needs the set's own number, which the line carries; the row is only a place on the
  // screen.
  number = lines_[static_cast<std::size_t>(row)].number;
  accept();
}

}  // namespace zen
