// TfmSatEph, the ephemeris results window: the text of a computation in a fixed-pitch memo, its diagram in a
// picture box of the same place, saving of either, and "иное" for new initial conditions.
//
// The window runs no computation of its own: Compute* fills its results buffer through the core routines, and
// the modes of other computations set the buffer with SetResults and a diagram drawer of their own.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "chart/Canvas.h"
#include "chart/PassDiagram.h"
#include "ephemeris/PassPrediction.h"
#include "reports/EphemerisHeader.h"
#include "reports/EphemerisResults.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace zen {

class TfmSelEph;

class TfmSatEph : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSatEph(QWidget* parent = nullptr);

  // ComputeSite: mode 'P': a new results buffer with the rows of the passes or designations and their text, header
  // and closing lines included (ComputeSiteEphemeris), then SetResults with the captions of the request; the pass
  // diagram, its picture, is drawn from the same rows.
  // The look's frames are overwritten (the caller restores the site's frames of the current moment).
  void ComputeSite(const PassLook& look, const EphemerisRequest& request);

  // SetResults: the text and captions of any mode; drawDiagram draws the picture (none: the toggle shows an
  // empty picture box). Activation state is reset: text shown, "диаграмма", otherRequested false.
  void SetResults(char mode, EphemerisResults results, const SatEphCaptions& captions,
                  std::function<void(Canvas&)> drawDiagram = {});

  EphemerisResults& Results() { return results_; }
  char Mode() const { return mode_; }
  bool OtherRequested() const { return otherRequested_; }
  void ClearOtherRequested() { otherRequested_ = false; }
  bool DiagramShown() const { return diagramShown_; }
  // The memo text as Windows-1251 lines.
  TextLines MemoLines() const;

  // The file chooser of "сохранить" (text: filter ResultsFileFilter(), extension "txt", starting in the results
  // folder; picture: "Bitmaps (*.bmp)|*.bmp"); by default the platform's save dialog. Returns the path or nothing.
  std::function<std::optional<std::string>(bool picture)> chooseSaveFile;
  std::function<void(const std::string&)> showMessage;
  std::string resultsFolder;
  // A click on the window background: the picture of the whole window (the program's picture saving).
  std::function<void(QWidget*)> savePicture;
  // "вести" of mode 'P': the telescope tracks the request's satellite from the request's site. Without it the
  // button is hidden.
  std::function<void(const TElementSet&, const TSite&)> track;
  // "стоп" beside "вести": stops the telescope (the main menu's "стоп", which this modal window blocks).
  std::function<void()> stopTracking;

  // Controls.
  QLabel* lbLeft = nullptr;
  QLabel* lbRight = nullptr;
  QStackedWidget* stack = nullptr;
  QPlainTextEdit* meResult = nullptr;
  QLabel* pbDiagram = nullptr;
  QPushButton* ButEsc = nullptr;
  QPushButton* ButOther = nullptr;
  QPushButton* ButDiagram = nullptr;
  QPushButton* ButSave = nullptr;
  QPushButton* ButTrack = nullptr;
  QPushButton* ButStop = nullptr;

  // The actions of the buttons and keys.
  void ToggleClicked();
  void SaveClicked();
  void OtherClicked();
  void TrackClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool HandleKey(QKeyEvent* event);
  void DrawPicture();
  void Message(const std::string& text);

  EphemerisResults results_;
  char mode_ = 'P';
  bool diagramShown_ = false;
  bool otherRequested_ = false;
  std::function<void(Canvas&)> drawDiagram_;
  // The pass diagram of mode 'P' keeps what it draws from.
  PassLook look_;
  EphemerisRequest request_;
  TGraS diagram_;
};

// RunEphemerisDialogLoop: the ephemeris dialog loop of the commands: prepared for the mode (the caller), then
// repeat { the dialog modally; when accepted, compute(results window, request) and the window modally; otherwise
// clear the window's "иное" } while "иное" was asked. The caller recomputes the site's frames afterwards.
//   showDialog, showWindow  the modal calls (exec() by default; tests drive them)
void RunEphemerisDialogLoop(TfmSelEph& dialog, TfmSatEph& window,
                            const std::function<void(TfmSatEph&, const EphemerisRequest&)>& compute,
                            const std::function<void(TfmSelEph&)>& showDialog = {},
                            const std::function<void(TfmSatEph&)>& showWindow = {});

}  // namespace zen
