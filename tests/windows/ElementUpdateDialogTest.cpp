// The dialog "обновить элементы" driven against a real web server (lighttpd on the loopback): the sources of the
// folder's list with their check boxes, "обновить" on a worker thread while the window keeps working, a bar per
// source with its outcome, Esc stopping a stalled download; and the element-set chooser's button that opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "DialogTestKeys.h"
#include "windows/ElementUpdateDialog.h"
#include "download/WebServerFixture.h"
#include "windows/ElementListChooser.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

const std::string kTle = test::IssTwoLineText();

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the event loop until the dialog's downloads are done (at most limitMs); returns the timer ticks the loop
// served meanwhile: a window that stays responsive serves them.
int RunUntilFinished(TfmUpdEl& dialog, int limitMs) {
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
  tick.start(20);
  QElapsedTimer clock;
  clock.start();
  while (dialog.Running() && clock.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  QApplication::processEvents();
  return ticks;
}

TEST(TfmUpdEl, UpdatesTheCheckedSourcesOnAWorkerThread) {
  test::WebServer server;
  if (!server.Started()) GTEST_SKIP() << server.Why();
  server.Serve("visual.tle", kTle);
  test::HoldingServer slow(false);
  test::TempDir data;
  data.Write("sources.txt", "visual " + server.HttpUrl("/visual.tle") + "\ngone " + server.HttpUrl("/gone.tle") +
                                "\nslow " + slow.Url() + "\n");
  TfmUpdEl dialog(data.Path(), data.Path() + "/visual.tle");
  dialog.options.download.stallSeconds = 1;
  ASSERT_EQ(dialog.checks.size(), 3u);
  EXPECT_EQ(dialog.checks[0]->text(), "visual");
  EXPECT_EQ(dialog.bars[0]->format().toStdString(), server.HttpUrl("/visual.tle"));
  // The loaded file's source is checked at the start.
  EXPECT_TRUE(dialog.checks[0]->isChecked());
  EXPECT_FALSE(dialog.checks[1]->isChecked());
  dialog.checks[1]->setChecked(true);
  dialog.checks[2]->setChecked(true);
  dialog.show();
  dialog.ButUpd->click();
  EXPECT_TRUE(dialog.Running());
  EXPECT_FALSE(dialog.ButUpd->isEnabled());
  const int ticks = RunUntilFinished(dialog, 8000);
  ASSERT_FALSE(dialog.Running());
  // The stalled source took a second at least: the loop went on meanwhile.
  EXPECT_GT(ticks, 20);
  EXPECT_EQ(dialog.bars[0]->format().toStdString(), "обновлено: наборов 1, новейшая эпоха 2018-01-20T21:33:15Z");
  EXPECT_EQ(dialog.bars[1]->format().toStdString(), "ошибка: HTTP 404; файла ещё нет");
  EXPECT_EQ(dialog.bars[2]->format().toStdString().rfind("ошибка: timed out", 0), 0u);
  // The tool tip holds the line zenivard-cli update prints.
  EXPECT_EQ(dialog.bars[1]->toolTip().toStdString(), "gone failed: HTTP 404; no file yet");
  EXPECT_EQ(dialog.bars[0]->value(), 1);
  EXPECT_EQ(dialog.bars[1]->value(), 0);
  EXPECT_EQ(ReadAll(data.Path() + "/visual.tle"), kTle);
  EXPECT_EQ(dialog.fileToLoad, data.Path() + "/visual.tle");
  EXPECT_TRUE(dialog.ButUpd->isEnabled());
}

TEST(TfmUpdEl, EscStopsAStalledDownloadAndKeepsTheFile) {
  test::HoldingServer slow(false);
  test::TempDir data;
  data.Write("sources.txt", "slow " + slow.Url() + "\n");
  const std::string file = data.Write("slow.tle", kTle);
  TfmUpdEl dialog(data.Path(), "");
  dialog.show();
  dialog.ButUpd->click();
  ASSERT_TRUE(dialog.Running());
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
  test::PressKey(&dialog, Qt::Key_Escape);
  RunUntilFinished(dialog, 4000);
  // The stall timeout is 30 s: only the cancel ends the download this soon.
  EXPECT_LT(clock.elapsed(), 3500);
  EXPECT_FALSE(dialog.Running());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.bars[0]->format().toStdString(), "ошибка: cancelled; прежний файл сохранён");
  EXPECT_EQ(ReadAll(file), kTle);
  EXPECT_TRUE(dialog.fileToLoad.empty());
}

TEST(TfmSatMel, UpdateButtonAsksForTheUpdateDialog) {
  ElementListState elements;
  TfmSatMel chooser;
  test::WhenModal([&] { chooser.ButUpd->click(); });
  const ElementSetChoice choice = chooser.ChooseElementSet(elements);
  EXPECT_FALSE(choice.chosen);
  EXPECT_TRUE(choice.wantUpdate);
  EXPECT_FALSE(choice.wantFolder);
}

}  // namespace
}  // namespace zen
