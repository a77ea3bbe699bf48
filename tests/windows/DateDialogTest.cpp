// The date dialog driven through its controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <cstdlib>
#include <QPushButton>
#include <QRadioButton>

#include "DialogTestKeys.h"
#include "text/Cp1251.h"
#include "windows/DateDialog.h"

namespace zen {
namespace {

constexpr long double kSpanStart = 2433264.5L, kSpanEnd = 2469808.5L;
// 2026 December 19, 12 h UT (JD 2451545.0 is 2000 January 1.5; 9849 days later).
constexpr long double kMoment = 2461394.0L;

TEST(TfmSelDat, ShowsTheMomentInTheThreeFormats) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  dialog.show();
  EXPECT_EQ(dialog.meOne->displayText().toStdString(), "  2026 12 19  12 00 00.000");
  EXPECT_EQ(dialog.meTwo->displayText().toStdString(), "     2026 12 19.50000000");
  EXPECT_EQ(dialog.meTre->displayText().toStdString(), "       2461394.00000000");
  EXPECT_TRUE(dialog.rbOne->isChecked());
  EXPECT_EQ(dialog.EditDigits(1), "20261219120000000");
}

// The client area is 290 x 107 with every edit wide enough for its whole text, and the dialog stands in the middle
// of the screen even when its parent window is elsewhere.
TEST(TfmSelDat, ClientAreaIs290By107CentredOnTheScreen) {
  QWidget parent;
  parent.setGeometry(10, 10, 300, 200);
  parent.show();
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd, &parent);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.size(), QSize(290, 107));
  for (QLineEdit* edit : {dialog.meOne, dialog.meTwo, dialog.meTre}) {
    EXPECT_GE(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(edit->displayText()))
        << edit->objectName().toStdString();
    EXPECT_LE(edit->geometry().right(), dialog.GroupDate->width()) << edit->objectName().toStdString();
  }
  for (QPushButton* button : {dialog.ButSel, dialog.ButEsc})
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint centre = dialog.geometry().center();
  EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(centre.y() - screen.center().y()), 2);
}

TEST(TfmSelDat, ValidDateNeedsTwoPresses) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  dialog.show();
  dialog.rbTwo->click();
  dialog.meTwo->setText("2026122025000000");  // 2026 December 20.25
  dialog.ButSel->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.state().lime);
  EXPECT_EQ(dialog.meOne->displayText().toStdString(), "  2026 12 20  06 00 00.000");
  dialog.ButSel->click();
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_TRUE(dialog.dateValid());
  EXPECT_EQ(dialog.chosenDate(), kMoment + 0.75L);
}

TEST(TfmSelDat, OutsideTheSpanRestoresTheMoment) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  std::string said;
  dialog.showMessage = [&](const std::string& text) { said = text; };
  dialog.show();
  dialog.rbTre->click();
  dialog.meTre->setText("250000000000000");
  dialog.ButSel->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.state().dateValid);
  EXPECT_TRUE(dialog.rbOne->isChecked());
  EXPECT_EQ(dialog.meTre->displayText().toStdString(), "       2461394.00000000");
  EXPECT_EQ(said, DateOutsideSpanMessage(kSpanStart, kSpanEnd));
}

TEST(TfmSelDat, AnImpossibleDateIsRefusedWithAMessage) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  std::string said;
  dialog.showMessage = [&](const std::string& text) { said = text; };
  dialog.show();
  dialog.meOne->setText("20181345259999000");
  dialog.ButSel->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.state().dateValid);
  EXPECT_EQ(Cp1251ToUtf8(said), "неверная дата: 2018 13 45  25 99 99.000");
  EXPECT_EQ(dialog.meOne->displayText().toStdString(), "  2026 12 19  12 00 00.000");
}

TEST(TfmSelDat, ANewlyTypedTimeDropsTheOldDecimals) {
  TfmSelDat dialog(kMoment + 0.123L / 86400, kSpanStart, kSpanEnd);
  dialog.show();
  ASSERT_EQ(dialog.EditDigits(1), "20261219120000123");
  // Type 18 30 over the hours and minutes, as a user does.
  dialog.meOne->setFocus();
  dialog.meOne->setCursorPosition(14);
  for (const char* digit : {"1", "8", "3", "0"}) {
    const int key = Qt::Key_0 + (digit[0] - '0');
    test::PressKey(dialog.meOne, key, Qt::NoModifier, QString(digit));
  }
  EXPECT_EQ(dialog.EditDigits(1), "20261219183000000");
  // Decimals typed by the user stay.
  dialog.meOne->setCursorPosition(23);
  for (const char* digit : {"5", "0", "0"}) test::PressKey(dialog.meOne, Qt::Key_0 + (digit[0] - '0'), {}, digit);
  EXPECT_EQ(dialog.EditDigits(1), "20261219183000500");
}

TEST(TfmSelDat, EditsShowTheirWholeText) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  dialog.show();
  for (QLineEdit* edit : {dialog.meOne, dialog.meTwo, dialog.meTre}) {
    const int needed = edit->fontMetrics().horizontalAdvance(edit->displayText());
    EXPECT_GE(edit->contentsRect().width(), needed) << edit->objectName().toStdString();
  }
}

TEST(TfmSelDat, CancelResetsThenCloses) {
  TfmSelDat dialog(kMoment, kSpanStart, kSpanEnd);
  dialog.show();
  dialog.ButSel->click();  // the moment itself is inside the span: accepted, awaiting confirmation
  ASSERT_TRUE(dialog.state().dateValid);
  dialog.ButEsc->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.state().dateValid);
  dialog.ButEsc->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.dateValid());
}

TEST(TfmSelDat, NoEphemerisAcceptsNothing) {
  TfmSelDat dialog(kMoment, 0, 0);
  int messages = 0;
  dialog.showMessage = [&](const std::string&) { ++messages; };
  dialog.show();
  dialog.ButSel->click();
  dialog.ButSel->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.state().dateValid);
  dialog.ButEsc->click();
  EXPECT_FALSE(dialog.dateValid());
  EXPECT_EQ(messages, 2);
}

}  // namespace
}  // namespace zen
