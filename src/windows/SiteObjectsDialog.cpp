/*
 * One fixed-size dialog with two faces: in mode 'A' a read-only report fills the window, in other
 * modes a point and a column of satellite slots are shown for changing. Prepare has to run before
 * a showing, since it sets the mode, clears accepted_ and swaps the widgets of one face for the
 * other's. Clicks on slots and boxes are worked out on slots_, from which ShowSlots repaints the
 * rows. Choose then passes slots_ to CompactGlobeSlots together with the globe, and closes.
 */
#include "windows/SiteObjectsDialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <QPushButton>
#include <QSignalBlocker>

#include "chart/Canvas.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {

// The narrow width is the floor for both faces; the widest one caps the report alone.
constexpr int kNarrowWidth = 243, kWidestWidth = 640, kHeight = 312;

}  // namespace

TfmSatMap::TfmSatMap(GlobeSatellites& globe, QWidget* parent) : QDialog(parent), globe_(globe) {
  setWindowTitle(ScreenText(" Пункт и объекты."_cp));
  setFixedSize(kNarrowWidth, kHeight);
  setStyleSheet("TfmSatMap { background: green; }");

  gbPoint = new QGroupBox(ScreenText("пункт"_cp), this);
  gbPoint->setGeometry(4, 2, 235, 62);
  gbPoint->setStyleSheet("QGroupBox { background: lime; }");
  edPoint = new QLineEdit(gbPoint);
  edPoint->setGeometry(6, 16, 223, 20);
  edPoint->setStyleSheet("QLineEdit { background: yellow; }");
  lbLon = new QLabel(gbPoint);
  lbLon->setGeometry(6, 39, 110, 18);
  lbLat = new QLabel(gbPoint);
  lbLat->setGeometry(118, 39, 110, 18);
  for (QLabel* l : {lbLon, lbLat}) l->setStyleSheet("QLabel { color: blue; background: yellow; }");

  gbObjects = new QGroupBox(ScreenText("объекты"_cp), this);
  gbObjects->setGeometry(4, 66, 235, 210);
  gbObjects->installEventFilter(this);
  for (int i = 0; i < kSatMapSlots; ++i) {
    QLineEdit* edit = new QLineEdit(gbObjects);
    edit->setObjectName(QString("edSatM%1").arg(i + 1));
    edit->setGeometry(6, 16 + i * 24, 140, 20);
    edit->setReadOnly(true);
    edit->setToolTip(ScreenText("объект можно поменять"_cp));
    // A line edit has no clicked signal, so eventFilter takes a mouse release on it as the click
    // that changes the object.
    edit->installEventFilter(this);
    edSatM[static_cast<std::size_t>(i)] = edit;
    QCheckBox* box = new QCheckBox(ScreenText("исключить"_cp), gbObjects);
    box->setObjectName(QString("cbSatM%1").arg(i + 1));
    box->setGeometry(150, 16 + i * 24, 82, 20);
    box->setStyleSheet("QCheckBox { color: red; }");
    // Slot handlers count from 1, the widget arrays from 0.
    connect(box, &QCheckBox::clicked, this, [this, i] { CheckBoxClicked(i + 1); });
    cbSatM[static_cast<std::size_t>(i)] = box;
  }
  // "исключить" whole beside each slot: the boxes, the group and the window widen to the caption's width.
  const int boxWidth = std::max(82, cbSatM[0]->sizeHint().width() + 4);
  for (QCheckBox* box : cbSatM) box->setGeometry(150, box->y(), boxWidth, 20);
  // Adds up from the box's left edge in the group. A size hint of 96 gives a boxWidth of 100, so
  // the window is 150 + 100 + 16 = 266 wide and the group 258.
  slotsWidth_ = std::max(kNarrowWidth, 150 + boxWidth + 4 + 8 + 4);
  gbObjects->setGeometry(4, 66, slotsWidth_ - 8, 210);
  gbPoint->setGeometry(4, 2, slotsWidth_ - 8, 62);
  setFixedSize(slotsWidth_, kHeight);

  mmSatMap = new QPlainTextEdit(this);
  mmSatMap->setReadOnly(true);
  mmSatMap->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmSatMap->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  mmSatMap->setGeometry(0, 0, 243, 312);
  // In the report face the memo has the focus, so Escape and Enter are caught on it.
  mmSatMap->installEventFilter(this);
  mmSatMap->hide();

  ButSel = new QPushButton(ScreenText("выбрать"_cp), this);
  ButSel->setGeometry(30, 282, 80, 25);
  ButSel->setDefault(true);
  ButEsc = new QPushButton(ScreenText("отмена"_cp), this);
  ButEsc->setGeometry(133, 282, 80, 25);
  connect(ButSel, &QPushButton::clicked, this, [this] { Choose(); });
  connect(ButEsc, &QPushButton::clicked, this, [this] { reject(); });
}

