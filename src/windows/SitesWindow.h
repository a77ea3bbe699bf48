// TfmSatMas " Пункты и целеуказания.": the non-modal window of the globe view that stacks up to four
// sites-and-designations bands, one per site picked, painted from the stored points.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "reports/SitesDiagram.h"

class QMenuBar;
class QAction;

namespace zen {

class TfmSatMas : public QWidget {
  Q_OBJECT

 public:
  // Writes a picture of the window; the default asks for a file name with a save dialog.
  using SavePictureFn = std::function<void(const QImage&)>;

  explicit TfmSatMas(QWidget* parent = nullptr);

  // Clear: no bands (on entering the globe view).
  void Clear();
  // The ephemeris command of the globe view: refuses a fifth band, computes one otherwise; returns the message
  // to show (Windows-1251, empty when a band was added). When at least one band is held the window is shown.
  std::string Compute(EphemerisState& ephemeris, const TSite& site, long double moment,
                      const GlobeSatellites& globe, bool refractionOn);
  // Leaving the globe view: the window closes and the points are released.
  void Leave();

  int BandCount() const { return static_cast<int>(state_.bands.size()); }
  const SitesDiagramState& State() const { return state_; }
  void SetSavePicture(SavePictureFn save) { savePicture_ = std::move(save); }
  // The screen size the geometry is taken from (the primary screen's by default).
  void SetScreenSize(int width, int height);
  // The diagram as painted now.
  QImage Picture() const;

  QMenuBar* MenuDiagram = nullptr;
  QAction* MenuSave = nullptr;
  QAction* MenuClose = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyGeometry();
  SitesDiagramState state_;
  SavePictureFn savePicture_;
  int screenWidth_ = 0, screenHeight_ = 0;
  int menuHeight_ = 0;
};

}  // namespace zen
