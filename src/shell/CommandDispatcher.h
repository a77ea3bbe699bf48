// The one-letter command set of the main window: every menu item, popup item, typed key and click on a header
// or footer field becomes one character for DispatchCommand, which runs one routine per character.
//
// The routines change the program state and ask the window for what only a window can do (drawing, dialogs,
// messages, closing) through a CommandHost. The dispatcher itself knows nothing of Qt, so that it runs and is
// tested without windows. A host that has no window for a request yet (dialogs of later work) answers with the
// defaults below: nothing chosen, nothing shown, and the command does nothing and says nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/ProgramState.h"
#include "text/Cp1251.h"

namespace zen {

// The time step of the view from a satellite and of a chosen satellite: position 26 of the step list, 10 s.
inline constexpr std::int16_t kSatelliteTimeStepIndex = 26;
inline constexpr long double kSatelliteTimeStep = 10.0L / 86400;
// The moment the view from a satellite cannot step back past (JD 2436117.0, 1957 October 4, 12 h UT).
inline constexpr long double kFirstLookMoment = 2436117.0L;
// Pages of the help window per view.
inline constexpr std::int16_t kSkyHelpPage = 11, kGlobeHelpPage = 21, kLookHelpPage = 31;
// Half the side of the field taken by "Y", pixels.
inline constexpr std::int32_t kCentreFieldHalfSide = 25;

// A choice from a list window (TfmSelHol): the position chosen and its value.
struct ListChoice {
  std::int16_t position = 1;
  long double value = 0;
};

// The outcome of a folder chooser: no chooser window yet, cancelled, or a folder chosen.
struct FolderChoice {
  enum Kind { Unavailable, Cancelled, Chosen } kind = Unavailable;
  std::string folder;
};

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // Redraws of the main window. FullRedraw: header and footer texts, layout and frames, the chosen object
  // followed, the star field and the chart. ChartRedraw: the same without a new layout. ResizeRedraw: what the
  // resize event draws (minimum size, layout and frames, star field, chart). GlobeRedraw: the globe view.
  virtual void FullRedraw() = 0;
  virtual void ChartRedraw() = 0;
  virtual void ResizeRedraw() = 0;
  virtual void GlobeRedraw() {}
  // The menus' captions and states changed (state.menus): the window copies them onto its menus.
  virtual void MenusChanged() {}
  // Re-runs the mouse-move handling at the last mouse position (the readout follows a new moment).
  virtual void RefreshCursorReadout() {}
  // Live mode was turned on or off (session.liveMode says which); why: the Windows-1251 reason it ended, or
  // empty. The window starts or stops its clock and says so.
  virtual void LiveModeChanged(const std::string& /*why*/) {}
  // A message box with a Windows-1251 text.
  virtual void ShowMessage(const std::string& text) = 0;
  // Closes the main window (its close event follows).
  virtual void CloseMainWindow() = 0;
  // The picture of the window saved through the save dialog.
  virtual void SaveWindowPicture() {}
  // The "вести" of a results window: the telescope tracks that satellite from that site. A host without a
  // telescope says so.
  virtual void TrackSatellite(const TElementSet& /*satellite*/, const TSite& /*site*/) {
    ShowMessage(std::string("  телескоп недоступен"_cp));
  }
  // The "стоп" of a results window: the telescope stops.
  virtual void StopTelescope() {}

