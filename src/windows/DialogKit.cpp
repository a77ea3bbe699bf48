/*
 * Gives the dialogs their common behaviour. Text passes between Windows-1251 and QString, colours
 * go into palettes, and the file dialogs return names as UTF-8 strings or nullopt on cancel. A
 * save dialog opens in the folder it is given, else in the one reported by the registered
 * callback, else in the current directory. A dialog picture is grabbed, copied to a Canvas and
 * handed to SaveWindowPicture together with the callback that asks for a name. The event filters
 * return true for a key they have used up, so that the watched widget does not see it.
 */
#include "windows/DialogKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>
#include <QPainter>
#include <QWidget>

#include "chart/Canvas.h"
#include "reports/EphemerisHeader.h"
#include "text/Cp1251.h"

namespace zen {

// The translator becomes a child of QCoreApplication::instance(), so the application object has to
// exist before this is called. The combined "qt_ru" file is tried only when no "qtbase" file for
// the locale loads.
QTranslator* LoadQtTranslation() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), "qtbase", "_", folder) ||
      translator->load("qt_ru", folder)) {
    QCoreApplication::installTranslator(translator);
    return translator;
  }
  // Nothing was installed, so the object goes now instead of staying an idle child of the
  // application until exit.
  delete translator;
  return nullptr;
}

void SetUpApplication() {
  QCoreApplication::setApplicationName("Zenivard");
  LoadQtTranslation();
}

QString ScreenText(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

std::string ProgramText(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

QColor ToQColor(TColor colour) { return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour)); }

