/*
 * Runs the date dialog as a thin layer over a DateDialogState. User actions change the state
 * through ClickDateFormat, PressDateSelect or PressDateCancel, and Show then copies it back onto
 * the three edits, the radio buttons and the colours. Typed digits stay in the edit until Select
 * reads them into the state, so a Show before that replaces them. The dialog closes when the state
 * says it is closed.
 */
#include "windows/DateDialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

namespace {

// The edit masks: "9" one digit, blanks and points fixed; "_" shows a digit not yet typed.
constexpr int kClientWidth = 290, kClientHeight = 107;
constexpr int kButtonWidth = 62;

// Indexed by format - 1, with 17, 16 and 15 digits. The edit widths, EditDigits and
// ClearStaleSecondDecimals work from these same strings, so a changed mask moves them along.
const char* const kMasks[3] = {"  9999 99 99  99 99 99.999", "     9999 99 99.99999999", "       9999999.99999999"};

}  // namespace

TfmSelDat::TfmSelDat(long double currentMoment, long double spanStart, long double spanEnd, QWidget* parent)
    : QDialog(parent), currentMoment_(currentMoment), spanStart_(spanStart), spanEnd_(spanEnd) {
  setObjectName("fmSelDat");
  setWindowTitle(ScreenText(std::string(" Выбор даты"_cp)));
  setFixedSize(kClientWidth, kClientHeight);
  SetBackground(this, clGreen);
  askPictureFileName = PictureFileDialog(this);

  GroupDate = new QGroupBox(ScreenText(std::string("выбор даты по формату"_cp)), this);
  GroupDate->setObjectName("GroupDate");
  SetBackground(GroupDate, RgbColour(0xFF, 0xFF, 0xE1));
  // The filter sees presses on the group's own area, which save a picture, and, installed on the
  // edits below, presses that switch the format.
  GroupDate->installEventFilter(this);
  auto* grid = new QGridLayout(GroupDate);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setVerticalSpacing(1);
  const char* names[3][2] = {{"rbOne", "meOne"}, {"rbTwo", "meTwo"}, {"rbTre", "meTre"}};
  for (int f = 0; f < 3; ++f) {
    auto* button = new QRadioButton(GroupDate);
    button->setObjectName(names[f][0]);
    auto* edit = new QLineEdit(GroupDate);
    edit->setObjectName(names[f][1]);
    edit->setInputMask(QString(kMasks[f]) + ";_");
    edit->setFocusPolicy(Qt::ClickFocus);  // not reached with Tab
    edit->setFont(QFont("Courier New", 8, QFont::Bold));
    edit->setTextMargins(0, 0, 0, 0);
    edit->installEventFilter(this);
    grid->addWidget(button, f, 0);
    grid->addWidget(edit, f, 1);
    buttons_[static_cast<std::size_t>(f)] = button;
    edits_[static_cast<std::size_t>(f)] = edit;
    // clicked comes from the user and not from setChecked, so Show can set the buttons without
    // running this again.
    connect(button, &QRadioButton::clicked, this, [this, f] {
      ClickDateFormat(state_, f + 1);
      Show();
    });
  }
  // The named members point to the same widgets as the arrays; the arrays serve the loops.
  rbOne = buttons_[0];
  rbTwo = buttons_[1];
  rbTre = buttons_[2];
  meOne = edits_[0];
  meTwo = edits_[1];
  meTre = edits_[2];
  ButSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  ButSel->setObjectName("ButSel");
  ButSel->setDefault(true);
  ButEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  ButEsc->setObjectName("ButEsc");
  for (QPushButton* button : {ButSel, ButEsc}) button->setFixedWidth(kButtonWidth);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ButSel);
  buttons->addWidget(ButEsc);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(3);
  layout->addWidget(GroupDate, 1);
  layout->addLayout(buttons);
  // Each edit wide enough for its whole mask (and the cursor after it).
  for (int f = 0; f < 3; ++f) {
    QLineEdit* edit = edits_[static_cast<std::size_t>(f)];
    const QString shown = QString(kMasks[f]).replace('9', '0') + "0";
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(shown) + 6);
  }
  // textEdited is not sent by setText, so filling the edit in Show does not count as typing.
  connect(meOne, &QLineEdit::textEdited, this, [this] { ClearStaleSecondDecimals(); });
  connect(ButSel, &QPushButton::clicked, this, [this] { Select(); });
  connect(ButEsc, &QPushButton::clicked, this, [this] { Cancel(); });
  StartDateDialog(state_, currentMoment_);
  Show();
  setFixedSize(kClientWidth, kClientHeight);
}