  // Windows of other subsystems; the defaults stand for a window that does not exist yet.
  // The time-step list (title "Шаг по времени.") and the field-size list (title "Размер поля зрения.").
  virtual std::optional<ListChoice> ChooseTimeStep(std::int16_t /*currentPosition*/) { return std::nullopt; }
  virtual std::optional<ListChoice> ChooseFieldSize(std::int16_t /*currentPosition*/) { return std::nullopt; }
  // The chart-object chooser (title "Небесные тела."): the number chosen in the chart object list.
  virtual std::optional<std::int32_t> ChooseChartObject() { return std::nullopt; }
  // The satellite chooser of the site-and-objects dialog.
  virtual std::optional<TElementSet> ChooseSatellite() { return std::nullopt; }
  // The site-and-objects dialog in mode 'A' or 'V' of the globe view.
  virtual void ShowSiteObjectsDialog(char /*mode*/) {}
  // File choosers: an element-set file, a deep-catalogue file.
  virtual std::optional<std::string> ChooseElementFile() { return std::nullopt; }
  // "обновить элементы": the download dialog; the element file to load afterwards (the current one when it was
  // updated), nothing when none was.
  virtual std::optional<std::string> UpdateElements(const std::string& /*currentFile*/) { return std::nullopt; }
  virtual std::optional<std::string> ChooseCatalogueFile() { return std::nullopt; }
  // The date dialog: the Julian date chosen.
  virtual std::optional<long double> ChooseDate(long double /*current*/) { return std::nullopt; }
  // The site chooser: the number chosen in the site list.
  virtual std::optional<std::int16_t> ChooseSite() { return std::nullopt; }
  // A folder chooser with its title and file mask (Windows-1251), opened on the folder the item holds now.
  virtual FolderChoice ChooseFolder(const std::string& /*title*/, const std::string& /*mask*/,
                                    const std::string& /*folder*/) {
    return {};
  }
  // The help window (not modal), its first and current page.
  virtual void ShowHelp() {}
  // The positions window: mode 'I' (bodies) or 'P' (a satellite's state vector at the current moment).
  virtual void ShowPositions(char /*mode*/) {}
  // The ephemeris dialog and results window, repeated while the results window asks for other initial
  // conditions (ephemerisMode is set).
  virtual void RunEphemerisDialogs() {}
  // The objects of a field of the chart listed in the results window (ephemerisMode 'R' or 'Q').
  virtual void ListFieldObjects(const PixelRect& /*field*/) {}
  // The globe view: entering (results buffer, diagrams window), leaving, and the diagrams of the apostrophe.
  virtual bool GlobeAvailable() { return false; }
  virtual void EnterGlobe() {}
  virtual void LeaveGlobe() {}
  virtual void GlobeDiagrams() {}

  // The window's view of the chart: a Ctrl-drag band being drawn holds every command; the object box shown
  // beside the cursor names the object a click on the chart chooses (hidden once it is taken); after a reset of
  // the session (ResetSession, for "Q" and for leaving the view from a satellite) the next Ctrl press may start a
  // band again.
  virtual bool BandActive() const { return false; }
  virtual bool ObjectBoxShown() const { return false; }
  virtual void HideObjectBox() {}
  virtual void SessionReset() {}

  // The chosen object: LoadChosenObject takes kind, name and record of object chosenIndex of the chart object
  // list; FollowChosenObject moves the chart to it and says whether it can be seen.
  virtual void LoadChosenObject(ProgramState& state);
  virtual bool FollowChosenObject(ProgramState& /*state*/) { return true; }
};

// LeaveLiveMode: a manual change of the moment (a step, a date, a pass taken) ends live mode and says so.
void LeaveLiveMode(ProgramState& state, CommandHost& host);

// DispatchCommand: runs the routine of a command character in the current view. Letters count in either case;
// Esc (27) is "Q"; any other character is ignored, and so is every character while the rubber band is drawn.
void DispatchCommand(ProgramState& state, CommandHost& host, char ch);

// RecomputeMoment: the frames of currentMoment for the current observer (the site, or the satellite looked from in
// view 'L'), the planetary record and the Earth's velocity for aberration.
void RecomputeMoment(ProgramState& state);

// The limits of "+" and "-": one day inside the planetary file's range; without the file the range of the date
// texts (JD 0 ... 5373484.5).
long double LatestMoment(const EphemerisState& ephemeris);
long double EarliestMoment(const EphemerisState& ephemeris);

// LimbCentreElevation of the satellite looked from at a moment: the Earth's angular radius seen from it less 90
// degrees (arcsin(6378.14 km / distance)); -90 + 90 inside the sphere.
long double LookLimbElevation(const TElementSet& satellite, long double moment);

// The routines of the mouse on the chart.
// ChartLeftClick: in S and L, chooses the object of the object box when it is shown, otherwise re-centres the
// chart on the clicked pixel (in S no lower than fieldHalfHeight - 1).
void ChartLeftClick(ProgramState& state, CommandHost& host, std::int32_t x, std::int32_t y);

// ActivateMenuItem: what a menu or popup item does when picked (MainMenus' table); a disabled or hidden item does
// nothing.
void ActivateMenuItem(ProgramState& state, CommandHost& host, const std::string& name);

// The magnitude-limit menu items: the limit, then the resize redraw.
void SetMagnitudeLimit(ProgramState& state, CommandHost& host, float limit);

// The folder menu items: 'E' elements, 'R' results, 'C' site coordinates, 'K' star catalogue.
void ChooseFolderItem(ProgramState& state, CommandHost& host, char item);

}  // namespace zen
