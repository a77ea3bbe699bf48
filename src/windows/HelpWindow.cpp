/*
 * Shows one help page at a time in a read-only text box and turns pages from two menu-bar actions
 * or the arrow keys. Each turn gets a file name from the HelpPages functions, which work on the
 * public pages state, and hands it to ShowPage to read and display. Showing or activating the
 * window runs onActivate first and then loads the current page again. A resize moves the window to
 * a place worked out from its width and the screen.
 */
#include "windows/HelpWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <iterator>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <chrono>

#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

namespace {
// The page colours, each drawn with equal chance: only those that read on the green of the window (a contrast
// of 3 or more, and black or lighter than the green); green itself would leave the page blank, and red, blue or
// navy on green are barely legible.
const TColor kPageColours[] = {clBlack, clWhite, clYellow, clAqua};
constexpr int kPageColourCount = static_cast<int>(std::size(kPageColours));
}  // namespace

// startFolder is bound by reference, so the caller's string must outlive the window. The clock
// seed varies the page colours from one run to the next.
TfmHelZen::TfmHelZen(const std::string& startFolder, QWidget* parent)
    : QMainWindow(parent),
      startFolder_(startFolder),
      random_(static_cast<std::mt19937::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {
  setObjectName("fmHelZen");
  setWindowTitle(ScreenText(std::string("Zenivard Пояснения"_cp)));
  SetBackground(this, clGreen);
  setGeometry(664, 104, 350, 450);
  moHelp = new QPlainTextEdit(this);
  moHelp->setObjectName("moHelp");
  moHelp->setReadOnly(true);
  // Long lines scroll sideways instead of wrapping, which keeps columns aligned in the fixed-pitch
  // font.
  moHelp->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Courier New");
  font.setPixelSize(16);
  font.setBold(true);
  moHelp->setFont(font);
  setCentralWidget(moHelp);
  mnuHelpBefo = menuBar()->addAction("<<");
  mnuHelpBefo->setObjectName("mnuHelpBefo");
  mnuHelpBefo->setToolTip(ScreenText(std::string("предыдущие фразы"_cp)));
  mnuHelpNext = menuBar()->addAction(">>");
  mnuHelpNext->setObjectName("mnuHelpNext");
  mnuHelpNext->setToolTip(ScreenText(std::string("следующие фразы"_cp)));
  connect(mnuHelpBefo, &QAction::triggered, this, [this] { PageBefore(); });
  connect(mnuHelpNext, &QAction::triggered, this, [this] { PageNext(); });
}

void TfmHelZen::ShowCurrentPage() { ShowPage(ChooseHelpFile(pages, HelpPagesFolder(startFolder_))); }
void TfmHelZen::PageBefore() { ShowPage(HelpPageBefore(pages, HelpPagesFolder(startFolder_))); }
void TfmHelZen::PageNext() { ShowPage(HelpPageNext(pages, HelpPagesFolder(startFolder_))); }

void TfmHelZen::ShowPage(const std::string& file) {
  helpFile_ = file;
  moHelp->hide();
  moHelp->clear();
  // Both bounds are inclusive, so four colours give indexes 0 to 3.
  std::uniform_int_distribution<int> pick(0, kPageColourCount - 1);
  SetTextColour(moHelp, kPageColours[pick(random_)]);
  for (const std::string& line : ReadHelpPage(file)) moHelp->appendPlainText(ScreenText(line));
  // Appending may leave a long page scrolled to its end; this takes it back to the top.
  moHelp->moveCursor(QTextCursor::Start);
  moHelp->show();
}

void TfmHelZen::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (onActivate) onActivate();
  ShowCurrentPage();
}

void TfmHelZen::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // ActivationChange also comes when activation is lost, hence the second test. Returning to the
  // window reloads the page from its top, possibly in another colour.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (onActivate) onActivate();
    ShowCurrentPage();
  }
}

void TfmHelZen::keyPressEvent(QKeyEvent* event) {
  // Esc and Q close the help window, as they close every other window of the program.
  if (IsCloseKey(*event)) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TfmHelZen::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left) PageBefore();
  else if (event->key() == Qt::Key_Right) PageNext();
  else QMainWindow::keyReleaseEvent(event);
}

void TfmHelZen::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // placing_ is set while the setGeometry below runs, since that call can raise a nested resize
  // event that would start the placing again.
  if (placing_ || screen() == nullptr) return;
  const QRect available = screen()->geometry();
  const HelpWindowPlace place = HelpWindowGeometry(width(), available.width(), available.height());
  if (place.width == width() && place.height == height() && place.left == x() && place.top == y()) return;
  placing_ = true;
  setGeometry(place.left, place.top, place.width, place.height);
  placing_ = false;
}

}  // namespace zen
