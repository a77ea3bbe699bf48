// The help window: pages of the view's run, paging by the menu and the arrow keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>
#include <set>

#include "DialogTestKeys.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"
#include "windows/HelpWindow.h"
#include "support/TestPaths.h"

namespace zen {
namespace {

TEST(TfmHelZen, PagesThroughTheRunAndBack) {
  test::TempDir dir;
  dir.Write("HelZen31.txt", "first page\r\n");
  dir.Write("HelZen32.txt", "second page\r\n");
  const std::string folder = dir.Path();
  TfmHelZen help(folder);
  HelpPageState& pages = help.pages;
  SetHelpPages(pages, 'L');
  int activations = 0;
  help.onActivate = [&] { ++activations; };
  help.show();
  EXPECT_GE(activations, 1);
  EXPECT_EQ(help.windowTitle(), ScreenText(std::string("Zenivard Пояснения"_cp)));
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  first page");
  help.mnuHelpNext->trigger();
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  second page");
  test::PressKey(&help, Qt::Key_Right);  // past the last page: the first again
  EXPECT_EQ(pages.currentPage, 31);
  EXPECT_EQ(help.moHelp->toPlainText().toStdString(), "  first page");
  help.mnuHelpBefo->trigger();  // page 30 has no file
  EXPECT_EQ(pages.currentPage, 31);
  test::PressKey(&help, Qt::Key_Left);
  EXPECT_EQ(help.helpFile(), HelpPageFileName(folder, 31));
}

TEST(TfmHelZen, MissingFirstPageNamesTheFile) {
  test::TempDir dir;
  const std::string folder = dir.Path();
  TfmHelZen help(folder);
  help.show();
  EXPECT_TRUE(help.moHelp->toPlainText().contains(QString::fromStdString(HelpPageFileName(folder, 11))));
}

// WCAG contrast ratio of two colours (relative luminance of sRGB).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TfmHelZen, EveryPageColourReadsOnTheBackground) {
  test::TempDir dir;
  dir.Write("HelZen11.txt", "a page\r\n");
  TfmHelZen help(dir.Path());
  help.show();
  std::set<QRgb> seen;
  for (int k = 0; k < 200; ++k) {
    help.PageNext();
    const QPalette palette = help.moHelp->palette();
    const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
    seen.insert(text.rgb());
    EXPECT_GE(Contrast(text, base), 3.0) << text.name().toStdString() << " on " << base.name().toStdString();
    // A dark colour other than black (navy) blurs into the green however its contrast counts.
    EXPECT_TRUE(text == QColor(Qt::black) || text.lightnessF() > base.lightnessF())
        << text.name().toStdString() << " on " << base.name().toStdString();
  }
  // Still drawn from several colours.
  EXPECT_GE(seen.size(), 3u);
}

TEST(TfmHelZen, EscAndQClose) {
  test::TempDir dir;
  dir.Write("HelZen11.txt", "a page\r\n");
  for (const auto& [key, text] : {std::pair{int(Qt::Key_Escape), QString()}, std::pair{int(Qt::Key_Q), QString("q")},
                                   std::pair{int(Qt::Key_Q), QString("Q")}}) {
    TfmHelZen help(dir.Path());
    help.show();
    // The keys reach the window through the memo, which has the focus.
    test::PressKey(help.moHelp, key, Qt::NoModifier, text);
    EXPECT_FALSE(help.isVisible()) << text.toStdString();
  }
}

}  // namespace
}  // namespace zen
