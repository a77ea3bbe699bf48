/*
 * Shows a computation's text and its picture as two pages of one stack and saves whichever page is
 * in front. Content enters through SetResults, which ComputeSite also ends in; it puts the memo in
 * front and resets the flags and buttons. From then on diagramShown_ decides what toggling,
 * resizing, saving and the Ctrl keys act on. Key presses reach HandleKey by two routes: from the
 * memo through eventFilter, from the window through keyPressEvent. RunEphemerisDialogLoop
 * alternates the request dialog with this window while the window closes with otherRequested_ set.
 */
#include "windows/ResultsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "chart/Canvas.h"
#include "reports/SiteEphemeris.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"
#include "windows/EphemerisDialog.h"

namespace zen {

TfmSatEph::TfmSatEph(QWidget* parent) : QDialog(parent) {
  setObjectName("fmSatEph");
  resize(900, 640);
  auto* outer = new QVBoxLayout(this);
  auto* labels = new QHBoxLayout;
  lbLeft = new QLabel(this);
  lbRight = new QLabel(this);
  labels->addWidget(lbLeft);
  labels->addStretch();
  labels->addWidget(lbRight);
  outer->addLayout(labels);

  stack = new QStackedWidget(this);
  meResult = new QPlainTextEdit(stack);
  QFont fixed("Courier New");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  meResult->setFont(fixed);
  meResult->setLineWrapMode(QPlainTextEdit::NoWrap);
  meResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  meResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The filter sees a key press before the memo does, so HandleKey can overrule the editor's own
  // typing and shortcuts; the memo itself is not read-only.
  meResult->installEventFilter(this);
  pbDiagram = new QLabel(stack);
  pbDiagram->setMinimumSize(200, 150);
  stack->addWidget(meResult);
  stack->addWidget(pbDiagram);
  outer->addWidget(stack, 1);

  auto* buttons = new QHBoxLayout;
  ButEsc = new QPushButton(ScreenText("отмена"_cp), this);
  ButEsc->setToolTip(ScreenText("выход без сохранения результатов"_cp));
  ButOther = new QPushButton(ScreenText("иное"_cp), this);
  ButOther->setToolTip(ScreenText("выбрать новые начальные условия"_cp));
  ButDiagram = new QPushButton(ScreenText(DiagramCaption()), this);
  ButDiagram->setToolTip(ScreenText(DiagramHint()));
  ButSave = new QPushButton(ScreenText("сохранить"_cp), this);
  ButSave->setToolTip(ScreenText("записать результаты вычислений в файл"_cp));
  ButTrack = new QPushButton(ScreenText("вести"_cp), this);
  ButTrack->setToolTip(ScreenText("вести телескоп за спутником"_cp));
  ButTrack->hide();
  ButStop = new QPushButton(ScreenText("стоп"_cp), this);
  ButStop->setToolTip(ScreenText("остановить телескоп (Ctrl+T)"_cp));
  ButStop->hide();
  // Without focus or auto-default the buttons cannot take Enter or Space from the memo: Enter
  // stays the save key of HandleKey, and a click leaves the focus in the text.
  for (QPushButton* b : {ButEsc, ButOther, ButDiagram, ButSave, ButTrack, ButStop}) {
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);

  connect(ButEsc, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButOther, &QPushButton::clicked, this, &TfmSatEph::OtherClicked);
  connect(ButDiagram, &QPushButton::clicked, this, &TfmSatEph::ToggleClicked);
  connect(ButSave, &QPushButton::clicked, this, &TfmSatEph::SaveClicked);
  connect(ButTrack, &QPushButton::clicked, this, &TfmSatEph::TrackClicked);
  connect(ButStop, &QPushButton::clicked, this, [this] {
    if (stopTracking) stopTracking();
  });
}

// A set showMessage replaces the modal box and gets the text unconverted; ScreenText is applied
// for the box alone.
void TfmSatEph::Message(const std::string& text) {
  if (showMessage) {
    showMessage(text);
    return;
  }
  QMessageBox::warning(this, windowTitle(), ScreenText(text));
}

// The look and the request are copied into members first, because the drawer given to SetResults
// runs later, at a toggle or a resize, when the caller's arguments may be gone. For the same
// reason it reads results_.rows and not the local buffer, which is moved away here.
void TfmSatEph::ComputeSite(const PassLook& look, const EphemerisRequest& request) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  look_ = look;
  request_ = request;
  EphemerisResults results;
  ComputeSiteEphemeris(look_, request_, results);
  QApplication::restoreOverrideCursor();
  const SatEphCaptions captions = SatEphCaptionsFor(kModeSite, request.satellite.Name, request.site.Name, "");
  SetResults(kModeSite, std::move(results), captions, [this](Canvas& canvas) {
    diagram_.DrawPassDiagram(canvas, look_, request_, results_.rows);
  });
  if (!results_.message.empty()) Message(results_.message);
}

