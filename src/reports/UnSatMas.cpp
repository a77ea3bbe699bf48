/*
 * Paints a stack of diagram bands held in state_ in a window of fixed size. Compute asks for one
 * more band and shows the window; each paint rebuilds the picture from the state through Picture,
 * which also supplies the image to save, so both come from the same drawing. ApplyGeometry takes
 * the size from the screen and the band count.
 */
#include "reports/UnSatMas.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "chart/Canvas.h"
#include "reports/DrawSitesDiagram.h"
#include "text/Cp1251.h"

namespace zen {
namespace {

QString Text(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

}  // namespace

TfmSatMas::TfmSatMas(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(Text(" Пункты и целеуказания."_cp));
  MenuDiagram = new QMenuBar(this);
  QMenu* menu = MenuDiagram->addMenu(Text("диаграмма"_cp));
  MenuSave = menu->addAction(Text("сохранить  Ctrl+S"_cp));
  MenuSave->setShortcut(QKeySequence("Ctrl+S"));
  MenuClose = menu->addAction(Text("закрыть     Alt+X"_cp));
  MenuClose->setShortcut(QKeySequence("Alt+X"));
  addAction(MenuSave);
  addAction(MenuClose);
  connect(MenuSave, &QAction::triggered, this, [this] {
    // Drawn before any file dialog opens, so the file holds the diagram as it was when the command
    // was given.
    const QImage picture = Picture();
    if (savePicture_) {
      savePicture_(picture);
      return;
    }
    const QString path = QFileDialog::getSaveFileName(this, QString(), QString(), "Bitmaps (*.bmp)");
    if (!path.isEmpty()) SaveImageFile(picture, path.toStdString(), "BMP");
  });
  connect(MenuClose, &QAction::triggered, this, [this] { close(); });
  menuHeight_ = MenuDiagram->sizeHint().height();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    screenWidth_ = screen->size().width();
    screenHeight_ = screen->size().height();
  }
  // With no primary screen both sizes are still 0. Both are replaced together, so a 320 x 240
  // screen also counts as 1024 x 768.
  if (screenWidth_ < 400 || screenHeight_ < 300) {
    screenWidth_ = 1024;
    screenHeight_ = 768;
  }
}

void TfmSatMas::Clear() {
  ClearSitesDiagram(state_);
  update();
}

void TfmSatMas::Leave() {
  close();
  ClearSitesDiagram(state_);
  // Clearing may keep the storage for reuse; this asks for the memory back.
  state_.points.shrink_to_fit();
}

void TfmSatMas::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
  if (isVisible()) ApplyGeometry();
}

std::string TfmSatMas::Compute(EphemerisState& ephemeris, const TSite& site, long double moment,
                               const GlobeSatellites& globe, bool refractionOn) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const SitesDiagramRequest r = RequestSitesDiagramBand(state_, ephemeris, site, moment, globe, refractionOn);
  QGuiApplication::restoreOverrideCursor();
  // A refused request leaves the earlier bands in place, so the window still comes to the front
  // while the message is returned. With no band at all it stays as it was.
  if (!state_.bands.empty()) {
    ApplyGeometry();
    show();
    raise();
    update();
  }
  return r.message;
}

void TfmSatMas::ApplyGeometry() {
  const SitesDiagramGeometry g = SitesDiagramWindowGeometry(screenWidth_, screenHeight_, BandCount());
  move(10, 10);
  // The menu bar lies inside the client area without a layout, so its height is added here and the
  // diagram is moved down by it in paintEvent.
  setFixedSize(g.clientWidth, g.clientHeight + menuHeight_);
  MenuDiagram->setGeometry(0, 0, g.clientWidth, menuHeight_);
}

void TfmSatMas::showEvent(QShowEvent* event) {
  ApplyGeometry();
  QWidget::showEvent(event);
}

QImage TfmSatMas::Picture() const {
  const SitesDiagramGeometry g = SitesDiagramWindowGeometry(screenWidth_, screenHeight_, BandCount());
  Canvas canvas(g.paintWidth, g.paintHeight, clLime);
  DrawSitesDiagram(canvas, state_);
  return canvas.Image();
}

void TfmSatMas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With a menu 22 pixels high the picture starts at (4, 26).
  painter.drawImage(4, 4 + menuHeight_, Picture());
}

}  // namespace zen
