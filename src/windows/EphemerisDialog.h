// TfmSelEph, the ephemeris initial-conditions dialog: one form for modes 'P', 'O' and 'L', relabelled per mode.
// It computes nothing: it fills its EphemerisRequest, which the caller reads after the modal call.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "ephemeris/EphemerisRequest.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zen {

struct ElementListState;

// The program state the dialog reads on activation.
struct SelEphContext {
  char viewState = 'S';
  long double currentMoment = 0;
  long double fieldHalfHeight = 15;  // degrees, for the limb field of mode 'L'
  const TElementSet* lookSatellite = nullptr;  // view 'L'
  bool objectChosen = false;
  char chosenKind = ' ';
  const TElementSet* chosenSatellite = nullptr;
  const ElementListState* elements = nullptr;  // the element list a satellite is drawn from at random
};

class TfmSelEph : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelEph(QWidget* parent = nullptr);

  // Prepare for a mode (after the caller set ephemerisMode): clears accepted and visibility and relabels.
  void Prepare(char mode, const TSite& currentSite);
  // The defaults of each showing; showEvent runs it with the context last given.
  void SetContext(const SelEphContext& context) { context_ = context; }
  void Activate();

  EphemerisRequest& Request() { return request_; }
  const EphemerisRequest& Request() const { return request_; }
  ObservedObject& Observed() { return observed_; }
  char Mode() const { return mode_; }
  int StepPosition() const { return stepPosition_; }
  int LimitPosition() const { return limitPosition_; }

  // Choosers the dialog opens, given by the program (none: the button does nothing).
  std::function<std::optional<TSite>()> chooseSite;
  std::function<std::optional<ObservedChoice>()> chooseObservedObject;  // title "Небесные тела."
  std::function<std::optional<TElementSet>()> chooseSatellite;          // title "Спутник Земли."
  // Messages ("странный интервал", conversion errors); by default a message box.
  std::function<void(const std::string&)> showMessage;
  // A click on the "выбор" group box: the picture of the dialog.
  std::function<void(QWidget*)> savePicture;

  // Controls, named by their roles.
  QGroupBox* gbChoice = nullptr;
  QLabel* lbFirst = nullptr;
  QLabel* lbSecond = nullptr;
  QLineEdit* edSite = nullptr;
  QLineEdit* edSat = nullptr;
  QPushButton* ButSite = nullptr;
  QPushButton* ButSat = nullptr;
  QRadioButton* rbDesign = nullptr;
  QRadioButton* rbVisible = nullptr;
  QLabel* lbStart = nullptr;
  QLabel* lbFinish = nullptr;
  QLineEdit* meStart = nullptr;
  QLineEdit* meFinish = nullptr;
  QLineEdit* edStep = nullptr;
  QToolButton* udStepUp = nullptr;
  QToolButton* udStepDown = nullptr;
  QLabel* lbLimit = nullptr;
  QLineEdit* edLimit = nullptr;
  QLabel* lbLimitUnit = nullptr;
  QToolButton* udLimitUp = nullptr;
  QToolButton* udLimitDown = nullptr;
  QRadioButton* rbNight = nullptr;
  QRadioButton* rbDay = nullptr;
  QPushButton* ButSel = nullptr;
  QPushButton* ButEsc = nullptr;

  // The actions of the controls, callable by tests and keys.
  void StepClicked(int delta);
  void LimitClicked(int delta);
  void VisibilityClicked(bool visibility);
  void FirstChangeClicked();
  void SatelliteChangeClicked();
  void SelectClicked();
  void CancelClicked();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WriteDates();
  void ShowStep();
  void ShowLimit();
  void Message(const std::string& text);
  TElementSet PickSatellite();

  EphemerisRequest request_;
  ObservedObject observed_;
  SelEphContext context_;
  char mode_ = 'P';
  int stepPosition_ = 6;
  int limitPosition_ = 3;
  std::mt19937 random_;
};

}  // namespace zen