// Buffer and drawer are taken over by move. A call without a drawer also drops the previous one,
// so new results are not drawn with an earlier computation's picture.
void TfmSatEph::SetResults(char mode, EphemerisResults results, const SatEphCaptions& captions,
                           std::function<void(Canvas&)> drawDiagram) {
  mode_ = mode;
  results_ = std::move(results);
  drawDiagram_ = std::move(drawDiagram);
  setWindowTitle(ScreenText(captions.caption));
  lbLeft->setText(ScreenText(captions.leftLabel));
  lbRight->setText(ScreenText(captions.rightLabel));
  QStringList text;
  for (const std::string& line : results_.lines) text << ScreenText(line);
  meResult->setPlainText(text.join('\n'));
  diagramShown_ = false;
  otherRequested_ = false;
  ButDiagram->setText(ScreenText(DiagramCaption()));
  ButDiagram->setToolTip(ScreenText(DiagramHint()));
  ButDiagram->setVisible(captions.toggleAndOtherShown);
  ButOther->setVisible(captions.toggleAndOtherShown);
  // Only a pass list or designation table has one satellite over one site to follow.
  ButTrack->setVisible(mode_ == kModeSite && static_cast<bool>(track));
  // isVisibleTo asks whether the button would show once the window does; isVisible would be false
  // here whenever the results are set before the window is opened.
  ButStop->setVisible(ButTrack->isVisibleTo(this) && static_cast<bool>(stopTracking));
  // The last showing may have ended on the picture, with the memo disabled; it must be enabled
  // again before it can take the focus below.
  meResult->setEnabled(true);
  stack->setCurrentWidget(meResult);
  meResult->setFocus();
}

// Reads the document, not results_.lines, so what the user cut or pasted is included. An emptied
// memo still has one block and gives one empty line.
TextLines TfmSatEph::MemoLines() const {
  TextLines lines;
  for (QTextBlock b = meResult->document()->begin(); b.isValid(); b = b.next()) lines.push_back(ProgramText(b.text()));
  return lines;
}

void TfmSatEph::DrawPicture() {
  // Before the first layout the stack may have no useful size: at a width of 50 or less the
  // picture is drawn at 900 by 600, from 51 on at the stack's own size.
  const QSize size = stack->size().isValid() && stack->width() > 50 ? stack->size() : QSize(900, 600);
  Canvas canvas(size.width(), size.height());
  if (drawDiagram_) drawDiagram_(canvas);
  pbDiagram->setPixmap(QPixmap::fromImage(canvas.Image()));
}

void TfmSatEph::ToggleClicked() {
  if (mode_ == kModeLimb) return;
  diagramShown_ = !diagramShown_;
  if (diagramShown_) {
    // The hidden memo must not take keys while the picture is in front; they go to the window's
    // keyPressEvent instead.
    meResult->setEnabled(false);
    stack->setCurrentWidget(pbDiagram);
    ButDiagram->setText(ScreenText(TableCaption()));
    ButDiagram->setToolTip(ScreenText(TableHint()));
    DrawPicture();
  } else {
    meResult->setEnabled(true);
    stack->setCurrentWidget(meResult);
    ButDiagram->setText(ScreenText(DiagramCaption()));
    ButDiagram->setToolTip(ScreenText(DiagramHint()));
    meResult->setFocus();
  }
}

