#include "ephemeris/UnVisPas.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "ephemeris/LivePasses.h"
#include "time/MomentText.h"

#include "shell/CommandDispatcher.h"
#include "shell/ProgramState.h"
#include "text/Cp1251.h"

namespace zen {

TfmVisPas::TfmVisPas(QWidget* parent) : QDialog(parent) {
  setObjectName("fmVisPas");
  setWindowTitle(CpToQString(std::string(" Видимые за ночь"_cp)));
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
  meResult->installEventFilter(this);
  meResult->viewport()->installEventFilter(this);
  outer->addWidget(meResult, 1);
  auto* buttons = new QHBoxLayout;
  ButEsc = new QPushButton(CpToQString(std::string("отмена"_cp)), this);
  ButEsc->setToolTip(CpToQString(std::string("выход без сохранения результатов"_cp)));
  ButSave = new QPushButton(CpToQString(std::string("сохранить"_cp)), this);
  ButSave->setToolTip(CpToQString(std::string("записать результаты вычислений в файл"_cp)));
  ButTrack = new QPushButton(CpToQString(std::string("вести"_cp)), this);
  ButTrack->setToolTip(CpToQString(std::string("вести телескоп за спутником выбранной строки"_cp)));
  ButTrack->hide();
  ButStop = new QPushButton(CpToQString(std::string("стоп"_cp)), this);
  ButStop->setToolTip(CpToQString(std::string("остановить телескоп (Ctrl+T)"_cp)));
  ButStop->hide();
  for (QPushButton* b : {ButEsc, ButSave, ButTrack, ButStop}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);
  connect(ButEsc, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButSave, &QPushButton::clicked, this, &TfmVisPas::SaveClicked);
  connect(ButTrack, &QPushButton::clicked, this, &TfmVisPas::TrackClicked);
  connect(ButStop, &QPushButton::clicked, this, [this] {
    if (stopTracking) stopTracking();
  });
  liveTimer_ = new QTimer(this);
  liveTimer_->setInterval(1000);
  connect(liveTimer_, &QTimer::timeout, this, [this] {
    if (liveClock && isVisible()) MarkLive(liveClock());
  });
}

void TfmVisPas::Compute(ElementListState& elements, EphemerisState* ephemeris, const VisiblePassRequest& request) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  result_ = VisiblePasses(elements, ephemeris, request);
  QApplication::restoreOverrideCursor();
  request_ = request;
  chosen_.reset();
  ShowReport();
  ButTrack->setVisible(static_cast<bool>(track));
  ButStop->setVisible(static_cast<bool>(track) && static_cast<bool>(stopTracking));
  if (liveClock) {
    MarkLive(liveClock());
    liveTimer_->start();
  } else {
    liveTimer_->stop();
  }
}

void TfmVisPas::ShowReport() {
  report_ = VisiblePassText(request_, result_);
  QStringList text;
  for (const std::string& line : report_.lines) text << CpToQString(line);
  const int line = meResult->textCursor().blockNumber();
  meResult->setPlainText(text.join('\n'));
  meResult->setTextCursor(QTextCursor(meResult->document()->findBlockByNumber(line)));
  meResult->setFocus();
}

void TfmVisPas::MarkLive(long double now) {
  const LivePasses live = LiveTonight(result_.passes, now);
  if (live.passes.size() != result_.passes.size()) {
    result_.passes = live.passes;
    ShowReport();
  }
  QList<QTextEdit::ExtraSelection> marks;
  for (std::size_t k = 0; k < live.passes.size(); ++k) {
    if (!live.underWay[k] && static_cast<int>(k) != live.next) continue;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(live.underWay[k] ? QColor(0x00, 0xff, 0x00) : QColor(0xff, 0xff, 0x00));
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(meResult->document()->findBlockByNumber(static_cast<int>(report_.firstPassLine + k)));
    marks.push_back(mark);
  }
  meResult->setExtraSelections(marks);
}

TextLines TfmVisPas::MemoLines() const {
  TextLines lines;
  for (QTextBlock b = meResult->document()->begin(); b.isValid(); b = b.next())
    lines.push_back(QStringToCp(b.text()));
  return lines;
}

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
  accept();
}

bool TfmVisPas::eventFilter(QObject* watched, QEvent* event) {
  if (watched == meResult->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    ChooseLine(meResult->cursorForPosition(mouse->position().toPoint()).blockNumber());
    return true;
  }
  if (watched == meResult && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseLine(meResult->textCursor().blockNumber());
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
    QFileDialog dialog(this, QString(), QString::fromStdString(Cp1251ToUtf8(resultsFolder)),
                       CpToQString(ResultsFileFilter()).section('|', 0, 0));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kResultsFileExtension);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front().toStdString();
  }
  if (!path) return;
  const std::string error = AppendResultLines(*path, MemoLines());
  if (error.empty()) return;
  if (showMessage) {
    showMessage(error);
  } else {
    QMessageBox::warning(this, windowTitle(), CpToQString(error));
  }
}

void TfmVisPas::TrackClicked() {
  if (!track) return;
  const std::optional<VisiblePass> pass = PassOfLine(meResult->textCursor().blockNumber());
  if (!pass) {
    const std::string text("выберите строку пролёта"_cp);
    if (showMessage) {
      showMessage(text);
    } else {
      QMessageBox::information(this, windowTitle(), CpToQString(text));
    }
    return;
  }
  track(*pass);
}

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
  auto* window = parent ? parent->findChild<TfmVisPas*>("fmVisPas", Qt::FindDirectChildrenOnly) : nullptr;
  if (!window) window = new TfmVisPas(parent);
  window->resultsFolder = s.resultsFolder;
  window->track = [&state, &host](const VisiblePass& pass) {
    // The list may outlive a reread of the elements: a number past the list is no satellite any more.
    if (pass.number < 1 || pass.number > state.elements.ElementCount) {
      host.ShowMessage(std::string("  нет элементов"_cp));
      return;
    }
    host.TrackSatellite(ElementAt(state.elements, pass.number), state.session.currentSite);
  };
  window->stopTracking = [&host] { host.StopTelescope(); };
  // In live mode the list follows the clock: passes ended dropped, the one under way and the next marked.
  window->liveClock = nullptr;
  if (s.liveMode) window->liveClock = [] { return ClockMoment(); };
  window->Compute(state.elements, &state.ephemeris, request);
  if (!modal) return;
  window->exec();
  if (window->Chosen()) {
    // The pass's culmination is a moment of the user's choice: live mode ends.
    LeaveLiveMode(state, host);
    TakeVisiblePass(state, *window->Chosen());
    host.FullRedraw();
  }
}

}  // namespace zen
