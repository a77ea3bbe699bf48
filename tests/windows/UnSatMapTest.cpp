// TfmSatMap driven through its controls: the report of mode 'A', the slots of 'V', the naming of 'N'.
#include "sites/UnSatMap.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "text/Cp1251.h"

namespace zen {
namespace {

// The index counts from 0 and the names from 1: sets[1] is "SAT2" and sets[4] is "SAT5".
GlobeSatellites FiveSatellites() {
  GlobeSatellites g;
  g.count = 5;
  for (int i = 0; i < 5; ++i) g.sets[static_cast<std::size_t>(i)].Name = "SAT" + std::to_string(i + 1);
  return g;
}

const GlobePickedPoint kPoint{"Pole", 90, 0, std::string("  ночь  "_cp)};

TEST(TfmSatMap, ReportModeShowsOnlyTheMemo) {
  GlobeSatellites g = FiveSatellites();
  TfmSatMap dialog(g);
  dialog.Prepare('A', kPoint, 2458129.25L, {});
  // The dialog is never shown, so isVisible() would be false for every control; isVisibleTo()
  // tells what would appear if it were.
  EXPECT_FALSE(dialog.gbObjects->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.mmSatMap->isVisibleTo(&dialog));
  const QString text = dialog.mmSatMap->toPlainText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("объекты ниже линии горизонта"))) << text.toStdString();
  EXPECT_TRUE(text.contains(" Pole"));
}

// Slots 2 and 5 kept: the other ticks cleared through the check boxes, then "выбрать".
TEST(TfmSatMap, ObjectsModeCompactsTheTickedSlots) {
  GlobeSatellites g = FiveSatellites();
  TfmSatMap dialog(g);
  dialog.Prepare('V', kPoint, 2458129.25L, {});
  EXPECT_TRUE(dialog.edPoint->isReadOnly());
  EXPECT_EQ(dialog.edSatM[1]->text(), "SAT2");
  // Index 6 is the seventh slot, past the five that are filled, so it reads as free.
  EXPECT_EQ(dialog.edSatM[6]->text(), QString::fromUtf8("свободное место"));
  // These are slot numbers from 1, hence k - 1. Unticking 1, 3 and 4 leaves 2 and 5.
  for (int k : {1, 3, 4}) dialog.cbSatM[static_cast<std::size_t>(k - 1)]->click();
  EXPECT_EQ(dialog.edSatM[0]->text(), QString::fromUtf8("свободное место"));
  // Ticking a free slot leaves it cleared.
  dialog.cbSatM[6]->click();
  EXPECT_FALSE(dialog.cbSatM[6]->isChecked());
  dialog.Choose();
  EXPECT_TRUE(dialog.Accepted());
  // Choose() writes to the caller's own list and closes the gaps: slot 2 moves to sets[0] and slot
  // 5 to sets[1].
  EXPECT_EQ(g.count, 2);
  EXPECT_EQ(g.sets[0].Name, "SAT2");
  EXPECT_EQ(g.sets[1].Name, "SAT5");
}

TEST(TfmSatMap, NewPointIsNamedAndSlotsFilledByTheChooser) {
  GlobeSatellites g = FiveSatellites();
  // The sets keep their names, but a count of 0 makes all slots free.
  g.count = 0;
  TfmSatMap dialog(g);
  TElementSet picked;
  picked.Name = "PICKED";
  dialog.SetChooseElementSet([&] { return std::optional<TElementSet>(picked); });
  dialog.Prepare('N', kPoint, 2458129.25L, {});
  EXPECT_FALSE(dialog.edPoint->isReadOnly());
  EXPECT_EQ(dialog.edPoint->toolTip(), QString::fromUtf8("пункт можно назвать"));
  // SlotEditClicked() counts slots from 1, so slot 3 is edSatM[2] and cbSatM[2].
  dialog.SlotEditClicked(3);
  EXPECT_EQ(dialog.edSatM[2]->text(), "PICKED");
  EXPECT_TRUE(dialog.cbSatM[2]->isChecked());
  EXPECT_EQ(dialog.cbSatM[2]->text(), QString::fromUtf8("включить"));
  dialog.edPoint->setText(QString::fromUtf8("Обсерватория"));
  dialog.Choose();
  // The name typed as Unicode comes back in code page 1251, so it is converted before comparing.
  EXPECT_EQ(Cp1251ToUtf8(dialog.PointName()), "Обсерватория");
  // Only slot 3 was filled, and it too is packed to the front, into sets[0].
  EXPECT_EQ(g.count, 1);
  EXPECT_EQ(g.sets[0].Name, "PICKED");
}

}  // namespace
}  // namespace zen
