// TfmSelHol: the one-column list chooser (plain mode for the step and field lists, site mode for the sites).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "chart/WindowPicture.h"
#include "frames/Site.h"
#include "shell/DialogHost.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zen {

class TfmSelHol : public QDialog {
  Q_OBJECT
 public:
  explicit TfmSelHol(QWidget* parent = nullptr);

  // The caller's settings before the modal call: title, lines, selected line (from 1), mode, "добавить" shown,
  // columns; sites gives the memo of site mode.
  void Prepare(const ListChooserRequest& request, const SiteList* sites = nullptr);
  // Shows it modally and reads the answer.
  ListChooserResult Choose(const ListChooserRequest& request, const SiteList* sites = nullptr);

  // Results, read after the modal call.
  bool accepted = false;
  bool addPressed = false;
  int selectedLine = 1;
  int lineCount = 0;

  std::string title;
  int mode = 0;
  AskPictureFileName askPictureFileName;

  QListWidget* ListBox;
  QPlainTextEdit* Memo;
  QPushButton* BitSel;
  QPushButton* BitEsc;
  QPushButton* ButtonAdd;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SelectLine(int line);
  void FillMemo();
  void Accept();
  const SiteList* sites_ = nullptr;
};

}  // namespace zen
