// The main window TfmZen: the chart image the drawing layer renders, the main menu, the popup menu, keys and
// mouse. Every action becomes a command for DispatchCommand; the window only draws, shows and asks.
#pragma once

#include <QMainWindow>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartLayout.h"
#include "chart/ChartRedraw.h"
#include "chart/WindowPicture.h"
#include "shell/CommandDispatcher.h"
#include "shell/ProgramState.h"
#include "windows/EphemerisDialog.h"
#include "windows/ResultsWindow.h"
#include "windows/ViewHost.h"

class QMenu;
class QAction;
class QLabel;
class QListWidget;

namespace zen {
class SkyDialogs;
class TGlobeView;
class TTelescopeControl;
class SaveFolderRegistration;
class TLiveClock;
}

namespace zen {

class TfmZen;

// The client area: shows the canvas and hands the mouse to the main window.
class TChartView : public QWidget {
  Q_OBJECT
 public:
  explicit TChartView(TfmZen& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TfmZen& owner_;
};

class TfmZen : public QMainWindow, public CommandHost {
  Q_OBJECT
 public:
  // The state must have been started (StartProgram) and outlive the window.
  explicit TfmZen(ProgramState& state, QWidget* parent = nullptr);
  ~TfmZen() override;

  // CommandHost.
  void FullRedraw() override;
  void ChartRedraw() override;
  void ResizeRedraw() override;
  void RefreshCursorReadout() override;
  void ShowMessage(const std::string& text) override;
  void CloseMainWindow() override;
  void SaveWindowPicture() override;
  void MenusChanged() override;
  void LiveModeChanged(const std::string& why) override;
  void LoadChosenObject(ProgramState& state) override;
  bool FollowChosenObject(ProgramState& state) override;
  bool BandActive() const override { return chartView_.bandActive; }
  bool ObjectBoxShown() const override { return chartView_.objectBox.boxVisible; }
  void HideObjectBox() override { chartView_.objectBox.boxVisible = false; }
  void SessionReset() override {
    chartView_.bandActive = false;
    chartView_.ctrlPressArmed = true;
  }
  std::optional<ListChoice> ChooseTimeStep(std::int16_t currentPosition) override;
  std::optional<ListChoice> ChooseFieldSize(std::int16_t currentPosition) override;
  std::optional<std::int32_t> ChooseChartObject() override;
  std::optional<TElementSet> ChooseSatellite() override;
  void TrackSatellite(const TElementSet& satellite, const TSite& site) override;
  void StopTelescope() override;
  std::optional<std::string> ChooseElementFile() override;
  std::optional<std::string> UpdateElements(const std::string& currentFile) override;
  std::optional<std::string> ChooseCatalogueFile() override;
  std::optional<long double> ChooseDate(long double current) override;
  std::optional<std::int16_t> ChooseSite() override;
  FolderChoice ChooseFolder(const std::string& title, const std::string& mask, const std::string& folder) override;
  void ShowHelp() override;
  void ShowPositions(char mode) override;
  void RunEphemerisDialogs() override;
  void ListFieldObjects(const PixelRect& field) override;

  // The globe view 'W' (MainWindowGlobe.cpp): TGlobeView behind the dispatcher's hooks.
  bool GlobeAvailable() override;
  void EnterGlobe() override;
  void LeaveGlobe() override;
  void GlobeRedraw() override;
  void GlobeDiagrams() override;
  void ShowSiteObjectsDialog(char mode) override;
  TGlobeView& Globe() { return *globe_; }
  // Why the coastline file read at start-up did not read (empty when it did); shown on first entering view 'W'.
  std::string coastlineMessage;

  // The dialogs made at start-up that live as long as the window.
  SkyDialogs& Dialogs() { return *dialogs_; }
  TTelescopeControl& Telescope() { return *telescope_; }
  // Live mode's clock (src/windows/LiveClock.h).
  TLiveClock& Live() { return *live_; }

