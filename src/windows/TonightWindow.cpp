/*
 * Shows a night's visible satellite passes as lines of a read-only memo and lets the highlighted
 * line move the chart, drive the telescope or be chosen. ShowVisiblePasses checks the data, finds
 * or creates the window, sets its callbacks and then calls Compute, which fills result_ and
 * renders it through ShowList. Pass, memo line and highlight are tied by position: line
 * firstPassLine + k shows result_.passes[k], and currentPass_ holds k. Code that sorts or shortens
 * the passes therefore has to call ShowList afterwards. In live mode a timer runs MarkLive once a
 * second.
 */
#include "windows/TonightWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "ephemeris/LivePasses.h"
#include "orbits/ElementAge.h"
#include "time/MomentText.h"

#include "shell/CommandDispatcher.h"
#include "shell/ProgramState.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

TfmVisPas::TfmVisPas(QWidget* parent) : QDialog(parent) {
  setObjectName("fmVisPas");
  setWindowTitle(ScreenText(" Видимые за ночь"_cp));
  resize(1000, 640);
  auto* outer = new QVBoxLayout(this);
  meResult = new QPlainTextEdit(this);
  meResult->setObjectName("meResult");
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  meResult->setFont(fixed);
  meResult->setReadOnly(true);
  meResult->setLineWrapMode(QPlainTextEdit::NoWrap);
  meResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Key presses arrive at the memo itself but mouse events at its viewport, so eventFilter has to
  // be installed on both.
  meResult->installEventFilter(this);
  meResult->viewport()->installEventFilter(this);
  outer->addWidget(meResult, 1);
  auto* buttons = new QHBoxLayout;
  ButEsc = new QPushButton(ScreenText("отмена"_cp), this);
  ButEsc->setToolTip(ScreenText("выход без сохранения результатов"_cp));
  ButSave = new QPushButton(ScreenText("сохранить"_cp), this);
  ButSave->setToolTip(ScreenText("записать результаты вычислений в файл"_cp));
  ButTrack = new QPushButton(ScreenText("вести"_cp), this);
  ButTrack->setToolTip(ScreenText("вести телескоп за спутником выбранной строки"_cp));
  ButTrack->hide();
  ButStop = new QPushButton(ScreenText("стоп"_cp), this);
  ButStop->setToolTip(ScreenText("остановить телескоп (Ctrl+T)"_cp));
  ButStop->hide();
  // The buttons take no focus, so the keyboard stays with the memo, where eventFilter handles it;
  // without autoDefault, Enter does not press one of them instead of choosing a pass.
  for (QPushButton* b : {ButEsc, ButSave, ButTrack, ButStop}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  buttons->addWidget(new QLabel(ScreenText("порядок:"_cp), this));
  rbStart = new QRadioButton(ScreenText("начало"_cp), this);
  rbStart->setToolTip(ScreenText("по времени начала видимости"_cp));
  rbBright = new QRadioButton(ScreenText("яркость"_cp), this);
  rbBright->setToolTip(ScreenText("сначала самые яркие"_cp));
  rbHigh = new QRadioButton(ScreenText("высота"_cp), this);
  rbHigh->setToolTip(ScreenText("сначала самые высокие в кульминации"_cp));
  rbStart->setChecked(true);
  for (auto [button, order] : {std::pair{rbStart, 's'}, std::pair{rbBright, 'm'}, std::pair{rbHigh, 'e'}}) {
    button->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(button);
    // The signal is clicked and not toggled: SetOrder calls setChecked on these buttons, which
    // emits toggled and would bring it back here. The init capture is there because C++17 lambdas
    // cannot capture a structured binding by name.
    connect(button, &QRadioButton::clicked, this, [this, order = order] { SetOrder(order); });
  }
  outer->addLayout(buttons);
  // The cursor put on a pass line (by a click, or by a program) makes that pass the current one.
  connect(meResult, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    // SetCurrentPass moves the cursor and so fires this handler again. It stores currentPass_
    // first, so the comparison with k ends the round there.
    const int line = meResult->textCursor().blockNumber();
    const int k = line - static_cast<int>(report_.firstPassLine);
    if (PassOfLine(line) && k != currentPass_) SetCurrentPass(k);
  });
  connect(ButEsc, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButSave, &QPushButton::clicked, this, &TfmVisPas::SaveClicked);
  connect(ButTrack, &QPushButton::clicked, this, &TfmVisPas::TrackClicked);
  connect(ButStop, &QPushButton::clicked, this, [this] {
    if (stopTracking) stopTracking();
  });
  liveTimer_ = new QTimer(this);
  liveTimer_->setInterval(1000);
  // Closing the window does not stop the timer, and the window may be shown again later; the
  // visibility test leaves a hidden list as it is.
  connect(liveTimer_, &QTimer::timeout, this, [this] {
    if (liveClock && isVisible()) MarkLive(liveClock());
  });
}

