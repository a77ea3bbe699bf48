/*
 * Collects the starting conditions of an ephemeris into request_: site, satellite, dates, step and
 * limit. Prepare sets the mode and its labels, and must come before the dialog is shown in that
 * mode; each showing runs Activate, which fills the request and the fields with defaults. The
 * choosers are optional callbacks that change the request at once, whereas typed fields are read
 * only when SelectClicked hands them to AcceptEphemerisFields. A refused entry keeps the dialog
 * open, and every rejection clears the accepted mark.
 */
#include "windows/EphemerisDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "orbits/ElementSet.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

// The clock seeds random_, which PickSatellite uses when nothing better is known. The closing
// Prepare call gives the new dialog a valid mode and labels before its owner sets the real ones.
TfmSelEph::TfmSelEph(QWidget* parent)
    : QDialog(parent), random_(static_cast<std::mt19937::result_type>(
                           std::chrono::system_clock::now().time_since_epoch().count())) {
  setObjectName("fmSelEph");
  setWindowTitle(ScreenText("Эфемериды: начальные условия"_cp));
  auto* outer = new QVBoxLayout(this);
  gbChoice = new QGroupBox(ScreenText("выбор"_cp), this);
  // Lets eventFilter see mouse presses on the group box, which save a picture.
  gbChoice->installEventFilter(this);
  outer->addWidget(gbChoice);
  auto* grid = new QGridLayout(gbChoice);

  lbFirst = new QLabel(gbChoice);
  edSite = new QLineEdit(gbChoice);
  // The name is shown only; it changes through the button beside it, so that text and request_
  // stay in step.
  edSite->setReadOnly(true);
  ButSite = new QPushButton(ScreenText("изменить"_cp), gbChoice);
  lbSecond = new QLabel(gbChoice);
  edSat = new QLineEdit(gbChoice);
  edSat->setReadOnly(true);
  ButSat = new QPushButton(ScreenText("изменить"_cp), gbChoice);
  ButSat->setToolTip(ScreenText("выбрать другой спутник"_cp));
  grid->addWidget(lbFirst, 0, 0, 1, 2);
  grid->addWidget(edSite, 1, 0);
  grid->addWidget(ButSite, 1, 1);
  grid->addWidget(lbSecond, 2, 0, 1, 2);
  grid->addWidget(edSat, 3, 0);
  grid->addWidget(ButSat, 3, 1);

  rbDesign = new QRadioButton(ScreenText("целеуказания"_cp), gbChoice);
  rbVisible = new QRadioButton(ScreenText("видимость"_cp), gbChoice);
  grid->addWidget(rbDesign, 4, 0);
  grid->addWidget(rbVisible, 4, 1);

  lbStart = new QLabel(ScreenText("старт"_cp), gbChoice);
  lbFinish = new QLabel(ScreenText("финиш"_cp), gbChoice);
  meStart = new QLineEdit(gbChoice);
  meFinish = new QLineEdit(gbChoice);
  for (QLineEdit* e : {meStart, meFinish}) {
    // The mask supplies the dots, so dates are set as bare digits: "12011999" shows as 12.01.1999.
    // Code that reads the field takes the dots out again.
    e->setInputMask("00.00.0000;_");
    e->setText("12011999");
  }
  grid->addWidget(lbStart, 5, 0);
  grid->addWidget(lbFinish, 5, 1);
  grid->addWidget(meStart, 6, 0);
  grid->addWidget(meFinish, 6, 1);

  // Takes the member pointers by reference, so the same code creates both pairs of arrows.
  auto upDown = [this](QToolButton*& up, QToolButton*& down) {
    up = new QToolButton(gbChoice);
    up->setArrowType(Qt::UpArrow);
    down = new QToolButton(gbChoice);
    down->setArrowType(Qt::DownArrow);
  };
  auto* stepLabel = new QLabel(ScreenText("шаг, секунды"_cp), gbChoice);
  edStep = new QLineEdit(gbChoice);
  edStep->setToolTip(ScreenText("шаг вывода результатов"_cp));
  upDown(udStepUp, udStepDown);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(edStep);
  stepRow->addWidget(udStepUp);
  stepRow->addWidget(udStepDown);
  grid->addWidget(stepLabel, 7, 0);
  grid->addLayout(stepRow, 8, 0);

  lbLimit = new QLabel(gbChoice);
  edLimit = new QLineEdit(gbChoice);
  lbLimitUnit = new QLabel(gbChoice);
  upDown(udLimitUp, udLimitDown);
  auto* limitRow = new QHBoxLayout;
  limitRow->addWidget(edLimit);
  limitRow->addWidget(udLimitUp);
  limitRow->addWidget(udLimitDown);
  limitRow->addWidget(lbLimitUnit);
  grid->addWidget(lbLimit, 7, 1);
  grid->addLayout(limitRow, 8, 1);

  rbNight = new QRadioButton(ScreenText("ночь"_cp), gbChoice);
  rbDay = new QRadioButton(ScreenText("и день"_cp), gbChoice);
  auto* nightDay = new QHBoxLayout;
  nightDay->addWidget(rbNight);
  nightDay->addWidget(rbDay);
  grid->addLayout(nightDay, 9, 0, 1, 2);
  // The two choices are two separate pairs: each pair is kept exclusive by its own handlers.
  rbDesign->setAutoExclusive(false);
  rbVisible->setAutoExclusive(false);
  rbNight->setAutoExclusive(false);
  rbDay->setAutoExclusive(false);

  ButSel = new QPushButton(ScreenText("выбрать"_cp), this);
  ButEsc = new QPushButton(ScreenText("отмена"_cp), this);
  ButSel->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButSel);
  buttons->addWidget(ButEsc);
  outer->addLayout(buttons);

  connect(udStepUp, &QToolButton::clicked, this, [this] { StepClicked(1); });
  connect(udStepDown, &QToolButton::clicked, this, [this] { StepClicked(-1); });
  connect(udLimitUp, &QToolButton::clicked, this, [this] { LimitClicked(1); });
  connect(udLimitDown, &QToolButton::clicked, this, [this] { LimitClicked(-1); });
  connect(rbDesign, &QRadioButton::clicked, this, [this] { VisibilityClicked(false); });
  connect(rbVisible, &QRadioButton::clicked, this, [this] { VisibilityClicked(true); });
  // With auto-exclusion off, clicking a checked button would uncheck it. The handler sets both
  // buttons, so exactly one of the pair stays checked.
  connect(rbNight, &QRadioButton::clicked, this, [this] {
    rbNight->setChecked(true);
    rbDay->setChecked(false);
  });
  connect(rbDay, &QRadioButton::clicked, this, [this] {
    rbDay->setChecked(true);
    rbNight->setChecked(false);
  });
  connect(ButSite, &QPushButton::clicked, this, &TfmSelEph::FirstChangeClicked);
  connect(ButSat, &QPushButton::clicked, this, &TfmSelEph::SatelliteChangeClicked);
  connect(ButSel, &QPushButton::clicked, this, &TfmSelEph::SelectClicked);
  connect(ButEsc, &QPushButton::clicked, this, &TfmSelEph::CancelClicked);
  Prepare('P', TSite{});
}

