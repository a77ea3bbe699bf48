// TfmSelEph driven offscreen: relabelling per mode, defaults on activation, the up-downs' wrap, the interval
// switch, "выбрать" with a strange interval, "изменить" rules, Escape.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "windows/EphemerisDialog.h"
#include "orbits/ElementSet.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"

namespace zen {
namespace {


QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class SelEph : public ::testing::Test {
 protected:
  TfmSelEph dialog;
  TElementSet satellite;
  SelEphContext context;
  std::vector<std::string> messages;
  void SetUp() override {
    satellite.Name = "SAT2";
    satellite.MeanMotion = 2;
    context.currentMoment = 2451190.5L + 0.25L;  // 12 January 1999, 6 h
    context.objectChosen = true;
    context.chosenKind = 'S';
    context.chosenSatellite = &satellite;
    dialog.SetContext(context);
    dialog.showMessage = [this](const std::string& m) { messages.push_back(Cp1251ToUtf8(m)); };
    dialog.Prepare('P', DefaultSite());
    dialog.Activate();
  }
};

TEST_F(SelEph, ModePDefaults) {
  EXPECT_EQ(dialog.windowTitle(), U("Эфемериды: начальные условия"));
  EXPECT_EQ(dialog.lbFirst->text(), U("пункт наблюдений"));
  EXPECT_EQ(dialog.edSite->text(), U("Звенигород"));
  EXPECT_EQ(dialog.edSat->text(), "SAT2");
  EXPECT_EQ(dialog.edStep->text(), "300");  // 2 rev/day: one per cent is 432 s, the table value below is 300 s
  EXPECT_EQ(dialog.edLimit->text(), "10");
  EXPECT_EQ(dialog.meStart->text(), "12.01.1999");
  EXPECT_EQ(dialog.meFinish->text(), "17.01.1999");
  EXPECT_TRUE(dialog.rbDesign->isChecked());
  EXPECT_TRUE(dialog.rbNight->isChecked());
  EXPECT_FALSE(dialog.Request().visibility);
}

TEST_F(SelEph, FifteenRevolutionsGetFifteenSeconds) {
  satellite.MeanMotion = 15;
  dialog.Activate();
  EXPECT_EQ(dialog.edStep->text(), "15");
}

TEST_F(SelEph, UpDownsWrap) {
  for (int i = 0; i < 6; ++i) dialog.udStepUp->click();  // 300 s is position 10
  EXPECT_EQ(dialog.edStep->text(), "3600");
  dialog.udStepUp->click();
  EXPECT_EQ(dialog.edStep->text(), "1");
  dialog.udStepDown->click();
  EXPECT_EQ(dialog.edStep->text(), "3600");
  for (int i = 0; i < 4; ++i) dialog.udLimitUp->click();  // 10 degrees is position 3
  EXPECT_EQ(dialog.edLimit->text(), "30");
  dialog.udLimitUp->click();
  EXPECT_EQ(dialog.edLimit->text(), "0");
}

TEST_F(SelEph, VisibilitySwitchMovesFinish) {
  dialog.rbVisible->click();
  EXPECT_EQ(dialog.meFinish->text(), "16.02.1999");  // start + 35 days
  EXPECT_TRUE(dialog.Request().visibility);
  dialog.rbDesign->click();
  EXPECT_EQ(dialog.meFinish->text(), "17.01.1999");
  EXPECT_FALSE(dialog.rbVisible->isChecked());
}

TEST_F(SelEph, StrangeIntervalKeepsTheDialogOpen) {
  dialog.meFinish->setText("11011999");
  dialog.SelectClicked();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "странный интервал");
  EXPECT_FALSE(dialog.Request().accepted);
  EXPECT_EQ(dialog.meFinish->text(), "17.01.1999");  // rewritten from the stored finish
  dialog.edStep->setText("0");
  dialog.SelectClicked();
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_FALSE(dialog.Request().accepted);
}

TEST_F(SelEph, SelectStoresTheRequest) {
  dialog.rbDay->click();
  dialog.SelectClicked();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(dialog.Request().accepted);
  EXPECT_EQ(dialog.Request().start, 2451190.5L);  // 0 h of the date in the field
  EXPECT_EQ(dialog.Request().step, 300.0L / 86400);
  EXPECT_TRUE(dialog.Request().includeDay);
  // Escape at a later showing clears it.
  dialog.reject();
  EXPECT_FALSE(dialog.Request().accepted);
}

TEST_F(SelEph, ModeLHidesDatesNightAndTheLimitUpDown) {
  context.viewState = 'L';
  context.lookSatellite = &satellite;
  context.fieldHalfHeight = 15;
  dialog.SetContext(context);
  dialog.Prepare('L', DefaultSite());
  dialog.Activate();
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), U("Эфемериды: лимб со спутника"));
  EXPECT_FALSE(dialog.meStart->isVisible());
  EXPECT_FALSE(dialog.rbNight->isVisible());
  EXPECT_FALSE(dialog.udLimitUp->isVisible());
  EXPECT_FALSE(dialog.ButSite->isEnabled());
  EXPECT_EQ(dialog.edLimit->text(), "6");  // round(15 / 3) + 1
  EXPECT_EQ(dialog.edSite->text(), U("лимб"));
  dialog.hide();
}

TEST_F(SelEph, ModeOKeepsTheObjectForTheEarthOrAStar) {
  dialog.Prepare('O', DefaultSite());
  dialog.Activate();
  EXPECT_EQ(dialog.edSite->text(), U("Солнце"));
  EXPECT_EQ(dialog.edStep->text(), "1");
  EXPECT_EQ(dialog.edLimit->text(), "200");
  ObservedChoice earth{'P', 3, std::string("Земля"_cp), {}};
  dialog.chooseObservedObject = [&earth] { return std::optional<ObservedChoice>(earth); };
  dialog.FirstChangeClicked();
  EXPECT_EQ(dialog.edSite->text(), U("Солнце"));
  ObservedChoice moon{'P', 10, std::string("Луна"_cp), {}};
  dialog.chooseObservedObject = [&moon] { return std::optional<ObservedChoice>(moon); };
  dialog.FirstChangeClicked();
  EXPECT_EQ(dialog.edSite->text(), U("Луна"));
  EXPECT_EQ(dialog.Observed().observedBody, 10);
}

}  // namespace
}  // namespace zen
