/*
 * Lets the user pick one chart object from a list that can be reordered and filtered, and hands
 * back its number. A Choose call stores pointers to the caller's data and runs the modal loop;
 * showEvent resets the choice and builds the list, and a click on an order or on the visibility
 * box repeats Sort, then Refill. Row k of the widget and lines_[k] must stand for the same object,
 * because Describe and Accept find the line by the row's index. Closing goes through done, which
 * drops the lines and, after a cancel, the choice.
 */
#include "windows/SatelliteChooser.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "windows/ChooserList.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {
// The narrowest column: four of them across the list.
constexpr int kColumnWidth = 130;
}  // namespace

TfmSelSat::TfmSelSat(QWidget* parent) : QDialog(parent) {
  SetUpChooserDialog(this, "fmSelSat", 562, 390);
  askPictureFileName = PictureFileDialog(this);

  ListSat = MakeChooserList(this, kColumnWidth, clYellow);
  MemoSat = MakeChooserMemo(this, "MemoSat", 100);
  BitSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  BitSel->setObjectName("BitSel");
  BitSel->setDefault(true);
  // Both buttons stay hidden until showEvent has filled the list.
  BitSel->hide();
  BitEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  BitEsc->setObjectName("BitEsc");
  BitEsc->hide();
  LabelOrder = new QLabel(ScreenText(std::string("порядок в списке"_cp)), this);
  QFont bold = LabelOrder->font();
  bold.setBold(true);
  LabelOrder->setFont(bold);
  SetTextColour(LabelOrder, clMaroon);
  CheckBoxVis = new QCheckBox(ScreenText(std::string("видимость"_cp)), this);
  CheckBoxVis->setObjectName("CheckBoxVis");
  auto radio = [this](const char* name, std::string_view caption) {
    auto* button = new QRadioButton(ScreenText(std::string(caption)), this);
    button->setObjectName(name);
    // clicked comes from the user's action and not from setChecked, so the resets in showEvent do
    // not start a sort and refill of their own.
    connect(button, &QRadioButton::clicked, this, [this] {
      Sort();
      Refill();
    });
    return button;
  };
  rbAlph = radio("rbAlph", "алфавит"_cp);
  rbMot = radio("rbMot", "сред. движение"_cp);
  rbEcc = radio("rbEcc", "эксцентриситет"_cp);
  rbIncl = radio("rbIncl", "наклонение"_cp);
  rbRange = radio("rbRange", "расстояние"_cp);
  rbAltit = radio("rbAltit", "высота (угол) "_cp);
  connect(CheckBoxVis, &QCheckBox::clicked, this, [this] {
    Sort();
    Refill();
  });

  auto* panel = new QVBoxLayout;
  panel->addWidget(LabelOrder);
  panel->addWidget(CheckBoxVis);
  for (QRadioButton* button : {rbAlph, rbMot, rbEcc, rbIncl, rbRange, rbAltit}) panel->addWidget(button);
  panel->addStretch(1);
  panel->addWidget(BitSel);
  panel->addWidget(BitEsc);
  auto* left = new QVBoxLayout;
  left->addWidget(ListSat, 1);
  left->addWidget(MemoSat);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(panel);

  connect(BitSel, &QPushButton::clicked, this, [this] { Accept(); });
  connect(BitEsc, &QPushButton::clicked, this, [this] { reject(); });
  // The setCurrentRow call in Refill fires this as well as the user's moves.
  connect(ListSat, &QListWidget::currentRowChanged, this, [this](int row) { Describe(row); });
  connect(ListSat, &QListWidget::itemDoubleClicked, this, [this] { Accept(); });
  InstallChooserListKeys(
      this, ListSat, [this] { Accept(); }, [this] { reject(); },
      [this] { SaveDialogPicture(this, askPictureFileName); });
}

int TfmSelSat::ChooseChartObject(const std::string& title_, ChartObjectList& objects_,
                                 const ElementListState& elements_) {
  title = title_;
  objects = &objects_;
  elements = &elements_;
  satellitesOnly = false;
  preselectedCatalogueNumber = 0;
  exec();
  // Both members outlive the modal call: Accept sets them, and done puts them back on any other
  // way out.
  return accepted ? number : -1;
}

int TfmSelSat::ChooseChartSatellite(const std::string& title_, ChartObjectList& objects_,
                                    const ElementListState& elements_, std::int32_t preselected) {
  title = title_;
  objects = &objects_;
  elements = &elements_;
  satellitesOnly = true;
  preselectedCatalogueNumber = preselected;
  exec();
  // The restriction and the preselection hold for this one call; a later showing that sets the
  // public fields by hand starts with the full list.
  satellitesOnly = false;
  preselectedCatalogueNumber = 0;
  return accepted ? number : -1;
}