  // The events of the client area, in its pixels.
  void ClientResized();
  void ClientPainted(QWidget& view);
  void MouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void MouseMove(int x, int y, Qt::KeyboardModifiers modifiers);
  void MouseUp(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // A typed character (Windows-1251) and the keys handled before it.
  void KeyPress(char ch);

  ProgramState& State() { return state_; }
  // The status line's note of a moment that following the chosen object moved (empty when none did).
  QString MomentNote() const;
  const Canvas& ChartCanvas() const { return canvas_; }
  const ChartLayout& Layout() const { return chartView_.layout; }
  TChartView& ClientArea() { return *view_; }
  // The chart's view record: layout, fields, object box, mouse, band and paint flags.
  ChartView& ChartViewRecord() { return chartView_; }
  int ClientWidth() const;
  int ClientHeight() const;
  QMenu& PopupMenuS() { return *popupMenuS_; }
  QAction* MenuAction(const std::string& name) const;
  // The save dialog for pictures; tests put their own answer here.
  AskPictureFileName askPictureFileName;
  // Shows the message boxes; tests turn it off and read lastMessage.
  bool showMessageBoxes = true;
  std::string lastMessage;
  // The popup menu opens at the cursor; tests turn that off and read where it would open.
  bool openPopupMenus = true;
  QPoint lastPopupPoint;
  bool lastPopupRightAligned = false;
  // The hint of the header or footer field under the mouse, shown as a tool tip (tests turn the tip off).
  bool showHints = true;
  QString lastHint;
  // The object information box.
  QListWidget* BoxInform = nullptr;

  // The ephemeris dialog and the results window, created with the main window; the results window shows its
  // results modally unless a test turns that off (showResultsWindows false).
  TfmSelEph& EphemerisDialog() { return *fmSelEph_; }
  TfmSatEph& ResultsWindow() { return *fmSatEph_; }
  bool showResultsWindows = true;
  const TFieldBand& FieldBand() const { return band_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The hints of the main menu's own items ("папки", "эфемериды"), which the menu bar does not show by itself.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  bool PrepareCanvas();
  // A redraw of the chart: the layout (but for a new moment), the model step, the drawing.
  void RedrawChart(ChartRedrawKind kind);
  // After a redraw that started from the moment asked: the note of the status line, shown or cleared.
  void NoteMomentShift(long double asked);
  QLabel* momentNote_ = nullptr;
  std::unique_ptr<SaveFolderRegistration> saveFolder_;
  ChartSources Sources();
  void ShowObjectBox();
  // The least client size of the minimum-size rule, and the rule applied to the window.
  QSize LeastClientSize() const;
  // The height of the menu bar and of the status bar when it is shown.
  int BarsHeight() const;
  void ApplyMinimumSize();
  void PickMenuItem(const std::string& name);
  // The choosers of the ephemeris dialog's "изменить" buttons and its picture saving.
  void WireEphemerisChoosers();
  // TfmSelSat over the chart's objects under a title; the object picked, or nothing when cancelled.
  std::optional<ObservedChoice> ChartObjectChoice(const std::string& title);
  // What a chart-object number the chooser returned stands for (nothing for -1 or a number past the list).
  std::optional<ObservedChoice> ChartObjectOf(int number);
  // The picture of a dialog window (its client area), as Ctrl+S saves the main window's.
  void SaveDialogPicture(QWidget* window);
  // The results window's folder, messages and picture saving, from the session of the moment.
  void PrepareResultsWindow();

  ProgramState& state_;
  TChartView* view_ = nullptr;
  Canvas canvas_{0, 0};
  ChartView chartView_;
  QMenu* popupMenuS_ = nullptr;
  std::map<std::string, QAction*> actions_;
  std::unique_ptr<SkyDialogs> dialogs_;

  // The globe view 'W' (MainWindowGlobe.cpp).
  void StartGlobe();
  void GlobeMouseMove(int x, int y);
  void GlobePick(int x, int y);
  void GlobeResizeRedraw();
  void SetGlobeEphemerisItems(bool enabled);
  std::unique_ptr<TGlobeView> globe_;
  bool coastlineMessageShown_ = false;
  std::unique_ptr<TfmSelEph> fmSelEph_;
  std::unique_ptr<TfmSatEph> fmSatEph_;
  TFieldBand band_;
  // The "телескоп" menu and the mount's status line (src/windows/TelescopeMenu.h).
  TTelescopeControl* telescope_ = nullptr;
  TLiveClock* live_ = nullptr;
  // The redraw of the view of the session's moment (globe or chart), the live clock's and the tracker's.
  void RedrawAtMoment();
  // Lists a chosen field in the results window and shows it.
  void ShowFieldObjects(const ChosenField& field);
};

// The window's font: "Courier New" (Liberation Mono where that is installed), bold, 11 pixels.
QFont MainWindowFont();

}  // namespace zen
