// TfmUpdEl, the dialog "обновить элементы": the sources of sources.txt with a check box each, "обновить", a
// progress bar per source (its URL, the bytes while it comes in, then SourceUpdateScreenText), Esc cancels the
// download under way (and closes the dialog when nothing runs). The downloads run one after the other on a worker
// thread, so that the window stays responsive; every file is checked and replaced as zenivard-cli update does.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/ElementSources.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zen {

class TfmUpdEl : public QDialog {
  Q_OBJECT
 public:
  // folder: where sources.txt is read and the files are saved (ElementDownloadFolder); currentFile: the element
  // file loaded now (reloaded when it is updated).
  TfmUpdEl(const std::string& folder, const std::string& currentFile, QWidget* parent = nullptr);
  ~TfmUpdEl() override;

  // Starts the downloads of the checked sources ("обновить"); nothing when they run already.
  void StartUpdate();
  bool Running() const { return worker_.joinable() && !finished_; }

  // After the dialog: the element file to load (the current file when it was updated, else the first element
  // file updated); empty when none was.
  std::string fileToLoad;
  // The options of every download (tests point the CA file at their own certificate).
  UpdateOptions options;

  std::vector<ElementSource> sources;
  std::vector<QCheckBox*> checks;
  std::vector<QProgressBar*> bars;
  QLabel* LabelSources = nullptr;
  QPushButton* ButUpd = nullptr;
  QPushButton* ButEsc = nullptr;

 signals:
  // Every chosen source is done (updated, unchanged or failed).
  void UpdateFinished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void SourceDone(int index, const SourceUpdate& update);
  void Join();

  std::string folder_;
  std::string currentFile_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool finished_ = false;
};

}  // namespace zen