void TfmSelSat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  accepted = false;
  number = -1;
  CheckBoxVis->setChecked(false);
  rbAlph->setChecked(true);
  // Sorting comes before Refill because lines hold positions in the object list, which a sort
  // changes.
  Sort();
  setWindowTitle(ScreenText(std::string(" Выбор. "_cp) + title));
  Refill();
  BitSel->show();
  BitEsc->show();
  ListSat->setFocus();
}

// The start of the satellites is handed to each sort. The three orbital orders need the element
// list too; when elements is null they leave the order as it stands.
void TfmSelSat::Sort() {
  if (objects == nullptr) return;
  const int first = objects->firstSatelliteObject;
  if (first < 1) return;  // no satellite in the list: nothing to sort
  if (rbAlph->isChecked()) SortObjectsByName(*objects, first);
  else if (rbMot->isChecked() && elements != nullptr) SortObjectsByElement(*objects, *elements, 'n', first);
  else if (rbEcc->isChecked() && elements != nullptr) SortObjectsByElement(*objects, *elements, 'e', first);
  else if (rbIncl->isChecked() && elements != nullptr) SortObjectsByElement(*objects, *elements, 'i', first);
  else if (rbRange->isChecked()) SortObjectsByPlace(*objects, 'r', first);
  else if (rbAltit->isChecked()) SortObjectsByPlace(*objects, 'h', first);
}

void TfmSelSat::Refill() {
  MemoSat->clear();
  lines_ = objects != nullptr ? ChartObjectLines(*objects, CheckBoxVis->isChecked()) : std::vector<ChooserLine>{};
  auto satelliteOf = [this](const ChooserLine& line) -> const TElementSet* {
    const ChartObject& object = objects->objects[static_cast<std::size_t>(line.number - 1)];
    if (object.kind != 'S' || elements == nullptr || object.number < 1 || object.number > elements->ElementCount)
      return nullptr;
    return &elements->ElementList[static_cast<std::size_t>(object.number - 1)];
  };
  if (satellitesOnly)
    std::erase_if(lines_, [&](const ChooserLine& line) { return satelliteOf(line) == nullptr; });
  // Searched after the filtering, so the index counts the rows shown: with ten bodies removed
  // ahead of it, a satellite at index 13 is found at 3. A preselection of 0 skips the search, and
  // a satellite that is not listed leaves row 0.
  int current = 0;
  for (std::size_t k = 0; k < lines_.size() && preselectedCatalogueNumber != 0; ++k) {
    const TElementSet* set = satelliteOf(lines_[k]);
    if (set != nullptr && set->CatalogueNumber == preselectedCatalogueNumber) {
      current = static_cast<int>(k);
      break;
    }
  }
  FillChooserList(ListSat, lines_, kColumnWidth);
  if (!lines_.empty()) {
    ListSat->setCurrentRow(current);
    ListSat->scrollToItem(ListSat->currentItem());
  }
  // Called directly because currentRowChanged stays silent when the row number does not change,
  // and the memo was cleared above. An empty list gives row -1 and an empty memo.
  Describe(ListSat->currentRow());
}

void TfmSelSat::Describe(int row) {
  MemoSat->clear();
  if (row < 0 || row >= static_cast<int>(lines_.size()) || objects == nullptr) return;
  // The memo also gets the line's place from 1 and the total: row 4 of 20 lines is passed as 5 and
  // 20.
  const ChooserMemo memo = ChartObjectMemo(*objects, elements,
                                           lines_[static_cast<std::size_t>(row)], row + 1,
                                           static_cast<int>(lines_.size()));
  SetBackground(MemoSat, memo.aboveHorizon ? clAqua : clLime);
  for (const std::string& line : memo.lines) MemoSat->appendPlainText(ScreenText(line));
}

void TfmSelSat::Accept() {
  const int row = ListSat->currentRow();
  // With no current row, as in an empty list, nothing is accepted and the chooser stays open.
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  accepted = true;
  // Must be read before accept(), which runs done and so clears lines_.
  number = lines_[static_cast<std::size_t>(row)].number;
  accept();
}

// Accept, cancel and the window's close button all end here, so a cancelled choice is wiped in one
// place.
void TfmSelSat::done(int result) {
  if (result != QDialog::Accepted) {
    accepted = false;
    number = -1;
  }
  lines_.clear();  // the list map lives only while the chooser is open
  QDialog::done(result);
}

}  // namespace zen