// A function in showMessage replaces the message box and gets the text in the program's code page,
// unconverted.
void TfmSelEph::Message(const std::string& text) {
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox::warning(this, windowTitle(), ScreenText(text));
}

void TfmSelEph::Prepare(char mode, const TSite& currentSite) {
  // Any other letter counts as kModeSite, so the code below and the click handlers deal with three
  // modes only.
  mode_ = (mode == kModeEvents || mode == kModeLimb) ? mode : kModeSite;
  PrepareRequestForMode(request_, observed_, mode_, currentSite);
  const SelEphLabels l = SelEphLabelsFor(mode_);
  setWindowTitle(ScreenText(l.caption));
  lbFirst->setText(ScreenText(l.firstLabel));
  lbSecond->setText(ScreenText(l.secondLabel));
  ButSite->setEnabled(l.changeEnabled);
  ButSat->setEnabled(l.changeEnabled);
  if (!l.firstHint.empty()) ButSite->setToolTip(ScreenText(l.firstHint));
  edSite->setText(ScreenText(request_.site.Name));
  lbLimit->setText(ScreenText(l.limitLabel));
  for (QWidget* w : std::initializer_list<QWidget*>{rbDesign, rbVisible, lbStart, lbFinish, meStart, meFinish}) {
    w->setVisible(l.datesShown);
    w->setEnabled(l.datesShown);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{rbNight, rbDay}) {
    w->setVisible(l.nightDayShown);
    w->setEnabled(l.nightDayShown);
  }
}

