// TfmSatMel: the chooser of a satellite straight from the element list, in alphabetical order.
#pragma once

#include <QDialog>
#include <vector>

#include "chart/WindowPicture.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteLists.h"
#include "shell/DialogHost.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zen {

class TfmSatMel : public QDialog {
  Q_OBJECT
 public:
  explicit TfmSatMel(QWidget* parent = nullptr);

  // ChooseElementSet: shows the chooser over the element list, which it leaves sorted by name.
  ElementSetChoice ChooseElementSet(ElementListState& elements);

  ElementListState* elements = nullptr;
  // The chart's entries, renumbered when the list is sorted (they refer to the sets by number).
  ChartObjectList* chartObjects = nullptr;
  bool chosen = false;
  int number = -1;
  bool wantFolder = false;
  bool wantUpdate = false;
  AskPictureFileName askPictureFileName;

  QListWidget* ListSat;
  QPushButton* ButSel;
  QPushButton* ButEsc;
  QPushButton* ButFol;
  QPushButton* ButUpd;
  QPlainTextEdit* MemoElm;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  void Describe(int row);
  void Accept();
  std::vector<ChooserLine> lines_;
};

}  // namespace zen
