// TfmVisPas, the window of a night's visible passes: the list in the fixed-pitch memo of the results windows, a
// line per pass, the current pass line highlighted and moved by the arrow keys (a click moves it too); choosing
// a line (Enter or a double click) takes that pass and the window stays open for the next; the list is ordered
// by start, brightness or elevation; "сохранить" appends the list to a text file in Windows-1251 with CR LF.
#pragma once

#include <QDialog>
#include <QList>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <string>

#include "ephemeris/VisiblePasses.h"
#include "reports/VisiblePassReport.h"
#include "windows/EphemerisDialog.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace zen {

struct ProgramState;
class CommandHost;

class TfmVisPas : public QDialog {
  Q_OBJECT

 public:
  explicit TfmVisPas(QWidget* parent = nullptr);

  // Compute: the visible passes of the list for the request, with the hourglass cursor while it runs.
  void Compute(ElementListState& elements, EphemerisState* ephemeris, const VisiblePassRequest& request);
  const VisiblePassResult& Result() const { return result_; }
  TextLines MemoLines() const;

  // The pass of a memo line (0-based), if the line is one.
  std::optional<VisiblePass> PassOfLine(int line) const;
  // The pass chosen when the window closed, if any.
  const std::optional<VisiblePass>& Chosen() const { return chosen_; }
  // Takes the pass of a line (a line that is no pass is ignored): handed to onChoose, the window staying open,
  // or, without onChoose, kept as Chosen and the window closed.
  void ChooseLine(int line);
  std::function<void(const VisiblePass&)> onChoose;

  // The highlighted pass: its index in the list as shown (-1 when there is none) and its memo line.
  int CurrentPass() const { return currentPass_; }
  int CurrentLine() const;
  // Moves the highlight to pass k of the list as shown (kept inside the list).
  void SetCurrentPass(int k);
  // The order of the list: 's' start, 'm' brightness, 'e' elevation (SortVisiblePasses); the highlight stays
  // on its pass.
  void SetOrder(char order);
  char Order() const { return order_; }
  // Live mode: the list at the UTC moment now: passes that have ended dropped, those under way on lime, the next
  // to begin on yellow (the lines' texts, and so the saved file, unchanged). With liveClock set, the window does
  // it every second while it is open.
  void MarkLive(long double now);
  std::function<long double()> liveClock;

  // The file chooser of "сохранить"; by default the platform's save dialog in resultsFolder.
  std::function<std::optional<std::string>()> chooseSaveFile;
  std::function<void(const std::string&)> showMessage;
  // "вести": the telescope tracks the satellite of the pass of the memo's current line. Without it the button
  // is hidden.
  std::function<void(const VisiblePass&)> track;
  // "стоп" beside "вести": stops the telescope (the main menu's "стоп", which this modal window blocks).
  std::function<void()> stopTracking;
  std::string resultsFolder;

  QPlainTextEdit* meResult = nullptr;
  QPushButton* ButEsc = nullptr;
  QPushButton* ButSave = nullptr;
  QPushButton* ButTrack = nullptr;
  QRadioButton* rbStart = nullptr;
  QRadioButton* rbBright = nullptr;
  QRadioButton* rbHigh = nullptr;
  QPushButton* ButStop = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SaveClicked();
  void TrackClicked();
  void ShowList();
  VisiblePassRequest request_;
  VisiblePassResult result_;
  int currentPass_ = -1;
  char order_ = 's';
  QList<QTextEdit::ExtraSelection> liveMarks_;  // live mode's marks of the passes under way and next
  VisiblePassReport report_;
  std::optional<VisiblePass> chosen_;
  QTimer* liveTimer_ = nullptr;
};

// ShowVisiblePasses: the command of "видимые за ночь": tonight's visible passes (the night of the current moment)
// of the element list over the current site; a chosen pass makes its satellite the chosen object and the moment
// its culmination, and the chart is redrawn there.
void ShowVisiblePasses(ProgramState& state, CommandHost& host, QWidget* parent, bool modal = true);

// TakeVisiblePass: what choosing a pass does to the session (chosen satellite, moment, satellite time step).
void TakeVisiblePass(ProgramState& state, const VisiblePass& pass);

}  // namespace zen
