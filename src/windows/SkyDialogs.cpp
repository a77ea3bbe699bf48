/*
 * Opens the program's dialogs for the command routines and turns their answers into plain results.
 * SkyDialogs makes the lasting choosers once and hands three of them to its QtDialogHost, which
 * answers requests through them or through a dialog made for the call. The two list commands go
 * through that host and write to the session only after a valid choice, while the date, chart
 * object and help routines use their windows directly.
 */
#include "windows/SkyDialogs.h"

#include <QMessageBox>

#include "shell/ChoiceList.h"
#include "shell/Session.h"
#include "text/Cp1251.h"
#include "windows/DateDialog.h"
#include "windows/DialogKit.h"
#include "windows/ElementListChooser.h"
#include "windows/ElementUpdateDialog.h"
#include "windows/FileChooser.h"
#include "windows/FolderChooser.h"
#include "windows/HelpWindow.h"
#include "windows/ListChooser.h"
#include "windows/SatelliteChooser.h"

namespace zen {

QtDialogHost::QtDialogHost(QWidget* parent, TfmSelFel& selFel, TfmSelHol& selHol, TfmSatMel& satMel,
                           const Session& session)
    : parent_(parent), selFel_(selFel), selHol_(selHol), satMel_(satMel), session_(session) {}

FileChooserResult QtDialogHost::ShowFileChooser(const FileChooserRequest& request) {
  return selFel_.Choose(request);
}

FolderChooserResult QtDialogHost::ShowFolderChooser(const FolderChooserRequest& request) {
  TfmSelFol chooser(request.title, request.mask, request.folder, parent_);
  chooser.exec();
  // The answer is read from the dialog's own fields after exec() returns; the result code of
  // exec() is not used.
  return {chooser.accepted, chooser.chosenFolder};
}

ListChooserResult QtDialogHost::ShowListChooser(const ListChooserRequest& request) {
  // Only a mode 1 request is given the session's site list; other modes get a null pointer. The
  // host holds the session by reference, so the session must outlive it.
  return selHol_.Choose(request, request.mode == 1 ? &session_.siteList : nullptr);
}

ElementSetChoice QtDialogHost::ShowElementSetChooser(ElementListState& elements) {
  return satMel_.ChooseElementSet(elements);
}

std::optional<std::string> QtDialogHost::ShowElementUpdate(const std::string& currentFile) {
  TfmUpdEl dialog(ElementDownloadFolder("."), currentFile, parent_);
  dialog.exec();
  // An empty file name is how the dialog says there is nothing to load, and it becomes nullopt for
  // the caller.
  if (dialog.fileToLoad.empty()) return std::nullopt;
  return dialog.fileToLoad;
}

void QtDialogHost::ShowMessage(const std::string& text) {
  QMessageBox::information(parent_, "Zenivard", ScreenText(text));
}

// Members are initialized in the order the class declares them, and host is declared last. It has
// to stay there, since its initializer dereferences three of the chooser pointers.
SkyDialogs::SkyDialogs(QWidget* mainWindow, Session& session)
    : fmSelFel(new TfmSelFel(mainWindow)),
      fmSelHol(new TfmSelHol(mainWindow)),
      fmSelSat(new TfmSelSat(mainWindow)),
      fmHelZen(new TfmHelZen(session.startFolder, mainWindow)),
      fmSatMel(new TfmSatMel(mainWindow)),
      host(mainWindow, *fmSelFel, *fmSelHol, *fmSatMel, session) {
  // The help window is a window of its own beside the main window, not a child drawn inside it.
  fmHelZen->setWindowFlag(Qt::Window, true);
  // The chooser keeps a pointer into the session, so the session must stay alive as long as the
  // chooser can be used.
  fmSatMel->chartObjects = &session.chartObjects;
}

void SkyDialogs::OnHelpActivated(std::function<void()> action) { fmHelZen->onActivate = std::move(action); }

namespace {

// Shows the list with the current line selected and returns the chosen line, counted from 1, or 0
// for no choice. With choiceCount 5 the answers 1 to 5 pass, while 0, 6 or a cancelled dialog give
// 0, so the callers can index the list with any nonzero result.
std::int16_t ChooseFromList(SkyDialogs& dialogs, const ChoiceList& list, std::string_view title, int current) {
  ListChooserRequest request;
  request.title = std::string(title);
  request.lines = ChooserLines(list);
  request.selectedLine = current;
  request.columns = 3;
  const ListChooserResult answer = dialogs.host.ShowListChooser(request);
  if (!answer.accepted || answer.selectedLine < 1 || answer.selectedLine > list.choiceCount) return 0;
  return static_cast<std::int16_t>(answer.selectedLine);
}

}  // namespace

bool ChooseTimeStep(SkyDialogs& dialogs, Session& session) {
  ChoiceList list;
  BuildStepList(list);
  const std::int16_t chosen = ChooseFromList(dialogs, list, "Шаг по времени."_cp, session.timeStepIndex);
  if (chosen == 0) return false;
  // The index and the value change together: the index selects the line when the list is next
  // opened, the value is the step itself.
  session.timeStepIndex = chosen;
  session.timeStep = list[chosen].value;
  return true;
}

bool ChooseFieldSize(SkyDialogs& dialogs, Session& session) {
  ChoiceList list;
  BuildFieldList(list, session.brightListInUse, session.chart.halfWidthPx, session.chart.halfHeightPx);
  const std::int16_t chosen = ChooseFromList(dialogs, list, "Размер поля зрения."_cp, session.fieldIndex);
  if (chosen == 0) return false;
  session.fieldIndex = chosen;
  session.chart.fieldHalfHeight = list[chosen].value;
  return true;
}

std::optional<long double> ChooseDate(QWidget* parent, long double currentMoment, long double spanStart,
                                      long double spanEnd) {
  TfmSelDat dialog(currentMoment, spanStart, spanEnd, parent);
  dialog.exec();
  // Whether a date was accepted is asked of the dialog, not taken from the result of exec().
  if (!dialog.dateValid()) return std::nullopt;
  return dialog.chosenDate();
}

int ChooseChartObject(SkyDialogs& dialogs, ChartObjectList& objects, const ElementListState& elements) {
  return dialogs.fmSelSat->ChooseChartObject(std::string("Небесные тела."_cp), objects, elements);
}

void ShowHelp(SkyDialogs& dialogs) {
  // show() alone does nothing for a window already open behind others, hence the raise and the
  // activation.
  dialogs.fmHelZen->show();
  dialogs.fmHelZen->raise();
  dialogs.fmHelZen->activateWindow();
}

}  // namespace zen
