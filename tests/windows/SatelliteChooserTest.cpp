// The object chooser's sort orders, the visibility split, and its answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DialogTestKeys.h"
#include "windows/SatelliteChooser.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {

// Runs the chooser over a small sky of one unnamed '*' object, the Moon and four satellites, and
// reads the order back from the list rows. Each test hands its script to WhenModal before calling
// ChooseChartObject, since the script has to act while that call holds the dialog open. The
// chooser sorts the fixture's own object list, so the number it returns counts from 1 in the
// sorted list, not in the order of SetUp.
class ObjectChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(1, '*', "", 40, 1);
    Add(10, 'P', std::string("Луна"_cp), -20, 384400);
    // Set between the Moon and the first satellite: with two objects appended it is 3, counted
    // from 1.
    objects.firstSatelliteObject = objects.objectCount + 1;
    Add(1, 'S', "ISS", 30, 900);
    Add(2, 'S', "HST", -10, 2500);
    Add(3, 'S', "AJISAI", 5, 1800);
    Add(4, 'S', "GPS", -40, 25000);
    ReplaceElementList(elements, std::vector<TElementSet>(4));
    // In order of satellite number: number n has its set at index n - 1, so GPS, number 4, gets
    // 2.0.
    const long double motion[] = {15.5, 15.1, 12.4, 2.0};
    for (int k = 0; k < 4; ++k) elements.ElementList[k].MeanMotion = motion[k];
  }
  void Add(int number, char kind, std::string name, long double elevation, long double distance) {
    ChartObject object;
    object.number = number;
    object.kind = kind;
    object.name = std::move(name);
    object.elevation = elevation;
    object.distance = distance;
    object.aboveHorizon = elevation > 0;
    AppendObject(objects, object);
  }
  std::vector<std::string> Shown(const TfmSelSat& chooser) const {
    std::vector<std::string> names;
    for (int row = 0; row < chooser.ListSat->count(); ++row)
      names.push_back(ProgramText(chooser.ListSat->item(row)->text()).substr(5));
    return names;
  }
  ChartObjectList objects;
  ElementListState elements;
};

TEST_F(ObjectChooser, OrdersAndVisibility) {
  TfmSelSat chooser;
  const std::string moon = std::string("Луна"_cp);
  test::WhenModal([&] {
    EXPECT_EQ(chooser.windowTitle(), ScreenText(std::string(" Выбор. Небесные тела."_cp)));
    EXPECT_TRUE(chooser.rbAlph->isChecked());
    EXPECT_FALSE(chooser.CheckBoxVis->isChecked());
    EXPECT_EQ(Shown(chooser), (std::vector<std::string>{moon, "AJISAI", "GPS", "HST", "ISS"}));
    chooser.rbRange->click();
    // The Moon stays first although it is the farthest; only the satellites are ordered by
    // distance, 900 to 25000.
    EXPECT_EQ(Shown(chooser), (std::vector<std::string>{moon, "ISS", "AJISAI", "HST", "GPS"}));
    chooser.CheckBoxVis->click();
    // Objects above the horizon come first, and each part keeps its range order: 900, 1800, then
    // the Moon, 2500, 25000.
    EXPECT_EQ(Shown(chooser), (std::vector<std::string>{"ISS", "AJISAI", moon, "HST", "GPS"}));
    chooser.rbMot->click();
    // Mean motion ascends within each part: 12.4, 15.5, then 2.0, 15.1.
    EXPECT_EQ(Shown(chooser), (std::vector<std::string>{"AJISAI", "ISS", moon, "GPS", "HST"}));
    chooser.rbAltit->click();
    EXPECT_EQ(Shown(chooser), (std::vector<std::string>{"AJISAI", "ISS", moon, "GPS", "HST"}));
    // The first line is selected and described after every re-sort.
    EXPECT_EQ(chooser.ListSat->currentRow(), 0);
    EXPECT_TRUE(chooser.MemoSat->toPlainText().contains(ScreenText(std::string("объект 1 из 5 объектов"_cp))));
    chooser.ListSat->setCurrentRow(1);
    test::PressKey(chooser.ListSat, Qt::Key_Return);
  });
  const int number = chooser.ChooseChartObject(std::string("Небесные тела."_cp), objects, elements);
  // Stops on the cancel answer -1, which would become a huge index below.
  ASSERT_GE(number, 1);
  EXPECT_EQ(objects.objects[static_cast<std::size_t>(number - 1)].name, "ISS");
}

TEST_F(ObjectChooser, CancelReturnsMinusOneButTheSortStays) {
  TfmSelSat chooser;
  test::WhenModal([&] { test::PressKey(chooser.ListSat, Qt::Key_Q, Qt::NoModifier, "Q"); });
  EXPECT_EQ(chooser.ChooseChartObject("x", objects, elements), -1);
  EXPECT_EQ(objects.objects[2].name, "AJISAI");  // sorted by name on opening
}

}  // namespace
}  // namespace zen
