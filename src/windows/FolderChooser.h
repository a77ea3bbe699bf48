// TfmSelFol: the folder chooser (drive list, folder list and the files of the caller's mask in the folder).
#pragma once

#include <QDialog>
#include <string>

#include "chart/WindowPicture.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zen {

class TfmSelFol : public QDialog {
  Q_OBJECT
 public:
  // title and mask as the caller sets them; folder is where the lists open (empty: the current folder).
  TfmSelFol(const std::string& title, const std::string& mask, const std::string& folder,
            QWidget* parent = nullptr);

  // The folder shown in the lists (absolute).
  const std::string& CurrentFolder() const { return currentFolder_; }
  // Opens another folder in the lists.
  void ChangeFolder(const std::string& folder);

  std::string title;
  std::string mask;
  bool accepted = false;
  std::string chosenFolder;
  AskPictureFileName askPictureFileName;

  QComboBox* DriveComboBox;
  QListWidget* DirListBox;
  QListWidget* FileListBox;
  QPushButton* BitBtnSel;
  QPushButton* BitBtnEsc;
  QLineEdit* MemoPath;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Accept();
  void Cancel();
  std::string currentFolder_;
};

}  // namespace zen