// The decimals start at position 23 of the first mask. A cursor at 24 or beyond after an edit
// means a decimal was touched, and from then on they are kept until the next Show; otherwise they
// are overwritten with zeros, so a newly typed time does not keep the old fraction.
void TfmSelDat::ClearStaleSecondDecimals() {
  const int decimals = static_cast<int>(std::string(kMasks[0]).find('.')) + 1;
  const int typedAt = meOne->cursorPosition() - 1;
  if (typedAt >= decimals) {
    decimalsTyped_ = true;
    return;
  }
  if (decimalsTyped_) return;
  // Keeps the replacement below from calling this handler again.
  const QSignalBlocker quiet(meOne);
  const int cursor = meOne->cursorPosition();
  meOne->setSelection(decimals, 3);
  meOne->insert("000");
  // The insertion moved the cursor behind the decimals; put it back where the user is typing.
  meOne->setCursorPosition(cursor);
}

// Reads displayText and not text, since text drops the blanks and the characters would no longer
// line up with the mask. An untouched position yields '_', and a format outside 1..3 an empty
// string.
std::string TfmSelDat::EditDigits(int format) const {
  if (format < 1 || format > 3) return {};
  const std::string pattern = kMasks[format - 1];
  const std::string shown = edits_[static_cast<std::size_t>(format - 1)]->displayText().toStdString();
  std::string digits;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] == '9') digits += i < shown.size() && shown[i] >= '0' && shown[i] <= '9' ? shown[i] : '_';
  return digits;
}

// Expects state_.format in 1..3, as it indexes the edits. Lime state puts the focus on ButSel, so
// the keyboard can confirm at once; otherwise it goes to the edit of the current format.
void TfmSelDat::Show() {
  decimalsTyped_ = false;
  for (int f = 0; f < 3; ++f) {
    QLineEdit* edit = edits_[static_cast<std::size_t>(f)];
    edit->setText(QString::fromStdString(state_.digits[static_cast<std::size_t>(f)]));
    SetBackground(edit, state_.lime ? clLime : clYellow);
    buttons_[static_cast<std::size_t>(f)]->setChecked(state_.format == f + 1);
  }
  if (state_.lime) ButSel->setFocus();
  else edits_[static_cast<std::size_t>(state_.format - 1)]->setFocus();
}

void TfmSelDat::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the screen, not on the main window.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  // Each show event starts afresh from currentMoment_, dropping what was typed or accepted
  // earlier.
  StartDateDialog(state_, currentMoment_);
  Show();
}

bool TfmSelDat::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == GroupDate) {
      SaveDialogPicture(this, askPictureFileName);
      // The press on the group is consumed, while one on an edit goes on to it, so the edit still
      // handles the click itself.
      return true;
    }
    for (int f = 0; f < 3; ++f) {
      if (watched == edits_[static_cast<std::size_t>(f)]) {
        ClickDateFormat(state_, f + 1);
        Show();
        break;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Esc must not reach QDialog, which would reject at once and skip PressDateCancel. Enter does go
// on to it and presses the default button.
void TfmSelDat::keyPressEvent(QKeyEvent* event) {
  // Esc is "отмена", which first drops an accepted date and only then closes.
  if (event->key() == Qt::Key_Escape) {
    Cancel();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmSelDat::Select() {
  // While a confirmation is awaited the edits are not read again, so the second press confirms the
  // date already taken.
  if (!state_.awaitingConfirm) state_.digits[static_cast<std::size_t>(state_.format - 1)] = EditDigits(state_.format);
  PressDateSelect(state_, currentMoment_, spanStart_, spanEnd_);
  if (state_.closed) {
    accept();
    return;
  }
  // The controls are brought up to date before the message, which may block in a modal box.
  Show();
  if (!state_.message.empty()) {
    if (showMessage)
      showMessage(state_.message);
    else
      QMessageBox::warning(this, windowTitle(), ScreenText(state_.message));
  }
}

// PressDateCancel decides between stepping back and closing; if the state is not closed, the
// dialog stays open and is redrawn.
void TfmSelDat::Cancel() {
  PressDateCancel(state_, currentMoment_);
  if (state_.closed) {
    reject();
    return;
  }
  Show();
}

}  // namespace zen
