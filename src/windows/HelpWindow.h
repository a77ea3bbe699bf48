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
  // startFolder: where the page files are (read at every page, so that it may be set after the window is made).
  explicit TfmHelZen(const std::string& startFolder, QWidget* parent = nullptr);

  // The first and current page; the main window sets both to the first page of a view's run when it enters the
  // view (SetHelpPages).
  HelpPageState pages;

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
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPage(const std::string& file);
  const std::string& startFolder_;
  std::string helpFile_;
  std::mt19937 random_;
  bool placing_ = false;
};

}  // namespace zen
