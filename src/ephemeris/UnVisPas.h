// TfmVisPas, the window of a night's visible passes: the list in the fixed-pitch memo of the results windows, a
// line per pass; choosing a line (double click or Enter) takes that pass, "сохранить" appends the list to a text
// file in Windows-1251 with CR LF.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "ephemeris/VisiblePasses.h"
#include "ephemeris/UnSelEph.h"
#include "reports/VisiblePassReport.h"

class QPlainTextEdit;
class QPushButton;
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
  // Takes the pass of a line and closes the window (a line that is no pass is ignored).
  void ChooseLine(int line);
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
  QPushButton* ButStop = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SaveClicked();
  void TrackClicked();
  void ShowReport();
  VisiblePassResult result_;
  VisiblePassRequest request_;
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