// Fills the window anew. The buttons and the timer are set from track, stopTracking and liveClock
// as they stand now, so assign those before the call. The sort order carries over from an earlier
// use of the window, while the chosen pass, the marks and the highlight start afresh.
void TfmVisPas::Compute(ElementListState& elements, EphemerisState* ephemeris, const VisiblePassRequest& request) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  result_ = VisiblePasses(elements, ephemeris, request);
  QApplication::restoreOverrideCursor();
  request_ = request;
  SortVisiblePasses(result_.passes, order_);
  // The title says when the list is past its age at the night's start, as the main window's field 8 does.
  const std::string stale = StaleElementsText(ListAge(elements, request.start));
  std::string title(" Видимые за ночь"_cp);
  if (!stale.empty()) title += std::string(" — "_cp) + stale;
  setWindowTitle(ScreenText(title));
  chosen_.reset();
  // The old marks hold cursors into the text about to be replaced, and SetCurrentPass picks the
  // highlight's colour by whether this list is empty, so it is cleared before ShowList.
  liveMarks_.clear();
  currentPass_ = result_.passes.empty() ? -1 : 0;
  ShowList();
  meResult->setFocus();
  ButTrack->setVisible(static_cast<bool>(track));
  ButStop->setVisible(static_cast<bool>(track) && static_cast<bool>(stopTracking));
  if (liveClock) {
    // Marks at once, since the timer's first tick comes a full second later.
    MarkLive(liveClock());
    liveTimer_->start();
  } else {
    liveTimer_->stop();
  }
}

// Rebuilds the text from result_. The report is replaced first because its firstPassLine places
// the highlight and the marks; the highlight comes last because setPlainText discards the old
// blocks and resets the cursor.
void TfmVisPas::ShowList() {
  report_ = VisiblePassText(request_, result_);
  QStringList text;
  for (const std::string& line : report_.lines) text << ScreenText(line);
  meResult->setPlainText(text.join('\n'));
  SetCurrentPass(currentPass_);
}

int TfmVisPas::CurrentLine() const {
  return currentPass_ < 0 ? -1 : static_cast<int>(report_.firstPassLine) + currentPass_;
}

// The one place that hands extra selections to the memo, so live marks appear only once this has
// run. An index outside the list is clamped: among 10 passes, 14 becomes 9 and -3 becomes 0. An
// empty list sets currentPass_ to -1.
void TfmVisPas::SetCurrentPass(int k) {
  const int count = static_cast<int>(result_.passes.size());
  if (count == 0) {
    currentPass_ = -1;
    meResult->setExtraSelections(liveMarks_);
    return;
  }
  currentPass_ = std::clamp(k, 0, count - 1);
  QTextCursor cursor(meResult->document()->findBlockByNumber(CurrentLine()));
  meResult->setTextCursor(cursor);
  meResult->ensureCursorVisible();
  QTextEdit::ExtraSelection line;
  line.cursor = cursor;
  // Yellow; in live mode, where yellow marks the next pass, aqua.
  line.format.setBackground(liveMarks_.isEmpty() ? QColor(Qt::yellow) : QColor(0x00, 0xff, 0xff));
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  meResult->setExtraSelections(liveMarks_ + QList<QTextEdit::ExtraSelection>{line});
}

// PassOfLine returns a copy, taken before the sort, because afterwards the same line holds another
// pass. The copy is then looked up by satellite number and start together, as one satellite can
// pass more than once in a night.
void TfmVisPas::SetOrder(char order) {
  const std::optional<VisiblePass> current = PassOfLine(CurrentLine());
  order_ = order;
  rbStart->setChecked(order == 's');
  rbBright->setChecked(order == 'm');
  rbHigh->setChecked(order == 'e');
  SortVisiblePasses(result_.passes, order_);
  if (current) {
    for (std::size_t k = 0; k < result_.passes.size(); ++k)
      if (result_.passes[k].number == current->number && result_.passes[k].start == current->start)
        currentPass_ = static_cast<int>(k);
  }
  ShowList();
}

