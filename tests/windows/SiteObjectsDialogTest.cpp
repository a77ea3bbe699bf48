// TfmSatMap driven through its controls: the report of mode 'A', the slots of 'V', the naming of 'N'.
#include "windows/SiteObjectsDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "text/Cp1251.h"

namespace zen {
namespace {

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
  EXPECT_FALSE(dialog.gbObjects->isVisibleTo(&dialog));
  EXPECT_TRUE(dialog.mmSatMap->isVisibleTo(&dialog));
  const QString text = dialog.mmSatMap->toPlainText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("объекты ниже линии горизонта"))) << text.toStdString();
  EXPECT_TRUE(text.contains(" Pole"));
}

// Nothing cut and nothing in English: mode A's report with a satellite above the point fits the window (the
// widest lines are "число объектов выше горизонта" and "расстояние в километрах"), and in mode V every
// "исключить" is whole beside its slot, also after the report widened the window.
TEST(TfmSatMap, TextsAreWholeAndRussian) {
  GlobeSatellites g = FiveSatellites();
  g.count = 1;
  g.earthFixed[0] = {0, 0, 7000};  // over the north pole, at the zenith of the point
  TfmSatMap dialog(g);
  dialog.show();
  dialog.Prepare('A', kPoint, 2458129.25L, {});
  const QString text = dialog.mmSatMap->toPlainText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("выше горизонта"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("долгота")));
  EXPECT_FALSE(text.contains("longitude") || text.contains("latitude"));
  const int room = dialog.mmSatMap->viewport()->width();
  for (const QString& line : text.split('\n'))
    EXPECT_LE(dialog.mmSatMap->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
  EXPECT_LE(dialog.mmSatMap->geometry().right(), dialog.width());

  dialog.Prepare('V', kPoint, 2458129.25L, {});
  for (QCheckBox* box : dialog.cbSatM) {
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_LE(box->mapTo(&dialog, QPoint(box->width(), 0)).x(), dialog.width());
    EXPECT_LE(box->mapTo(dialog.gbObjects, QPoint(box->width(), 0)).x(), dialog.gbObjects->width());
  }
}

// Slots 2 and 5 kept: the other ticks cleared through the check boxes, then "выбрать".
TEST(TfmSatMap, ObjectsModeCompactsTheTickedSlots) {
  GlobeSatellites g = FiveSatellites();
  TfmSatMap dialog(g);
  dialog.Prepare('V', kPoint, 2458129.25L, {});
  EXPECT_TRUE(dialog.edPoint->isReadOnly());
  EXPECT_EQ(dialog.edSatM[1]->text(), "SAT2");
  EXPECT_EQ(dialog.edSatM[6]->text(), QString::fromUtf8("свободное место"));
  for (int k : {1, 3, 4}) dialog.cbSatM[static_cast<std::size_t>(k - 1)]->click();
  EXPECT_EQ(dialog.edSatM[0]->text(), QString::fromUtf8("свободное место"));
  // Ticking a free slot leaves it cleared.
  dialog.cbSatM[6]->click();
  EXPECT_FALSE(dialog.cbSatM[6]->isChecked());
  dialog.Choose();
  EXPECT_TRUE(dialog.Accepted());
  EXPECT_EQ(g.count, 2);
  EXPECT_EQ(g.sets[0].Name, "SAT2");
  EXPECT_EQ(g.sets[1].Name, "SAT5");
}

TEST(TfmSatMap, NewPointIsNamedAndSlotsFilledByTheChooser) {
  GlobeSatellites g = FiveSatellites();
  g.count = 0;
  TfmSatMap dialog(g);
  TElementSet picked;
  picked.Name = "PICKED";
  dialog.SetChooseElementSet([&] { return std::optional<TElementSet>(picked); });
  dialog.Prepare('N', kPoint, 2458129.25L, {});
  EXPECT_FALSE(dialog.edPoint->isReadOnly());
  EXPECT_EQ(dialog.edPoint->toolTip(), QString::fromUtf8("пункт можно назвать"));
  dialog.SlotEditClicked(3);
  EXPECT_EQ(dialog.edSatM[2]->text(), "PICKED");
  EXPECT_TRUE(dialog.cbSatM[2]->isChecked());
  EXPECT_EQ(dialog.cbSatM[2]->text(), QString::fromUtf8("включить"));
  dialog.edPoint->setText(QString::fromUtf8("Обсерватория"));
  dialog.Choose();
  EXPECT_EQ(Cp1251ToUtf8(dialog.PointName()), "Обсерватория");
  EXPECT_EQ(g.count, 1);
  EXPECT_EQ(g.sets[0].Name, "PICKED");
}

}  // namespace
}  // namespace zen
