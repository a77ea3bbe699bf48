// TfmSelFel: the file chooser (one folder's files of a mask, a preview of the selected file's lines).
#pragma once

#include <QDialog>
#include <string>

#include "chart/WindowPicture.h"
#include "shell/DialogHost.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zen {

class TfmSelFel : public QDialog {
  Q_OBJECT
 public:
  explicit TfmSelFel(QWidget* parent = nullptr);

  // Sets caption, mask, folder, preview and the "папка" button, shows the chooser modally, reads the answer.
  FileChooserResult Choose(const FileChooserRequest& request);

  // State set by the caller.
  std::string folder;  // empty: the current folder
  std::string mask;
  bool noPreview = false;
  // Results.
  bool accepted = false;
  bool wantFolder = false;
  std::string chosenFile;
  AskPictureFileName askPictureFileName;

  QListWidget* FileElemBox;
  QLineEdit* MemoFile;
  QListWidget* ListBoxText;
  QPushButton* ButtonSel;
  QPushButton* ButtonEsc;
  QPushButton* ButtonFol;

  // The lines of the selected file into ListBoxText (the one-click preview).
  void ShowFileLines();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string SelectedPath() const;
  void SelectionChanged();
  void Accept();
};

}  // namespace zen