// Drops ended passes, then colours what is left. The text is rebuilt only when the number of
// passes has changed; on other ticks just the marks are renewed.
void TfmVisPas::MarkLive(long double now) {
  const LivePasses live = LiveTonight(result_.passes, now);
  if (live.passes.size() != result_.passes.size()) {
    // The highlight stays on its pass while that is left, else on the pass now at its place.
    const std::optional<VisiblePass> current = PassOfLine(CurrentLine());
    result_.passes = live.passes;
    // The fallback place when the highlighted pass itself has ended: with the highlight at 4 in a
    // list cut from 5 passes to 4, it becomes 3. If the pass is still there, the search below
    // overrides this: a highlight at 3 moves to 1 when the first two passes go.
    int at = std::min(currentPass_, static_cast<int>(result_.passes.size()) - 1);
    if (current)
      for (std::size_t k = 0; k < result_.passes.size(); ++k)
        if (result_.passes[k].number == current->number && result_.passes[k].start == current->start)
          at = static_cast<int>(k);
    currentPass_ = result_.passes.empty() ? -1 : std::max(at, 0);
    // ShowList calls SetCurrentPass, which would otherwise apply marks whose cursors belong to the
    // replaced text.
    liveMarks_.clear();
    ShowList();
  }
  liveMarks_.clear();
  // Here k serves both live.passes and the memo lines, which works because a shortened list has
  // already been shown again above. A pass that is neither under way nor next gets no mark.
  for (std::size_t k = 0; k < live.passes.size(); ++k) {
    if (!live.underWay[k] && static_cast<int>(k) != live.next) continue;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(live.underWay[k] ? QColor(0x00, 0xff, 0x00) : QColor(0xff, 0xff, 0x00));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(meResult->document()->findBlockByNumber(static_cast<int>(report_.firstPassLine + k)));
    liveMarks_.push_back(mark);
  }
  // Needed even when the highlight has not moved, since this call passes the new marks to the
  // memo.
  SetCurrentPass(currentPass_);
}

// Reads the lines back from the memo in the order shown. Highlight and marks are extra selections
// outside the document's text, so they do not reach the saved file.
TextLines TfmVisPas::MemoLines() const {
  TextLines lines;
  for (QTextBlock b = meResult->document()->begin(); b.isValid(); b = b.next()) lines.push_back(ProgramText(b.text()));
  return lines;
}

// The lower bound is tested before the unsigned subtraction, which would wrap for a header line or
// for the -1 of CurrentLine.
std::optional<VisiblePass> TfmVisPas::PassOfLine(int line) const {
  if (line < static_cast<int>(report_.firstPassLine)) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(line) - report_.firstPassLine;
  if (k >= result_.passes.size()) return std::nullopt;
  return result_.passes[k];
}

void TfmVisPas::ChooseLine(int line) {
  const std::optional<VisiblePass> pass = PassOfLine(line);
  if (!pass) return;
  chosen_ = pass;
  SetCurrentPass(line - static_cast<int>(report_.firstPassLine));
  if (onChoose) {
    onChoose(*pass);
    return;
  }
  accept();
}

