/*
 * Runs a modal chooser over the files of one folder that match a mask, with a preview of the
 * selected file. Choose copies the request into the members and calls exec; showEvent then clears
 * the previous answer and fills the list, so folder and mask must be set before the window
 * appears. Moving through the list writes just the path and a hint, while a click reads the file's
 * first lines. The closing actions leave their result in accepted, wantFolder and chosenFile,
 * which Choose reads once exec returns.
 */
#include "windows/FileChooser.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>

#include "base/FileReading.h"
#include "shell/FileChoice.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

namespace {
// A preview shows the head of a file; element files of the whole catalogue run to many thousands of lines.
constexpr int kPreviewLines = 2000;
}  // namespace

TfmSelFel::TfmSelFel(QWidget* parent) : QDialog(parent) {
  setObjectName("fmSelFel");
  setWindowTitle(ScreenText(std::string(" Выбор."_cp)));
  setFixedSize(480, 288);
  SetBackground(this, clGreen);
  askPictureFileName = PictureFileDialog(this);

  FileElemBox = new QListWidget(this);
  FileElemBox->setObjectName("FileElemBox");
  FileElemBox->setMaximumWidth(170);
  MemoFile = new QLineEdit(this);
  MemoFile->setObjectName("MemoFile");
  MemoFile->setReadOnly(true);
  MemoFile->setAlignment(Qt::AlignCenter);
  SetBackground(MemoFile, clAqua);
  ListBoxText = new QListWidget(this);
  ListBoxText->setObjectName("ListBoxText");
  ListBoxText->setFont(QFont("Courier New", 8));
  SetBackground(ListBoxText, clYellow);
  ButtonSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  ButtonSel->setObjectName("ButtonSel");
  ButtonSel->setDefault(true);
  ButtonEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  ButtonEsc->setObjectName("ButtonEsc");
  ButtonFol = new QPushButton(ScreenText(std::string("папка"_cp)), this);
  ButtonFol->setObjectName("ButtonFol");
  ButtonFol->hide();
  ButtonFol->setEnabled(false);

  auto* lists = new QHBoxLayout;
  lists->addWidget(FileElemBox);
  lists->addWidget(ListBoxText, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonSel);
  buttons->addWidget(ButtonFol);
  buttons->addWidget(ButtonEsc);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MemoFile);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);

  connect(ButtonSel, &QPushButton::clicked, this, [this] { Accept(); });
  connect(ButtonEsc, &QPushButton::clicked, this, [this] {
    accepted = false;
    reject();
  });
  // The folder button closes through reject with accepted still false from showEvent, so
  // wantFolder is what tells this answer from a plain cancel.
  connect(ButtonFol, &QPushButton::clicked, this, [this] {
    wantFolder = true;
    reject();
  });
  // A click on another row first changes the current row, which writes the hint, and then arrives
  // as itemClicked, which replaces the hint with the file's lines. Moving by keyboard gives the
  // first signal alone, so no file is opened.
  connect(FileElemBox, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
  connect(FileElemBox, &QListWidget::itemClicked, this, [this] { ShowFileLines(); });
  connect(ListBoxText, &QListWidget::itemClicked, this, [this] { ShowFileLines(); });
  auto cancel = [this] {
    accepted = false;
    reject();
  };
  FileElemBox->installEventFilter(new ChooserKeys(
      this, [this] { Accept(); }, cancel, [this] { SaveDialogPicture(this, askPictureFileName); }));
  ListBoxText->installEventFilter(new ChooserKeys(this, [this] { Accept(); }, cancel, nullptr));
}

FileChooserResult TfmSelFel::Choose(const FileChooserRequest& request) {
  setWindowTitle(ScreenText(request.caption));
  mask = request.mask;
  folder = request.folder;
  noPreview = request.noPreview;
  ButtonFol->setVisible(request.showFolderButton);
  ButtonFol->setEnabled(request.showFolderButton);
  exec();
  ButtonFol->hide();
  ButtonFol->setEnabled(false);
  // The name goes out with an accepted answer only; after a cancel or a folder request it is
  // empty.
  return {accepted, wantFolder, accepted ? chosenFile : std::string()};
}

void TfmSelFel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  accepted = false;
  wantFolder = false;
  chosenFile.clear();
  // clear() moves the current row, so without the block SelectionChanged would run while the list
  // is being rebuilt.
  FileElemBox->blockSignals(true);
  FileElemBox->clear();
  for (const std::string& name : MatchingFiles(folder, mask)) FileElemBox->addItem(QString::fromStdString(name));
  FileElemBox->blockSignals(false);
  MemoFile->clear();
  ListBoxText->clear();
  if (FileElemBox->count() > 0) {
    FileElemBox->setCurrentRow(0);
    // Called directly because setCurrentRow emits nothing when row 0 is already current. When the
    // signal did fire, this second run rewrites the same text.
    SelectionChanged();
  }
  FileElemBox->setFocus();
}

// An empty string means that no row is current; the callers test for it before using the path.
std::string TfmSelFel::SelectedPath() const {
  const QListWidgetItem* item = FileElemBox->currentItem();
  return item == nullptr ? std::string() : PathInFolder(folder, item->text().toStdString());
}

void TfmSelFel::SelectionChanged() {
  const std::string path = SelectedPath();
  if (path.empty()) return;
  MemoFile->setText(QString::fromStdString(path));
  ListBoxText->clear();
  ListBoxText->addItem(ScreenText(std::string(" файл "_cp)) + QString::fromStdString(path));
  if (!noPreview) ListBoxText->addItem(ScreenText(std::string(" один щелчок для просмотра содержания"_cp)));
}

void TfmSelFel::ShowFileLines() {
  if (noPreview) return;
  const std::string path = SelectedPath();
  if (path.empty()) return;
  ListBoxText->clear();
  // A pipe or a device is not opened for a look: it would hold the window.
  if (const std::string refusal = NonRegularFileRefusal(path); !refusal.empty()) {
    ListBoxText->addItem(QString::fromStdString(" " + path + ": " + refusal));
    return;
  }
  // Binary mode can leave the '\r' of a CRLF ending in the line, and the loop strips it: "abc\r\n"
  // is shown as "abc". If the file can't be opened, the first getline fails and the preview stays
  // empty.
  std::ifstream file(path, std::ios::binary);
  std::string line;
  for (int n = 0; n < kPreviewLines && std::getline(file, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ListBoxText->addItem(ScreenText(CutShortText(line)));
  }
}

void TfmSelFel::Accept() {
  const std::string path = SelectedPath();
  // A folder without files has nothing to accept.
  if (path.empty()) return;
  // Both members are set before accept() closes the dialog, since Choose builds its result from
  // them and ignores the code exec returns.
  accepted = true;
  chosenFile = CutShortText(path);
  accept();
}

}  // namespace zen
