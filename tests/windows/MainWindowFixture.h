// The main window over a started program state, shown offscreen and closed after each test: the set-up the
// window tests share.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "shell/ProgramState.h"
#include "windows/MainWindow.h"

namespace zen::test {

// Which of the window's interactive parts stay on; message boxes never show in a test.
struct WindowSwitches {
  bool showHints = true;
  bool showResultsWindows = true;
  bool openPopupMenus = true;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Opens the window on state, which the fixture's set-up has started.
  void OpenWindow(WindowSwitches switches = {}) {
    window = std::make_unique<TfmZen>(*state);
    window->showMessageBoxes = false;
    window->showHints = switches.showHints;
    window->showResultsWindows = switches.showResultsWindows;
    window->openPopupMenus = switches.openPopupMenus;
  }
  void ShowWindow() {
    window->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
  }

  std::unique_ptr<ProgramState> state;
  std::unique_ptr<TfmZen> window;
};

}  // namespace zen::test
