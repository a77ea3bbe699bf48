/*
 * Lets the user walk through the folders of the disk and pick one. Each move, whether from the
 * constructor, a double click or the drive list, goes through ChangeFolder, which stores the
 * folder in currentFolder_ and refills both lists and the path line from it. Accept turns that
 * folder into chosenFolder and Cancel empties it; the caller reads accepted and chosenFolder after
 * the dialog closes. showEvent resets this answer but keeps the open folder.
 */
#include "windows/FolderChooser.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "shell/FileChoice.h"
#include "text/Cp1251.h"
#include "windows/DialogKit.h"

namespace zen {

TfmSelFol::TfmSelFol(const std::string& title_, const std::string& mask_, const std::string& folder,
                     QWidget* parent)
    : QDialog(parent), title(title_), mask(mask_) {
  setObjectName("fmSelFol");
  setFixedSize(249, 239);
  SetBackground(this, clGreen);
  askPictureFileName = PictureFileDialog(this);

  DriveComboBox = new QComboBox(this);
  DriveComboBox->setObjectName("DriveComboBox");
  for (const QFileInfo& drive : QDir::drives()) DriveComboBox->addItem(drive.absoluteFilePath());
  DirListBox = new QListWidget(this);
  DirListBox->setObjectName("DirListBox");
  FileListBox = new QListWidget(this);
  FileListBox->setObjectName("FileListBox");
  MemoPath = new QLineEdit(this);
  MemoPath->setObjectName("MemoPath");
  MemoPath->setReadOnly(true);
  MemoPath->setAlignment(Qt::AlignCenter);
  SetBackground(MemoPath, clAqua);
  BitBtnSel = new QPushButton(ScreenText(std::string("выбрать"_cp)), this);
  BitBtnSel->setObjectName("BitBtnSel");
  BitBtnSel->setDefault(true);
  BitBtnEsc = new QPushButton(ScreenText(std::string("отмена"_cp)), this);
  BitBtnEsc->setObjectName("BitBtnEsc");

  auto* lists = new QHBoxLayout;
  lists->addWidget(DirListBox);
  lists->addWidget(FileListBox);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtnSel);
  buttons->addWidget(BitBtnEsc);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DriveComboBox);
  layout->addLayout(lists, 1);
  layout->addWidget(MemoPath);
  layout->addLayout(buttons);

  connect(BitBtnSel, &QPushButton::clicked, this, [this] { Accept(); });
  connect(BitBtnEsc, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(DirListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The step is resolved on the text alone: ".." in "/home/user" gives "/home/user/..", which
    // lexically_normal turns into "/home/". Inside a symbolic link, ".." therefore leads to the
    // folder holding the link, not to the parent of its target.
    const std::filesystem::path next = std::filesystem::path(currentFolder_) / item->text().toStdString();
    ChangeFolder(next.lexically_normal().string());
  });
  connect(DriveComboBox, &QComboBox::textActivated, this,
          [this](const QString& drive) { ChangeFolder(drive.toStdString()); });
  DirListBox->installEventFilter(new ChooserKeys(
      this, [this] { Accept(); }, [this] { Cancel(); }, [this] { SaveDialogPicture(this, askPictureFileName); }));

  // This comes last because ChangeFolder writes into the widgets created above. An empty folder
  // becomes "." and so the absolute current folder, which is also the fallback when absolute()
  // reports an error.
  std::error_code error;
  const std::filesystem::path start = std::filesystem::absolute(folder.empty() ? "." : folder, error);
  ChangeFolder(error ? std::filesystem::current_path(error).string() : start.lexically_normal().string());
}

namespace {

// The memo's line: the folder in quotes, with the separator that ends a folder name.
std::string ChosenFolderLine(const std::string& folder) {
  // "/home" is shown as "/home/", while the root stays "/" instead of becoming "//".
  const std::string shown = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
  return std::string("выбрана папка: '"_cp) + shown + "'";
}

}  // namespace

void TfmSelFol::ChangeFolder(const std::string& folder) {
  std::error_code error;
  // Leaves before anything is cleared, so a folder that is gone or can't be examined keeps the old
  // lists and currentFolder_.
  if (!std::filesystem::is_directory(folder, error)) return;
  currentFolder_ = ChosenFolderText(folder);
  // The root must be stored as "/", the value tested below to leave out the ".." row.
  if (currentFolder_.empty()) currentFolder_.assign(1, '/');
  DirListBox->clear();
  if (currentFolder_ != "/") DirListBox->addItem("..");
  std::vector<std::string> folders;
  std::filesystem::directory_iterator it(currentFolder_, error), end;
  // The error_code overloads keep an unreadable folder from throwing: a failure ends the loop, and
  // the names gathered so far are still listed.
  for (; !error && it != end; it.increment(error)) {
    // A separate code, so that an entry whose type can't be read is skipped without ending the
    // whole listing.
    std::error_code typeError;
    if (it->is_directory(typeError)) folders.push_back(it->path().filename().string());
  }
  // The iterator gives no fixed order. The sort compares bytes, so "Zeta" comes before "alpha";
  // ".." is already in the list and stays on top.
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders) DirListBox->addItem(QString::fromStdString(name));
  FileListBox->clear();
  for (const std::string& name : MatchingFiles(currentFolder_, mask)) FileListBox->addItem(QString::fromStdString(name));
  MemoPath->setText(ScreenText(ChosenFolderLine(currentFolder_)));
}

void TfmSelFol::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The title is read at each showing, so a value the caller puts into the public member
  // beforehand takes effect.
  setWindowTitle(ScreenText(title));
  MemoPath->setText(ScreenText(ChosenFolderLine(currentFolder_)));
  accepted = false;
  chosenFolder.clear();
  DirListBox->setFocus();
}

// The answer is the folder open in the lists, not the highlighted row: with "/data" open and
// "maps" merely selected, "/data" is taken.
void TfmSelFol::Accept() {
  accepted = true;
  chosenFolder = CutShortText(ChosenFolderText(currentFolder_));
  accept();
}

// A close that reaches reject() without passing here gives the same answer, because showEvent has
// already set these values.
void TfmSelFol::Cancel() {
  accepted = false;
  chosenFolder.clear();
  reject();
}

}  // namespace zen