// Goes from the most specific source to the least: the satellite looked at in view 'L', then a
// chosen object of kind 'S', then a random set from the list. With no list or an empty one the
// result is a freshly reset set.
TElementSet TfmSelEph::PickSatellite() {
  if (context_.viewState == 'L' && context_.lookSatellite != nullptr) return *context_.lookSatellite;
  if (context_.objectChosen && context_.chosenKind == 'S' && context_.chosenSatellite != nullptr)
    return *context_.chosenSatellite;
  if (context_.elements != nullptr && context_.elements->ElementCount > 0) {
    // Both ends are included and sets are counted from 1, so a list of 3 can give 1, 2 or 3.
    std::uniform_int_distribution<int> pick(1, context_.elements->ElementCount);
    return ElementAt(*context_.elements, pick(random_));
  }
  TElementSet set;
  ResetElementSet(set);
  return set;
}

// ActivateRequest has to come before the fields are written, because they show what it put into
// request_. Entries left from an earlier showing are overwritten.
void TfmSelEph::Activate() {
  rbDesign->setChecked(true);
  rbVisible->setChecked(false);
  stepPosition_ = ActivateRequest(request_, PickSatellite(), context_.currentMoment, mode_);
  edSat->setText(ScreenText(request_.satellite.Name));
  WriteDates();
  ShowStep();
  const SelEphLabels l = SelEphLabelsFor(mode_);
  // The position must be set before ShowLimit, which turns it into the number shown.
  limitPosition_ = DefaultLimitPosition(mode_);
  edLimit->setToolTip(ScreenText(l.limitHint));
  lbLimitUnit->setText(ScreenText(l.limitUnit));
  udLimitUp->setVisible(l.limitUpDownShown);
  udLimitDown->setVisible(l.limitUpDownShown);
  udLimitUp->setEnabled(l.limitUpDownShown);
  udLimitDown->setEnabled(l.limitUpDownShown);
  ShowLimit();
  rbNight->setChecked(true);
  rbDay->setChecked(false);
}

void TfmSelEph::showEvent(QShowEvent* event) {
  // Done before the base class handles the event, so the window appears with its fields filled.
  Activate();
  QDialog::showEvent(event);
}

// setText also clears the modified mark of a line edit. VisibilityClicked relies on this to tell a
// default finish from one the observer typed.
void TfmSelEph::WriteDates() {
  meStart->setText(QString::fromStdString(DateFieldText(request_.start)));
  meFinish->setText(QString::fromStdString(DateFieldText(request_.finish)));
}

// stepPosition_ is a place in the series of steps, not a number of seconds; StepValue translates
// it.
void TfmSelEph::ShowStep() { edStep->setText(QString::number(StepValue(stepPosition_))); }

// The value depends on the mode and on the half height of the field as well as on the position, so
// it is worked out again at each change.
void TfmSelEph::ShowLimit() {
  edLimit->setText(QString::number(LimitValue(mode_, limitPosition_, context_.fieldHalfHeight)));
}

