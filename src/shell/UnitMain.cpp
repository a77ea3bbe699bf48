#include "shell/UnitMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

#include "shell/Cp1251.h"
#include "shell/StartUp.h"
#include "stars/StarPlace.h"

namespace zen {
namespace {

QString Q(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

// The window's initial client size before the minimum-size rule enlarges it.
constexpr int kInitialWidth = 213, kInitialHeight = 140;

// The hourglass of the long work: the wait cursor while a redraw runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Room for the QImage of a client area: a few pixels at least, so that a window shrunk to nothing still has a
// canvas to draw on.
int CanvasSide(int side) { return std::max(side, 1); }

}  // namespace

QFont MainWindowFont() {
  QFont font(QString::fromStdString(ResolveFontFamily("Courier New")));
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

TChartView::TChartView(TfmZen& owner) : QWidget(&owner), owner_(owner) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartView::paintEvent(QPaintEvent*) { owner_.ClientPainted(*this); }
void TChartView::resizeEvent(QResizeEvent*) { owner_.ClientResized(); }
void TChartView::mousePressEvent(QMouseEvent* e) {
  owner_.MouseDown(e->position().toPoint().x(), e->position().toPoint().y(), e->button(), e->modifiers());
}
void TChartView::mouseMoveEvent(QMouseEvent* e) {
  owner_.MouseMove(e->position().toPoint().x(), e->position().toPoint().y(), e->modifiers());
}
void TChartView::mouseReleaseEvent(QMouseEvent* e) {
  owner_.MouseUp(e->position().toPoint().x(), e->position().toPoint().y(), e->button(), e->modifiers());
}

TfmZen::TfmZen(ProgramState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setObjectName("fmZen");
  setWindowTitle("Zenivard");
  setFont(MainWindowFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  view_ = new TChartView(*this);
  setCentralWidget(view_);
  BuildMenus();
  askPictureFileName = [this]() -> std::optional<std::string> {
    QString selected;
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(), "Bitmaps (*.bmp)", &selected,
                                                      QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  };
  ApplyMinimumSize();
}

TfmZen::~TfmZen() = default;

void TfmZen::BuildMenus() {
  MainMenus& menus = state_.menus;
  std::map<std::string, QMenu*> submenus;
  popupMenuS_ = new QMenu(this);
  popupMenuS_->setObjectName("PopupMenuS");
  popupMenuS_->setToolTipsVisible(true);
  submenus["PopupMenuS"] = popupMenuS_;
  for (const MenuItem& item : menus.items) {
    QMenu* parent = item.parent == "MenuEph" ? nullptr : submenus[item.parent];
    if (item.parent != "MenuEph" && !parent) continue;
    QAction* action = nullptr;
    if (item.action == MenuItem::Submenu) {
      QMenu* menu = parent ? parent->addMenu(Q(item.caption)) : menuBar()->addMenu(Q(item.caption));
      menu->setObjectName(QString::fromStdString(item.name));
      menu->setToolTipsVisible(true);
      submenus[item.name] = menu;
      action = menu->menuAction();
    } else if (item.action == MenuItem::Separator) {
      action = parent->addSeparator();
    } else {
      action = parent ? parent->addAction(Q(item.caption)) : menuBar()->addAction(Q(item.caption));
      const std::string name = item.name;
      connect(action, &QAction::triggered, this, [this, name] { PickMenuItem(name); });
    }
    action->setObjectName(QString::fromStdString(item.name));
    if (!item.hint.empty()) action->setToolTip(Q(item.hint));
    actions_[item.name] = action;
  }
  MenusChanged();
}

QAction* TfmZen::MenuAction(const std::string& name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void TfmZen::MenusChanged() {
  for (const MenuItem& item : state_.menus.items) {
    QAction* action = MenuAction(item.name);
    if (!action || item.action == MenuItem::Separator) continue;
    action->setText(Q(item.caption));
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
  }
}

void TfmZen::PickMenuItem(const std::string& name) {
  ActivateMenuItem(state_, *this, name);
}

int TfmZen::ClientWidth() const { return view_->width(); }
int TfmZen::ClientHeight() const { return view_->height(); }

void TfmZen::ApplyMinimumSize() {
  Canvas probe(1, 1);
  probe.SetFont(ChartFont());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  ChartLayout minimum;
  const WindowBounds none{0, 0, 0, 0};
  const WindowBounds least = zen::ApplyMinimumSize(probe, minimum, none, available.width(), available.height());
  view_->setMinimumSize(least.width, least.height);
  if (view_->width() < least.width || view_->height() < least.height) {
    resize(std::max(kInitialWidth, least.width), std::max(kInitialHeight, least.height) + menuBar()->sizeHint().height());
    // Centred on the screen, as the window first appears.
    move(available.center() - rect().center());
  }
}

void TfmZen::DrawChart(bool newLayout) {
  Session& s = state_.session;
  if (s.closing) return;
  const WaitCursor wait;
  const int w = CanvasSide(ClientWidth()), h = CanvasSide(ClientHeight());
  if (canvas_.Width() != w || canvas_.Height() != h) canvas_ = Canvas(w, h, clGreen);
  if (newLayout || layout_.chartArea.Width() == 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    canvas_.SetFont(ChartFont());
    zen::ApplyMinimumSize(canvas_, layout_, {0, 0, w, h}, available.width(), available.height());
  }
  canvas_.SetFont(ChartFont(layout_.fontSize));
  RelayoutAndFrame(canvas_, layout_, s.chart, s.viewState == 'L' ? IlluminationBrush(0) : SkyStateBrush('N'));
  if (s.viewState != 'W') {
    StarField& field = state_.starField;
    field.halfHeight = s.chart.fieldHalfHeight;
    field.halfWidth = s.chart.fieldHalfWidth;
    field.magnitudeLimit = s.magnitudeLimit;
    field.magnitudeFloor = s.magnitudeFloor;
    ChartStarField(state_.catalogue, s.frames, s.chart.centreElevation, s.chart.centreAzimuth, field,
                   s.brightListInUse);
  }
  view_->update();
}

void TfmZen::FullRedraw() { DrawChart(true); }
void TfmZen::ChartRedraw() { DrawChart(false); }
void TfmZen::ResizeRedraw() { DrawChart(true); }

void TfmZen::RefreshCursorReadout() {
  MouseMove(state_.session.lastMouseX, state_.session.lastMouseY, Qt::NoModifier);
}

void TfmZen::ShowMessage(const std::string& text) {
  lastMessage = text;
  if (showMessageBoxes) QMessageBox::information(this, "Zenivard", Q(text));
}

void TfmZen::CloseMainWindow() { close(); }

void TfmZen::SaveWindowPicture() {
  const int w = ClientWidth(), h = ClientHeight();
  const PictureSaveResult result =
      zen::SaveWindowPicture(canvas_, w, h, MainWindowPictureFrame(w, h), askPictureFileName);
  if (result == PictureSaveResult::Failed) ShowMessage(std::string("рисунок не сохранён"_cp));
}

void TfmZen::ClientResized() {
  if (state_.session.closing) return;
  ResizeRedraw();
}

void TfmZen::ClientPainted(QWidget& view) {
  QPainter painter(&view);
  Session& s = state_.session;
  // The canvas keeps the last drawing, so a paint only shows it again; nothing is shown once closing.
  if (s.skipFirstPaint) s.skipFirstPaint = false;
  if (s.closing || canvas_.Image().isNull()) {
    painter.fillRect(view.rect(), QColor(0, 128, 0));
    return;
  }
  painter.drawImage(0, 0, canvas_.Image());
}

void TfmZen::MouseDown(int /*x*/, int /*y*/, Qt::MouseButton /*button*/, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if (!(modifiers & Qt::ControlModifier)) s.ctrlPressArmed = true;
  // With Ctrl the rubber band of the field lists starts here; it comes with the results window.
}

void TfmZen::MouseMove(int x, int y, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if ((modifiers & Qt::ControlModifier) || s.bandActive) return;
  if (x != s.lastMouseX && y != s.lastMouseY) {
    s.lastMouseX = x;
    s.lastMouseY = y;
  }
  if (!StrictlyInside(layout_.chartArea, x, y)) s.boxVisible = false;
}

void TfmZen::MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Session& s = state_.session;
  if ((modifiers & Qt::ControlModifier) || s.bandActive) return;
  if (!StrictlyInside(layout_.chartArea, x, y)) return;
  if (button == Qt::RightButton) {
    // Right-aligned right of the chart centre, so that the menu stays over the chart.
    lastPopupRightAligned = x > s.chart.centreX;
    QPoint at = view_->mapToGlobal(QPoint(x, y));
    if (lastPopupRightAligned) at.rx() -= popupMenuS_->sizeHint().width();
    lastPopupPoint = at;
    if (openPopupMenus) popupMenuS_->popup(at);
  } else if (button == Qt::LeftButton) {
    ChartLeftClick(state_, *this, x, y);
  }
}

void TfmZen::KeyPress(char ch) {
  if (state_.session.bandActive) return;
  DispatchCommand(state_, *this, ch);
}

void TfmZen::keyPressEvent(QKeyEvent* event) {
  if (state_.session.bandActive) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                                 Qt::ShiftModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_F1) {
    KeyPress('H');
    return;
  }
  if (event->key() == Qt::Key_S && modifiers == Qt::ControlModifier) {
    SaveWindowPicture();
    return;
  }
  if (event->key() == Qt::Key_X && modifiers == Qt::AltModifier) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    KeyPress(27);
    return;
  }
  const QString text = event->text();
  if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  const std::string bytes = Utf8ToCp1251(text.toStdString());
  if (!bytes.empty()) KeyPress(bytes[0]);
}

void TfmZen::closeEvent(QCloseEvent* event) {
  ShutDownProgram(state_);
  event->accept();
}

}  // namespace zen
