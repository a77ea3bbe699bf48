// TfmSelDat: the date dialog (a moment typed in one of three formats, accepted after a second confirmation).
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "chart/WindowPicture.h"
#include "time/DateChoice.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zen {

class TfmSelDat : public QDialog {
  Q_OBJECT
 public:
  // currentMoment: the chart's moment (UTC JD); spanStart, spanEnd: the planetary ephemeris span (0, 0 when no
  // file is open).
  TfmSelDat(long double currentMoment, long double spanStart, long double spanEnd, QWidget* parent = nullptr);

  // Results, read after the modal call.
  // A date was accepted and the dialog closed by its second "выбрать" (closing the window otherwise drops it).
  bool dateValid() const { return state_.dateValid && state_.closed && result() == QDialog::Accepted; }
  long double chosenDate() const { return state_.chosenDate; }
  const DateDialogState& state() const { return state_; }

  // The digits the edit of a format (1..3) holds, '_' where none is typed.
  std::string EditDigits(int format) const;

  AskPictureFileName askPictureFileName;
  // Why a typed date was refused (Windows-1251); a message box by default.
  std::function<void(const std::string&)> showMessage;

  QGroupBox* GroupDate;
  QRadioButton* rbOne;
  QRadioButton* rbTwo;
  QRadioButton* rbTre;
  QLineEdit* meOne;
  QLineEdit* meTwo;
  QLineEdit* meTre;
  QPushButton* ButSel;
  QPushButton* ButEsc;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Show();  // the state onto the controls
  void Select();
  void Cancel();
  std::array<QLineEdit*, 3> edits_{};
  std::array<QRadioButton*, 3> buttons_{};
  // The three decimals of the seconds shown from the moment before: typing a new time clears them unless they
  // are typed too.
  void ClearStaleSecondDecimals();
  bool decimalsTyped_ = false;
  long double currentMoment_, spanStart_, spanEnd_;
  DateDialogState state_;
};

}  // namespace zen