// May be called again with another mode, as each branch undoes the other's hiding and sizing. The
// moment and the heights are used by the report alone.
void TfmSatMap::Prepare(char mode, const GlobePickedPoint& point, long double moment,
                        const std::array<long double, kGlobeSatelliteSlots>& heights) {
  mode_ = mode;
  accepted_ = false;
  pointName_ = point.name;
  if (mode == 'A') {
    for (QWidget* w : std::initializer_list<QWidget*>{gbPoint, gbObjects, ButSel, ButEsc}) {
      w->hide();
      // The default button is out of use in this face; Enter is served by the memo's branch of
      // eventFilter instead.
      w->setEnabled(false);
    }
    QStringList lines;
    for (const std::string& line : SatMapReportLines(point, moment, globe_, heights)) lines << ScreenText(line);
    mmSatMap->setPlainText(lines.join('\n'));
    // The window is as wide as the longest line (no line cut at the right edge), within the screen; the
    // scroll bars take what is left.
    int longest = 0;
    for (const QString& line : lines) longest = std::max(longest, mmSatMap->fontMetrics().horizontalAdvance(line));
    // With a longest line of 500, a frame of 1, a scroll bar of 16 and a margin of 4 this is 500 +
    // 2 + 16 + 8 + 8 = 534. A line of 700 would give 734 and is held at 640, where the horizontal
    // bar appears; no lines at all give 243.
    const int width = std::clamp(longest + 2 * mmSatMap->frameWidth() + mmSatMap->verticalScrollBar()->sizeHint().width() +
                                     2 * static_cast<int>(mmSatMap->document()->documentMargin()) + 8,
                                 kNarrowWidth, kWidestWidth);
    setFixedSize(width, kHeight);
    mmSatMap->setGeometry(0, 0, width, kHeight);
    mmSatMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mmSatMap->setEnabled(true);
    mmSatMap->show();
    mmSatMap->setFocus();
    return;
  }
  mmSatMap->hide();
  setFixedSize(slotsWidth_, kHeight);
  for (QWidget* w : std::initializer_list<QWidget*>{gbPoint, gbObjects, ButSel, ButEsc}) {
    w->show();
    w->setEnabled(true);
  }
  edPoint->setText(ScreenText(point.name + " " + point.dayText));
  lbLon->setText(ScreenText(std::string("долгота  "_cp) + RealToText(point.lon, 6, 2) + " "));
  lbLat->setText(ScreenText(std::string(" широта  "_cp) + RealToText(point.lat, 6, 2) + " "));
  if (mode == 'N') {
    edPoint->setReadOnly(false);
    edPoint->setToolTip(ScreenText("пункт можно назвать"_cp));
    edPoint->setFocus();
    // With everything selected, the first key typed replaces the name and the day text together.
    edPoint->selectAll();
  } else {
    edPoint->setReadOnly(true);
    edPoint->setToolTip(QString());
  }
  // Filled afresh from the globe, so slots_ from an earlier showing is not carried over.
  slots_ = FillSatMapSlots(globe_);
  ShowSlots();
}

void TfmSatMap::ShowSlots() {
  for (int i = 0; i < kSatMapSlots; ++i) {
    const auto k = static_cast<std::size_t>(i);
    edSatM[k]->setText(ScreenText(slots_.edit[k]));
    // setChecked would emit toggled; the blocker keeps the repaint silent. The tick set here
    // overrides the one the user's click made, so slots_ has the last word.
    const QSignalBlocker block(cbSatM[k]);
    cbSatM[k]->setChecked(slots_.ticked[k]);
    cbSatM[k]->setText(ScreenText(slots_.caption[k]));
  }
}

// Without a chooser a click does nothing, and a cancelled choice leaves the slots and the screen
// as they are.
void TfmSatMap::SlotEditClicked(int k) {
  if (k < 1 || k > kSatMapSlots || !chooseElementSet_) return;
  if (const std::optional<TElementSet> set = chooseElementSet_()) {
    SatMapSlotChosen(slots_, globe_, k, *set);
    ShowSlots();
  }
}

void TfmSatMap::CheckBoxClicked(int k) {
  if (k < 1 || k > kSatMapSlots) return;
  // The box has already changed when clicked arrives, so its new state is what is passed on.
  SatMapCheckBoxClicked(slots_, k, cbSatM[static_cast<std::size_t>(k - 1)]->isChecked());
  ShowSlots();
}

// Results must be in place before accept() ends the modal call. The report face has no slots to
// give back, so it only marks acceptance. The name is read from the field in mode 'N' alone;
// otherwise it stays the one Prepare was given.
void TfmSatMap::Choose() {
  if (mode_ != 'A') {
    CompactGlobeSlots(globe_, slots_);
    if (mode_ == 'N') pointName_ = CutShortText(Utf8ToCp1251(edPoint->text().toStdString()));
  }
  accepted_ = true;
  accept();
}

bool TfmSatMap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched == gbObjects) {
    // Grabbed before a file dialog can open, so the picture shows the window as it was at the
    // click.
    const QImage picture = grab().toImage();
    if (savePicture_) {
      savePicture_(picture);
    } else {
      if (const auto name = AskPictureSaveName(this)) SaveImageAs(picture, *name);
    }
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < kSatMapSlots; ++i)
      if (watched == edSatM[static_cast<std::size_t>(i)]) {
        SlotEditClicked(i + 1);
        return true;
      }
  }
  if (watched == mmSatMap && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Choose();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Serves the slots face, where a line edit lets Escape pass up to the dialog. Enter goes on to
// QDialog, which presses the default button.
void TfmSatMap::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace zen
