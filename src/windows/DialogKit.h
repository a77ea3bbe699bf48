// What every dialog window shares: code-page conversion at the screen, the named colours, the chooser keys
// (Enter accepts, Esc or Q cancels, Ctrl+S saves a picture) and the dialog picture.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "chart/Colours.h"
#include "chart/WindowPicture.h"

class QImage;
class QKeyEvent;
class QTranslator;
class QListWidget;
class QWidget;

namespace zen {

// LoadQtTranslation: Qt's own texts (the buttons and captions of its file dialogs and message boxes) in Russian,
// from the translations Debian ships with Qt (qt6-translations-l10n); without them Qt's English stays, quietly.
// Returns the translator installed (owned by the application), or nullptr.
QTranslator* LoadQtTranslation();

// SetUpApplication: the application named "Zenivard" and Qt's Russian texts loaded. No display name is set: with
// one the window system would append " — Zenivard" to every caption, and the captions are the program's own texts,
// shown exactly.
void SetUpApplication();

// Windows-1251 text to the screen and back.
QString ScreenText(std::string_view cp1251);
std::string ProgramText(const QString& text);

QColor ToQColor(TColor colour);
// Background (and optionally text) colour of a widget through its palette.
void SetBackground(QWidget* widget, TColor colour);
void SetTextColour(QWidget* widget, TColor colour);

// The filter of the results save dialogs: the results filter with its patterns apart by blanks, as Qt reads them.
QString ResultsFileDialogFilter();

// The filters of every picture save dialog: BMP first, PNG too.
QString PictureFileFilter();

// The folder the save dialogs open in when they are given none: the results folder of the running program (its
// main window registers where to read it; before that, and after, the current folder).
void SetSaveFolderSource(std::function<std::string()> resultsFolderUtf8);
std::string DefaultSaveFolder();
// The source registered for as long as the object lives.
class SaveFolderRegistration {
 public:
  explicit SaveFolderRegistration(std::function<std::string()> resultsFolderUtf8) {
    SetSaveFolderSource(std::move(resultsFolderUtf8));
  }
  ~SaveFolderRegistration() { SetSaveFolderSource(nullptr); }
  SaveFolderRegistration(const SaveFolderRegistration&) = delete;
  SaveFolderRegistration& operator=(const SaveFolderRegistration&) = delete;
};

// The save dialog of a results text, which is appended to a file that exists (the title says so, nothing is
// asked), opening in folder (empty: DefaultSaveFolder); the file name chosen (UTF-8).
std::optional<std::string> AskResultsAppendName(QWidget* parent, const std::string& folder);

// The save dialog for a picture, opening in folder (empty: DefaultSaveFolder), with the picture filters; the name
// chosen, with the extension of the chosen filter when it was typed without one.
std::optional<std::string> AskPictureSaveName(QWidget* parent, const std::string& folder = std::string(),
                                              bool confirmOverwrite = true);

// The ask-for-a-file-name step of a picture: the save dialog above.
AskPictureFileName PictureFileDialog(QWidget* parent);

// Writes an image under a name: PNG when it ends in ".png" (any case), BMP otherwise; ".bmp" is added to a name
// without an extension. False when it cannot be written.
bool SaveImageAs(const QImage& image, const std::string& name);

// SaveDialogPicture: the dialog's picture (its outer size, margin 3) saved through the file name asked for.
PictureSaveResult SaveDialogPicture(QWidget* dialog, const AskPictureFileName& ask);

// FitListColumns: the columns of a list of columns (flow top to bottom, wrapping) as wide as its longest line, at
// least minimumWidth, so that no name is cut; the list scrolls sideways when they do not all fit.
void FitListColumns(QListWidget* list, int minimumWidth);

// The typed name of a list box: letters typed without a pause of kTypingPauseMs make a prefix, and the selection
// moves to the first line from the selected one on whose text (its leading blanks aside, any case) begins with
// the whole prefix ("ISS" reaches ISS, not SDO). A single letter, or the same letter typed again, moves to the
// next line beginning with it. Keys with Ctrl or Alt, and Q as the first letter (the chooser's cancel), are left
// to the others. Installed as an event filter on the list.
class ListLetterJump : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTypingPauseMs = 1000;
  explicit ListLetterJump(QListWidget* list);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list_;
  QString typed_;
  QElapsedTimer sinceTyped_;
};

// The keys that close a window of the program: Esc, and Q (either case) without Ctrl.
bool IsCloseKey(const QKeyEvent& key);

// The chooser keys on a list or memo: Enter (or Return) accepts, Esc or Q (either case) cancels, Ctrl+S saves a
// picture. Installed as an event filter on each widget concerned.
class ChooserKeys : public QObject {
  Q_OBJECT
 public:
  ChooserKeys(QObject* parent, std::function<void()> accept, std::function<void()> cancel,
              std::function<void()> picture);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> accept_, cancel_, picture_;
};

}  // namespace zen
