// TfmSelSat: the chooser of a body or satellite of the chart object list, in an order the user picks.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "chart/WindowPicture.h"
#include "frames/ChartObject.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteLists.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zen {

class TfmSelSat : public QDialog {
  Q_OBJECT
 public:
  explicit TfmSelSat(QWidget* parent = nullptr);

  // ChooseChartObject: shows the chooser over the chart objects (which its sorts reorder) and returns the
  // chart-object number chosen, -1 when cancelled.
  int ChooseChartObject(const std::string& title, ChartObjectList& objects, const ElementListState& elements);
  // ChooseChartSatellite: the same over the satellites alone (no Sun, Moon or planet), the line of the satellite
  // with catalogue number preselected where it is listed.
  int ChooseChartSatellite(const std::string& title, ChartObjectList& objects, const ElementListState& elements,
                           std::int32_t preselectedCatalogueNumber);

  // Set before the modal call.
  std::string title;
  ChartObjectList* objects = nullptr;
  const ElementListState* elements = nullptr;
  bool satellitesOnly = false;
  std::int32_t preselectedCatalogueNumber = 0;  // 0: the first line
  // Results.
  bool accepted = false;
  int number = -1;
  AskPictureFileName askPictureFileName;

  // The lines shown, with the chart object each stands for.
  const std::vector<ChooserLine>& lines() const { return lines_; }

  QListWidget* ListSat;
  QPlainTextEdit* MemoSat;
  QPushButton* BitSel;
  QPushButton* BitEsc;
  QLabel* LabelOrder;
  QCheckBox* CheckBoxVis;
  QRadioButton* rbAlph;
  QRadioButton* rbMot;
  QRadioButton* rbEcc;
  QRadioButton* rbIncl;
  QRadioButton* rbRange;
  QRadioButton* rbAltit;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Sort();
  void Refill();
  void Describe(int row);
  void Accept();
  std::vector<ChooserLine> lines_;
};

}  // namespace zen
