// TfmSatMap " Пункт и объекты.": the globe's site-and-objects dialog. Mode 'A' reports what the picked point sees;
// mode 'V' lets the user fill the eight object slots (the satellites of the globe); mode 'N' does the same and
// names a newly picked point.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "ephemeris/SatMap.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zen {

class TfmSatMap : public QDialog {
  Q_OBJECT

 public:
  // Picks an element set for a slot (the element-set chooser with its "папка" loop); nullopt when cancelled.
  using ChooseElementSetFn = std::function<std::optional<TElementSet>()>;

  // globe: the globe's satellite table, changed in place by the slots and by "выбрать".
  TfmSatMap(GlobeSatellites& globe, QWidget* parent = nullptr);

  // Sets up the dialog for a mode and the picked point before it is shown.
  //   heights  each slot's height above the ellipsoid (for the report)
  void Prepare(char mode, const GlobePickedPoint& point, long double moment,
               const std::array<long double, kGlobeSatelliteSlots>& heights);
  void SetChooseElementSet(ChooseElementSetFn choose) { chooseElementSet_ = std::move(choose); }
  // Writes a picture of the window (a click on the group "объекты"); the default asks for a file name.
  using SavePictureFn = std::function<void(const QImage&)>;
  void SetSavePicture(SavePictureFn save) { savePicture_ = std::move(save); }

  // After the modal run: true after "выбрать"; the point's name (mode 'N', Windows-1251).
  bool Accepted() const { return accepted_; }
  std::string PointName() const { return pointName_; }

  // Controls, by their role names.
  QGroupBox* gbPoint = nullptr;
  QGroupBox* gbObjects = nullptr;
  QLineEdit* edPoint = nullptr;
  QLabel* lbLon = nullptr;
  QLabel* lbLat = nullptr;
  std::array<QLineEdit*, kSatMapSlots> edSatM{};
  std::array<QCheckBox*, kSatMapSlots> cbSatM{};
  QPlainTextEdit* mmSatMap = nullptr;
  QPushButton* ButSel = nullptr;
  QPushButton* ButEsc = nullptr;

  // The actions of the controls, callable from tests.
  void SlotEditClicked(int k);
  void CheckBoxClicked(int k);
  void Choose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowSlots();

  GlobeSatellites& globe_;
  SatMapSlots slots_;
  char mode_ = 'V';
  bool accepted_ = false;
  std::string pointName_;
  ChooseElementSetFn chooseElementSet_;
  SavePictureFn savePicture_;
  int slotsWidth_ = 243;  // the window's width in modes V and N
};

}  // namespace zen
