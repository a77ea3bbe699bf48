// TfmPrtPos: the positions and state-vector window. Mode 'I' lists the charted objects' catalogue positions in
// three frames, mode 'P' a satellite's state at its ascending-node crossings in three forms; a radio button
// chooses the frame, "сохранить" writes the memo in place of a file's contents.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/WindowPicture.h"
#include "reports/PositionsReport.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zen {

struct EphemerisState;

// The text save dialog of the main window: the chosen file name, or nothing when the user cancels.
using AskTextFileName = std::function<std::optional<std::string>()>;

class TfmPrtPos : public QDialog {
  Q_OBJECT
 public:
  // Mode 'I': the chart's objects; the input's pointers must outlive the window.
  TfmPrtPos(const PositionsInput& input, EphemerisState& ephemeris, QWidget* parent = nullptr);
  // Mode 'P': a satellite at a moment (UTC JD); the node crossings are searched when the window is shown.
  TfmPrtPos(const TElementSet& satellite, long double moment, QWidget* parent = nullptr);

  char mode() const { return mode_; }
  // The memo's lines as Windows-1251 texts.
  const std::vector<std::string>& lines() const { return lines_; }
  const NodeCrossings& crossings() const { return crossings_; }
  // The error text of the last save (Windows-1251), empty after a good one.
  const std::string& saveMessage() const { return saveMessage_; }

  // Writes the report of the checked button into the memo (the radio buttons call it).
  void WriteReport(int frame);
  // "сохранить": asks for a file name and writes every line with CR LF in place of the file's contents.
  void Save();

  AskTextFileName askTextFileName;
  AskPictureFileName askPictureFileName;
  // Where the save dialogs open (the session's results folder).
  std::string resultsFolder;

  QPlainTextEdit* meText;
  QGroupBox* GroupFrame;
  QRadioButton* rbOne;
  QRadioButton* rbTwo;
  QRadioButton* rbTre;
  QPushButton* ButSave;
  QPushButton* ButEsc;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  int CheckedFrame() const;

  char mode_;
  PositionsInput input_;
  EphemerisState* ephemeris_ = nullptr;
  TElementSet satellite_;
  long double moment_ = 0;
  NodeCrossings crossings_;
  std::vector<std::string> lines_;
  std::string saveMessage_;
};

}  // namespace zen