void TfmSatEph::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A hidden picture needs no redraw here, since ToggleClicked draws it anew at the current size.
  if (diagramShown_) DrawPicture();
}

void TfmSatEph::mousePressEvent(QMouseEvent* event) {
  // Only presses on the background arrive here: the memo, the picture and the buttons take their own.
  if (savePicture) savePicture(this);
  QDialog::mousePressEvent(event);
}

// The page in front is read once, before the chooser runs, so the kind of file asked for and the
// content written agree. No path means the user cancelled, and nothing is written or reported.
void TfmSatEph::SaveClicked() {
  const bool picture = diagramShown_;
  std::optional<std::string> path;
  if (chooseSaveFile) {
    path = chooseSaveFile(picture);
  } else if (picture) {
    path = AskPictureSaveName(this, Cp1251ToUtf8(resultsFolder));
  } else {
    path = AskResultsAppendName(this, Cp1251ToUtf8(resultsFolder));
  }
  if (!path) return;
  if (picture) {
    // Saves the pixmap on display, at the size it was last drawn, without running the drawer
    // again.
    if (!SaveImageAs(pbDiagram->pixmap().toImage(), *path))
      Message(InputOutputErrorMessage(Utf8ToCp1251(PictureFileName(*path))));
    return;
  }
  const std::string error = AppendResultLines(*path, MemoLines());
  if (!error.empty()) Message(error);
}

void TfmSatEph::TrackClicked() {
  // request_ is filled by ComputeSite alone; in another mode it would still hold an earlier
  // request, hence the mode test.
  if (mode_ == kModeSite && track) track(request_.satellite, request_.site);
}

void TfmSatEph::OtherClicked() {
  // Must be set before the window closes, because the dialog loop reads it as soon as the modal
  // call returns.
  otherRequested_ = true;
  accept();
}

// True means the key is used up and goes no further. The Ctrl branch wants Ctrl alone, apart from
// the keypad flag; the keys below it are matched whatever modifiers remain.
bool TfmSatEph::HandleKey(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::ControlModifier) {
    if (diagramShown_) return true;
    switch (key) {
      case Qt::Key_A: meResult->selectAll(); return true;
      case Qt::Key_C: meResult->copy(); return true;
      case Qt::Key_X: meResult->cut(); return true;
      case Qt::Key_V: meResult->paste(); return true;
      // Unlisted Ctrl keys are swallowed too, so editor shortcuts such as undo do not run.
      default: return true;
    }
  }
  if (key == Qt::Key_Escape || key == Qt::Key_Q) {
    reject();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_S) {
    SaveClicked();
    return true;
  }
  if (key == Qt::Key_D) {
    if (mode_ != kModeLimb) ToggleClicked();
    return true;
  }
  // Every other typed character is swallowed, so the text cannot be typed over; moving keys still move.
  return !event->text().isEmpty() && event->text().at(0).isPrint();
}

void TfmSatEph::keyPressEvent(QKeyEvent* event) {
  if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

bool TfmSatEph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == meResult && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // These two carry control characters, not printable text, so HandleKey would return false and
    // let the memo delete.
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    if (HandleKey(key)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void RunEphemerisDialogLoop(TfmSelEph& dialog, TfmSatEph& window,
                            const std::function<void(TfmSatEph&, const EphemerisRequest&)>& compute,
                            const std::function<void(TfmSelEph&)>& showDialog,
                            const std::function<void(TfmSatEph&)>& showWindow) {
  do {
    // The request object is reused from round to round; an acceptance left from the last round
    // would otherwise pass for one when the dialog is now cancelled.
    dialog.Request().accepted = false;
    if (showDialog)
      showDialog(dialog);
    else
      dialog.exec();
    if (dialog.Request().accepted) {
      compute(window, dialog.Request());
      window.ClearOtherRequested();  // activation: only this showing's "иное" counts
      if (showWindow)
        showWindow(window);
      else
        window.exec();
    } else {
      // Ends the loop after a cancel. If the last window closed with "иное", its flag is still
      // true here and would bring the dialog back again.
      window.ClearOtherRequested();
    }
  } while (window.OtherRequested());
}

}  // namespace zen
