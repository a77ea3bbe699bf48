// TfmPrtPos offscreen: the report of each radio button, the state-vector mode's node search on showing, and
// saving that replaces the chosen file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <sstream>

#include "frames/ChartObject.h"
#include "windows/PositionsWindow.h"
#include "text/Cp1251.h"
#include "sites/Sites.h"
#include "solarsystem/Ephemeris.h"
#include "support/TestPaths.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

// Built anew on each call, so a test can pass Iss() to the window and again to StateVectorReport
// and both start from equal values.
TElementSet Iss() {
  TElementSet s = test::IssSet();  // without its mean-motion derivative
  s.MeanMotionRate = 0;
  s.CatalogueNumber = 25544;
  s.Name = "ISS";
  return s;
}

// Binary mode keeps "\r\n" as it stands on disk; a text-mode read on Windows would fold it to "\n"
// and the byte comparison would fail.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TfmPrtPos, StateVectorButtonsRewriteTheMemo) {
  TfmPrtPos window(Iss(), 2458139.5L);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.windowTitle().toStdString(), " Вектор состояния");
  EXPECT_TRUE(window.rbOne->isChecked());
  // The lower bound keeps the next comparison from passing on two reports built from an empty
  // search.
  EXPECT_GE(window.crossings().entries.size(), 20u);
  EXPECT_EQ(window.lines(), StateVectorReport(Iss(), window.crossings(), 0));
  // The split gives one piece per line only if the memo has no newline after its last line; a
  // trailing one would add an empty piece.
  EXPECT_EQ(window.meText->toPlainText().split('\n').size(), static_cast<int>(window.lines().size()));
  // setChecked emits toggled but not clicked, so the rewrite has to follow the button's state, not
  // a mouse click.
  window.rbTre->setChecked(true);
  EXPECT_EQ(window.lines(), StateVectorReport(Iss(), window.crossings(), 2));
  EXPECT_EQ(window.rbTre->text().toStdString(), "кеплеровские элементы орбиты (истинный экватор)");
  window.rbTwo->setChecked(true);
  EXPECT_EQ(window.meText->toPlainText().split('\n')[2].toStdString(),
            "  небесная (абсолютная, эпоха J2000.0) система");
}

TEST(TfmPrtPos, SavingReplacesTheFile) {
  test::TempDir dir;
  const std::string path = dir.Write("report.txt", "an older and much longer text\r\nsecond line\r\n");
  TfmPrtPos window(Iss(), 2458139.5L);
  window.show();
  QApplication::processEvents();
  // Supplies the name without a dialog, so the click runs through to the write before the file is
  // read.
  window.askTextFileName = [&] { return std::optional<std::string>(path); };
  window.ButSave->click();
  std::string expected;
  for (const std::string& line : window.lines()) expected += line + "\r\n";
  EXPECT_EQ(Read(path), expected);
  window.ButSave->click();
  EXPECT_EQ(Read(path), expected);  // twice: still one copy
}

TEST(TfmPrtPos, PositionsOfAnEmptyChart) {
  ChartObjectList objects;
  PositionsInput input;
  input.objects = &objects;
  input.site = DefaultSite();
  input.moment = 2458139.5L;
  EphemerisState ephemeris;
  ephemeris.dataFolders = {"/nonexistent-folder"};
  TfmPrtPos window(input, ephemeris);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.windowTitle().toStdString(), "Положения светил");
  // Caption, date, the two site lines and the two count lines with 0.
  ASSERT_EQ(window.lines().size(), 6u);
  // The lines are in Cp1251 and are decoded before being compared with the UTF-8 literal. Index 4
  // follows the caption (0), the date (1) and the site lines (2 and 3).
  EXPECT_EQ(Cp1251ToUtf8(window.lines()[4]), "  0  количество спутников");
  EXPECT_EQ(Cp1251ToUtf8(window.lines()[5]), "  0  количество звёзд");
  window.rbTre->setChecked(true);
  ASSERT_EQ(window.lines().size(), 3u);
  EXPECT_EQ(Cp1251ToUtf8(window.lines()[0]), "  барицентрические галактические координаты");
}

}  // namespace
}  // namespace zen