// Returning true keeps the memo from also acting on the event, such as selecting a word on a
// double click or moving its own cursor on an arrow key. Other keys, such as those for copying, go
// on to the memo.
bool TfmVisPas::eventFilter(QObject* watched, QEvent* event) {
  if (watched == meResult->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    ChooseLine(meResult->cursorForPosition(mouse->position().toPoint()).blockNumber());
    return true;
  }
  if (watched == meResult && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseLine(CurrentLine());
      return true;
    }
    // The arrow keys move the highlight from pass to pass; a page at a time with Page Up and Page Down.
    const int page = std::max(1, meResult->viewport()->height() / std::max(1, meResult->fontMetrics().height()) - 1);
    // A page is one line less than fits, so one line stays in sight: a viewport 400 high with
    // lines of 16 gives 25 - 1 = 24. Steps past either end are left to SetCurrentPass to clamp.
    const int move = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : key == Qt::Key_PageDown ? page
                     : key == Qt::Key_PageUp ? -page : 0;
    if (move != 0 || key == Qt::Key_Home || key == Qt::Key_End) {
      if (currentPass_ >= 0)
        SetCurrentPass(key == Qt::Key_Home ? 0 : key == Qt::Key_End ? static_cast<int>(result_.passes.size()) - 1
                                                                     : currentPass_ + move);
      return true;
    }
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfmVisPas::SaveClicked() {
  std::optional<std::string> path;
  if (chooseSaveFile) {
    path = chooseSaveFile();
  } else {
    // The list is appended, as the results window's lines are: the same dialog, which says so.
    path = AskResultsAppendName(this, Cp1251ToUtf8(resultsFolder));
  }
  // No path means the choice was cancelled, which ends quietly; an empty error text below means
  // the lines were written.
  if (!path) return;
  const std::string error = AppendResultLines(*path, MemoLines());
  if (error.empty()) return;
  if (showMessage) {
    showMessage(error);
  } else {
    QMessageBox::warning(this, windowTitle(), ScreenText(error));
  }
}

void TfmVisPas::TrackClicked() {
  if (!track) return;
  const std::optional<VisiblePass> pass = PassOfLine(CurrentLine());
  if (!pass) {
    const std::string text("выберите строку пролёта"_cp);
    if (showMessage) {
      showMessage(text);
    } else {
      QMessageBox::information(this, windowTitle(), ScreenText(text));
    }
    return;
  }
  track(*pass);
}

// Pass numbers count from 1 in the element list. A number outside the present list leaves the
// session untouched, so an old pass cannot select a wrong index.
void TakeVisiblePass(ProgramState& state, const VisiblePass& pass) {
  Session& s = state.session;
  if (pass.number < 1 || pass.number > state.elements.ElementCount) return;
  s.chosenSatellite = ElementAt(state.elements, pass.number);
  s.chosenKind = 'S';
  s.chosenName = s.chosenSatellite.Name;
  s.objectChosen = true;
  s.timeStepIndex = kSatelliteTimeStepIndex;
  s.timeStep = kSatelliteTimeStep;
  s.currentMoment = pass.culmination;
}

void ShowVisiblePasses(ProgramState& state, CommandHost& host, QWidget* parent, bool modal) {
  Session& s = state.session;
  if (state.elements.ElementCount == 0) {
    host.ShowMessage(std::string("  нет элементов"_cp));
    return;
  }
  if (!state.ephemeris.ephemerisAvailable) {
    host.ShowMessage(std::string("  нет файла эфемерид: не найти ночь и тень Земли"_cp));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const VisiblePassRequest request =
      TonightRequest(state.ephemeris, s.currentSite, s.currentMoment, RefractionApplies(s.refractionOn, 'S'));
  QApplication::restoreOverrideCursor();
  // The constructor sets this object name, so a second call under the same parent finds the
  // earlier window and keeps its sort order.
  auto* window = parent ? parent->findChild<TfmVisPas*>("fmVisPas", Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) window = new TfmVisPas(parent);
  window->resultsFolder = s.resultsFolder;
  // The callbacks hold state and host by reference and stay in the window after this function
  // returns, so both must outlive it.
  window->track = [&state, &host](const VisiblePass& pass) {
    // The list may outlive a reread of the elements: a number past the list is no satellite any more.
    if (pass.number < 1 || pass.number > state.elements.ElementCount) {
      host.ShowMessage(std::string("  нет элементов"_cp));
      return;
    }
    host.TrackSatellite(ElementAt(state.elements, pass.number), state.session.currentSite);
  };
  // A pass chosen moves the chart there at once; the list stays open for the next one. The pass's culmination is
  // a moment of the user's choice: live mode ends.
  window->onChoose = [&state, &host](const VisiblePass& pass) {
    LeaveLiveMode(state, host);
    TakeVisiblePass(state, pass);
    host.FullRedraw();
  };
  window->stopTracking = [&host] { host.StopTelescope(); };
  // In live mode the list follows the clock: passes ended dropped, the one under way and the next marked.
  window->liveClock = nullptr;
  if (s.liveMode) window->liveClock = [] { return ClockMoment(); };
  window->Compute(state.elements, &state.ephemeris, request);
  // A non-modal call only computes the list; showing the window is left to the caller.
  if (!modal) return;
  window->exec();
}

}  // namespace zen