void TfmSelEph::StepClicked(int delta) {
  // Moves from the stored position, not from a number typed in the field, and brings the result
  // back into range before it is shown.
  stepPosition_ = WrapStepPosition(stepPosition_ + delta);
  ShowStep();
}

void TfmSelEph::LimitClicked(int delta) {
  limitPosition_ = WrapLimitPosition(limitPosition_ + delta);
  ShowLimit();
}

void TfmSelEph::VisibilityClicked(bool visibility) {
  request_.visibility = visibility;
  rbVisible->setChecked(visibility);
  rbDesign->setChecked(!visibility);
  // The finish moves to the new choice's default only while the observer has not typed one (a typed finish is
  // kept, even one that reads as the old default). The default counts from the start in the field.
  if (meFinish->isModified()) return;
  // A local copy receives the date from the field, so request_ stays as it is until the entries
  // are accepted. "12.01.1999" is passed as "12011999".
  long double start = request_.start;
  ReadDateField(meStart->text().remove('.').toStdString(), start);
  // Writing the text leaves the field unmodified, so the next change of choice can move the finish
  // again.
  meFinish->setText(QString::fromStdString(DateFieldText(DefaultFinish(start, visibility, mode_))));
}

// Site mode asks for a site and events mode for an observed object; limb mode does nothing. An
// empty answer from a chooser leaves the request unchanged.
void TfmSelEph::FirstChangeClicked() {
  if (mode_ == kModeSite) {
    if (chooseSite) {
      if (const auto site = chooseSite()) request_.site = *site;
    }
    edSite->setText(ScreenText(request_.site.Name));
  } else if (mode_ == kModeEvents && chooseObservedObject) {
    if (const auto choice = chooseObservedObject()) {
      // The field is rewritten only when the choice was taken over, so it keeps naming the object
      // in the request.
      if (ApplyObservedChoice(request_, observed_, *choice)) edSite->setText(ScreenText(request_.site.Name));
    }
  }
}

// Without a callback the button has no effect, and a cancelled choice keeps the present satellite.
void TfmSelEph::SatelliteChangeClicked() {
  if (!chooseSatellite) return;
  if (const auto set = chooseSatellite()) {
    if (ApplySatelliteChoice(request_, *set)) edSat->setText(ScreenText(request_.satellite.Name));
  }
}

// The fields are gathered as text and judged together by AcceptEphemerisFields, whose empty answer
// means the request is complete. Any message leaves the dialog open for another try.
void TfmSelEph::SelectClicked() {
  EphemerisFields fields;
  fields.startText = meStart->text().remove('.').toStdString();
  fields.finishText = meFinish->text().remove('.').toStdString();
  // Step and limit are free text that may hold any letters, so they go through the program's code
  // page; the masked dates are plain digits.
  fields.stepText = ProgramText(edStep->text());
  fields.limitText = ProgramText(edLimit->text());
  fields.includeDay = rbDay->isChecked();
  const std::string message = AcceptEphemerisFields(request_, fields, mode_ != kModeLimb);
  if (!message.empty()) {
    // For this message the dates of the request are put back into the fields before it is shown,
    // so the observer starts again from those.
    if (message == StrangeIntervalMessage()) WriteDates();
    Message(message);
    return;
  }
  accept();
}

// Goes through the override below, so the button and Escape both clear the accepted mark.
void TfmSelEph::CancelClicked() { reject(); }

void TfmSelEph::reject() {
  // Escape comes here too: a request accepted at an earlier showing must not count again.
  request_.accepted = false;
  QDialog::reject();
}

bool TfmSelEph::eventFilter(QObject* watched, QEvent* event) {
  // Presses taken by a field or button inside the box do not arrive here. Without a savePicture
  // callback the press gets its usual handling.
  if (watched == gbChoice && event->type() == QEvent::MouseButtonPress && savePicture) {
    savePicture(this);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zen