// Three roles are set because widgets paint their background from different ones: Base for lists
// and text fields, Button for push buttons, Window for the rest. A plain widget paints its Window
// colour only with autoFillBackground on.
void SetBackground(QWidget* widget, TColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  palette.setColor(QPalette::Base, ToQColor(colour));
  palette.setColor(QPalette::Button, ToQColor(colour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Text serves lists and text fields, WindowText serves labels. The palette is read, changed and
// put back, so a background set earlier by SetBackground survives.
void SetTextColour(QWidget* widget, TColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text, ToQColor(colour));
  palette.setColor(QPalette::WindowText, ToQColor(colour));
  widget->setPalette(palette);
}

QString ResultsFileDialogFilter() {
  // Only the part before the first '|' is kept, and its patterns are then parted by blanks: "Text
  // (*.a;*.b)|*.a;*.b" becomes "Text (*.a *.b)".
  QString filter = ScreenText(ResultsFileFilter()).section('|', 0, 0);
  return filter.replace(';', ' ');
}

QString PictureFileFilter() {
  // Qt separates filters by ";;". AskPictureSaveName looks for "*.png" in the filter chosen, so
  // that pattern has to stay in the PNG entry and out of the BMP one.
  return ScreenText(std::string("Рисунки BMP (*.bmp)"_cp)) + ";;" + ScreenText(std::string("Рисунки PNG (*.png)"_cp));
}

namespace {
std::function<std::string()>& SaveFolderSource() {
  static std::function<std::string()> source;
  return source;
}
QString SaveFolder(const std::string& folder) {
  return QString::fromStdString(folder.empty() ? DefaultSaveFolder() : folder);
}
}  // namespace

void SetSaveFolderSource(std::function<std::string()> resultsFolderUtf8) {
  // One source is held at a time: a new one replaces the former, and nullptr clears it.
  SaveFolderSource() = std::move(resultsFolderUtf8);
}

std::string DefaultSaveFolder() {
  std::string folder;
  // The callback is asked at each call, so a results folder changed while the program runs is
  // picked up. A missing callback and an empty answer both lead to the current directory.
  if (SaveFolderSource()) folder = SaveFolderSource()();
  return folder.empty() ? QDir::currentPath().toStdString() : folder;
}

std::optional<std::string> AskResultsAppendName(QWidget* parent, const std::string& folder) {
  QFileDialog dialog(parent, ScreenText(std::string("Сохранить результаты (дописываются в конец файла)"_cp)),
                     SaveFolder(folder), ResultsFileDialogFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The results are appended to an existing file, so Qt's question about replacing it would
  // mislead.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(kResultsFileExtension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> AskPictureSaveName(QWidget* parent, const std::string& folder, bool confirmOverwrite) {
  // Receives the filter the user picked, which decides the extension of a name typed without one.
  QString selected;
  const QFileDialog::Options options = confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
  QString name = QFileDialog::getSaveFileName(parent, ScreenText(std::string("Сохранить рисунок"_cp)),
                                              SaveFolder(folder), PictureFileFilter(), &selected,
                                              options);
  if (name.isEmpty()) return std::nullopt;
  // A name typed without an extension takes the one of the filter chosen (BMP unless PNG was picked).
  if (QFileInfo(name).suffix().isEmpty() && selected.contains("*.png")) name += ".png";
  return name.toStdString();
}

// The returned function keeps the bare parent pointer, so it must not be called once that widget
// is gone. It uses the defaults of AskPictureSaveName: the default folder, and a question before
// overwriting.
AskPictureFileName PictureFileDialog(QWidget* parent) {
  return [parent]() -> std::optional<std::string> { return AskPictureSaveName(parent); };
}

bool SaveImageAs(const QImage& image, const std::string& name) {
  if (image.isNull()) return false;
  // The format is judged from the completed path, not from the name passed in, so extension and
  // contents agree. SaveImageFile reports success by an empty string.
  const std::string path = PictureFileName(name);
  const bool png = QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
  return SaveImageFile(image, path, png ? "PNG" : "BMP").empty();
}

PictureSaveResult SaveDialogPicture(QWidget* dialog, const AskPictureFileName& ask) {
  // Grabbed before a name is asked for, so the file dialog cannot get into the picture.
  const QImage client = dialog->grab().toImage();
  Canvas canvas(client.width(), client.height(), clBlack);
  {
    // The inner block ends the painter before the canvas is handed on; an image should not be used
    // elsewhere while a painter is active on it.
    QPainter painter(&canvas.Image());
    painter.drawImage(0, 0, client);
  }
  const QRect outer = dialog->frameGeometry();
  // The larger of the two sizes is taken so that the frame is not smaller than the grabbed
  // picture, for instance when the window system reports no decorations.
  const PictureFrame frame = DialogPictureFrame(std::max(outer.width(), client.width()),
                                                std::max(outer.height(), client.height()));
  return SaveWindowPicture(canvas, client.width(), client.height(), frame, ask);
}

void FitListColumns(QListWidget* list, int minimumWidth) {
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (int row = 0; row < list->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list->item(row)->text()));
  const int height = list->gridSize().isValid() ? list->gridSize().height() : metrics.height() + 2;
  // Two blanks separate neighbouring columns. With minimumWidth 112 and a blank 4 wide, a widest
  // line of 130 gives 138, while one of 90 gives 98 and so stays at 112. The items must be in the
  // list already, since the width is measured from them.
  list->setGridSize(QSize(std::max(minimumWidth, widest + metrics.horizontalAdvance(' ') * 2), height));
}

ListLetterJump::ListLetterJump(QListWidget* list) : QObject(list), list_(list) {}

bool ListLetterJump::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Shift is not among these modifiers, so capital letters still count as typing. Returning false
  // lets the key go on to the list and to other filters.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  const bool typing = text.size() == 1 && text[0].isPrint() && !text[0].isSpace();
  // Q with no letters gathered is passed on for the close keys; once typed_ holds letters it is a
  // letter like the others.
  if (!typing || (text[0].toUpper() == QChar('Q') && typed_.isEmpty())) return false;
  // Letters typed in quick succession make one prefix; a pause starts a new one.
  if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > kTypingPauseMs) typed_.clear();
  // Restarted at each letter, so the pause is measured from the previous letter and not from the
  // start of the prefix.
  sinceTyped_.start();
  const bool fresh = typed_.isEmpty();
  const QString letter(text[0].toUpper());
  typed_ += letter;
  const int count = list_->count(), current = list_->currentRow();
  if (count == 0) return true;
  auto begins = [&](int row, const QString& prefix) {
    return list_->item(row)->text().trimmed().toUpper().startsWith(prefix);
  };
  // Looks at each row once, wrapping at the end: with 5 rows and from 3 the order is 3, 4, 0, 1,
  // 2. A from equal to count is allowed and means row 0.
  auto select = [&](int from, const QString& prefix) {
    for (int k = 0; k < count; ++k) {
      const int row = (from + k) % count;
      if (begins(row, prefix)) {
        list_->setCurrentRow(row);
        list_->scrollToItem(list_->item(row));
        return true;
      }
    }
    return false;
  };
  const bool onCurrent = current >= 0 && current < count;
  // The whole prefix, from the selected line on: "ISS" reaches ISS, not the first line with an S.
  if (select(onCurrent ? current : 0, typed_) || fresh) return true;
  // A letter typed again, or a prefix no line begins with: the next line beginning with the letter, which
  // starts a new prefix.
  typed_ = letter;
  // On the line SDO, S typed twice gives "SS", which no such line begins with; the search then
  // starts one row further down with "S", so repeated letters walk through the matches.
  select(onCurrent && begins(current, letter) ? current + 1 : 0, letter);
  return true;
}

bool IsCloseKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return key.key() == Qt::Key_Escape || (key.key() == Qt::Key_Q && !(modifiers & Qt::ControlModifier));
}

ChooserKeys::ChooserKeys(QObject* parent, std::function<void()> accept, std::function<void()> cancel,
                         std::function<void()> picture)
    : QObject(parent), accept_(std::move(accept)), cancel_(std::move(cancel)), picture_(std::move(picture)) {}

// Ctrl+S is used up even without a picture callback, while Enter and the close keys go on to the
// widget when their callback is empty. An owner can thus take over only some of the keys.
bool ChooserKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the number pad carries KeypadModifier; dropping it keeps the exact comparison with
  // Ctrl from depending on that flag. Ctrl+Shift+S does not match.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (key->key() == Qt::Key_S && modifiers == Qt::ControlModifier) {
    if (picture_) picture_();
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && accept_) {
    accept_();
    return true;
  }
  if (IsCloseKey(*key) && cancel_) {
    cancel_();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zen
