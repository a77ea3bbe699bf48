// TfmHelZen: the help window, modeless, showing the help pages of the current view.
#pragma once

#include <QMainWindow>
#include <functional>
#include <random>
#include <string>

#include "shell/HelpPages.h"

class QAction;
class QPlainTextEdit;

namespace zen {

class TfmHelZen : public QMainWindow {
  Q_OBJECT
 public:
  // pages: the first and current page, set by the main window on every change of view; startFolder: where the
  // page files are (read at every page, so that it may be set after the window is made).
  TfmHelZen(HelpPageState& pages, const std::string& startFolder, QWidget* parent = nullptr);

  // Run when the window is activated (the main window clears its armed Ctrl press).
  std::function<void()> onActivate;

  // The page files shown: choose the file of the current page and show it.
  void ShowCurrentPage();
  void PageBefore();  // "<<"
  void PageNext();    // ">>"
  const std::string& helpFile() const { return helpFile_; }

  QPlainTextEdit* moHelp;
  QAction* mnuHelpBefo;
  QAction* mnuHelpNext;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPage(const std::string& file);
  HelpPageState& pages_;
  const std::string& startFolder_;
  std::string helpFile_;
  std::mt19937 random_;
  bool placing_ = false;
};

}  // namespace zen
