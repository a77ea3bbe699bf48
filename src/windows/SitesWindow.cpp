/*
 * Keeps the stack of bands in state_ and paints it. Compute asks for one more band, then sizes and
 * shows the window; Clear and Leave empty the stack. The window size, the painted image and the
 * saved picture are all worked out afresh from the screen size and the band count, so a change of
 * state_ needs only ApplyGeometry and update() to appear.
 */
#include "windows/SitesWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QPainter>
#include <QScreen>

#include "chart/Canvas.h"
#include "chart/DrawSitesDiagram.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

TfmSatMas::TfmSatMas(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(ScreenText(" Пункты и целеуказания."_cp));
  MenuDiagram = new QMenuBar(this);
  QMenu* menu = MenuDiagram->addMenu(ScreenText("диаграмма"_cp));
  MenuSave = menu->addAction(ScreenText("сохранить  Ctrl+S"_cp));
  MenuClose = menu->addAction(ScreenText("закрыть     Alt+X"_cp));
  // The captions already show the keys; the shortcuts belong to the window, so Qt adds no second key text.
  connect(new QShortcut(QKeySequence("Ctrl+S"), this), &QShortcut::activated, MenuSave, &QAction::trigger);
  connect(new QShortcut(QKeySequence("Alt+X"), this), &QShortcut::activated, MenuClose, &QAction::trigger);
  connect(MenuSave, &QAction::triggered, this, [this] {
    const QImage picture = Picture();
    if (savePicture_) {
      savePicture_(picture);
      return;
    }
    if (const auto name = AskPictureSaveName(this)) SaveImageAs(picture, *name);
  });
  connect(MenuClose, &QAction::triggered, this, [this] { close(); });
  // The menu bar is placed by hand, not by a layout, so its height is kept: ApplyGeometry adds it
  // to the window height and paintEvent shifts the picture down by it.
  menuHeight_ = MenuDiagram->sizeHint().height();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    screenWidth_ = screen->size().width();
    screenHeight_ = screen->size().height();
  }
  // With no primary screen both sizes are still 0 and fall back here. One small side replaces
  // both: 800 by 250 becomes 1024 by 768, not 800 by 768.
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
  // Emptying a container does not give its storage back, so the release is requested separately.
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
  // The test is on the bands held, not on the message: a refused request still brings the window
  // with the earlier bands to the front. The geometry comes first because a new band changes the
  // band count it is taken from.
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

void TfmSatMas::keyPressEvent(QKeyEvent* event) {
  // Esc and Q close the bands, as they close every other window of the program.
  if (IsCloseKey(*event)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfmSatMas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture is redrawn from state_ at each paint, 4 pixels in from the left edge and 4 below
  // the menu bar.
  painter.drawImage(4, 4 + menuHeight_, Picture());
}

}  // namespace zen
