// The dialogs of the sky views as the command routines use them: the long-lived choosers made at start-up, the
// DialogHost over them, and one routine per command that opens a dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "orbits/ElementSet.h"
#include "shell/DialogHost.h"

class QWidget;

namespace zen {

struct Session;
struct ChartObjectList;
class TfmSelFel;
class TfmSelHol;
class TfmSelSat;
class TfmHelZen;
class TfmSatMel;

// DialogHost over the windows: the file, list and element-set choosers given, a new folder chooser for each use,
// and message boxes.
class QtDialogHost : public DialogHost {
 public:
  QtDialogHost(QWidget* parent, TfmSelFel& selFel, TfmSelHol& selHol, TfmSatMel& satMel, const Session& session);
  FileChooserResult ShowFileChooser(const FileChooserRequest& request) override;
  FolderChooserResult ShowFolderChooser(const FolderChooserRequest& request) override;
  ListChooserResult ShowListChooser(const ListChooserRequest& request) override;
  ElementSetChoice ShowElementSetChooser(ElementListState& elements) override;
  void ShowMessage(const std::string& text) override;
  std::optional<std::string> ShowElementUpdate(const std::string& currentFile) override;

 private:
  QWidget* parent_;
  TfmSelFel& selFel_;
  TfmSelHol& selHol_;
  TfmSatMel& satMel_;
  const Session& session_;
};

// The choosers that live for the whole run, in the order they are made at start-up, parented to the main window.
class SkyDialogs {
 public:
  SkyDialogs(QWidget* mainWindow, Session& session);
  SkyDialogs(const SkyDialogs&) = delete;
  SkyDialogs& operator=(const SkyDialogs&) = delete;

  // What the main window does when the help window is activated.
  void OnHelpActivated(std::function<void()> action);

  TfmSelFel* fmSelFel;
  TfmSelHol* fmSelHol;
  TfmSelSat* fmSelSat;
  TfmHelZen* fmHelZen;
  TfmSatMel* fmSatMel;
  QtDialogHost host;
};

// "S": the step list in the list chooser, titled "Шаг по времени."; when accepted timeStepIndex and timeStep take
// the choice. Returns whether it was accepted (nothing is redrawn).
bool ChooseTimeStep(SkyDialogs& dialogs, Session& session);

// "%": the field list for the star source in use and the chart's plot box, titled "Размер поля зрения."; when
// accepted fieldIndex and the field half-height take the choice. Returns whether it was accepted (the caller
// then redraws in full).
bool ChooseFieldSize(SkyDialogs& dialogs, Session& session);

// "1": the date dialog, made for the call; the chosen date when one was accepted.
std::optional<long double> ChooseDate(QWidget* parent, long double currentMoment, long double spanStart,
                                      long double spanEnd);

// "C": TfmSelSat titled "Небесные тела."; the chart-object number chosen, or -1.
int ChooseChartObject(SkyDialogs& dialogs, ChartObjectList& objects, const ElementListState& elements);

// "H", F1, header field 13: shows the help window without blocking the main window.
void ShowHelp(SkyDialogs& dialogs);

}  // namespace zen
