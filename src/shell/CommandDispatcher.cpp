#include "shell/CommandDispatcher.h"

#include <cctype>
#include <cmath>

#include "frames/FrameState.h"
#include "frames/Vector.h"
#include "orbits/ElementReaders.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "shell/TheorySetting.h"
#include "text/Cp1251.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

// The range of the date texts, the bounds of "+" and "-" when no planetary file is open.
constexpr long double kFirstTextMoment = 0.0L;
constexpr long double kLastTextMoment = 5373484.5L;
constexpr long double kEarthRadiusKm = 6378.14L;

bool InSkyOrLook(const Session& s) { return s.viewState == 'S' || s.viewState == 'L'; }

bool SatelliteChosen(const Session& s) { return s.objectChosen && s.chosenKind == 'S'; }

void SatelliteTimeStep(Session& s) {
  s.timeStepIndex = kSatelliteTimeStepIndex;
  s.timeStep = kSatelliteTimeStep;
}

// Unless a satellite is chosen already, the satellite chooser; false when it was cancelled (or is not there).
bool EnsureChosenSatellite(Session& s, CommandHost& host) {
  if (SatelliteChosen(s)) return true;
  const std::optional<TElementSet> chosen = host.ChooseSatellite();
  if (!chosen) return false;
  s.chosenSatellite = *chosen;
  return true;
}

void RedrawForView(ProgramState& state, CommandHost& host) {
  if (state.session.viewState == 'W')
    host.GlobeRedraw();
  else
    host.ChartRedraw();
}

void ResetTo(ProgramState& state, CommandHost& host, int mode) {
  Session& s = state.session;
  ResetSession(s, mode, CatalogueSources(state.catalogue), ReadUtcClock());
  host.SessionReset();
  ResetFieldMagnitudes(state.catalogue);
  RecomputeMoment(state);
}

// The view from a satellite ("&" and "L").
void EnterLookView(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!EnsureChosenSatellite(s, host)) return;
  if (s.viewState == 'W') host.LeaveGlobe();
  s.viewState = 'L';
  s.helpPage = kLookHelpPage;
  s.lookSatellite = s.chosenSatellite;
  s.magnitudeLimit = 25.0f;
  s.chart.centreAzimuth = 0;
  s.chart.centreElevation = LookLimbElevation(s.lookSatellite, s.currentMoment);
  ClearChosenObject(s);
  SatelliteTimeStep(s);
  RecomputeMoment(state);
  host.FullRedraw();
  UpdateMenusForView(state.menus, s.viewState);
  host.MenusChanged();
}

void ToggleLiveMode(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  s.liveMode = !s.liveMode;
  host.LiveModeChanged(s.liveMode ? std::string() : std::string("реальное время выключено"_cp));
}

void StepForward(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  LeaveLiveMode(state, host);
  s.currentMoment += s.timeStep;
  const long double latest = LatestMoment(state.ephemeris);
  if (s.currentMoment > latest) s.currentMoment = latest;
  RecomputeMoment(state);
  RedrawForView(state, host);
  host.RefreshCursorReadout();
}

void StepBack(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  LeaveLiveMode(state, host);
  s.currentMoment -= s.timeStep;
  const long double earliest = EarliestMoment(state.ephemeris);
  if (s.currentMoment < earliest) s.currentMoment = earliest;
  if (s.viewState == 'L' && s.currentMoment < kFirstLookMoment) s.currentMoment = kFirstLookMoment;
  RecomputeMoment(state);
  RedrawForView(state, host);
  host.RefreshCursorReadout();
}

void ChooseDate(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  const std::optional<long double> date = host.ChooseDate(s.currentMoment);
  if (!date) return;
  LeaveLiveMode(state, host);
  s.currentMoment = *date;
  RecomputeMoment(state);
  RedrawForView(state, host);
}

void ChooseFieldSize(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  const std::optional<ListChoice> choice = host.ChooseFieldSize(s.fieldIndex);
  if (!choice) return;
  s.fieldIndex = choice->position;
  s.chart.fieldHalfHeight = choice->value;
  host.FullRedraw();
}

void ChooseTimeStep(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  const std::optional<ListChoice> choice = host.ChooseTimeStep(s.timeStepIndex);
  if (!choice) return;
  s.timeStepIndex = choice->position;
  s.timeStep = choice->value;
}

// Loads object chosenIndex and lets the chart follow it; for an object that cannot be followed, its name and
// "  нет видимости". Returns whether it stays chosen.
bool TakeChosenObject(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  s.objectChosen = true;
  host.LoadChosenObject(state);
  if (!host.FollowChosenObject(state)) {
    host.ShowMessage(s.chosenName + std::string("  нет видимости"_cp));
    ClearChosenObject(s);
    return false;
  }
  if (s.chosenKind == 'S') SatelliteTimeStep(s);
  return true;
}

void ChooseObject(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  const std::optional<std::int32_t> chosen = host.ChooseChartObject();
  if (!chosen) {
    s.objectChosen = false;
    return;
  }
  s.chosenIndex = *chosen;
  TakeChosenObject(state, host);
  host.FullRedraw();
}

void ChooseElementFile(ProgramState& state, CommandHost& host) {
  if (!InSkyOrLook(state.session)) return;
  const std::optional<std::string> path = host.ChooseElementFile();
  if (!path) return;
  const std::string message = ReadElementFile(state.elements, *path, DetectElementFormat(*path));
  if (!message.empty()) host.ShowMessage(message);
  host.FullRedraw();
}

void UpdateElementFiles(ProgramState& state, CommandHost& host) {
  if (!InSkyOrLook(state.session)) return;
  const std::optional<std::string> path = host.UpdateElements(state.elements.ElementFileName);
  if (!path) return;
  const std::string message = ReadElementFile(state.elements, *path, DetectElementFormat(*path));
  if (!message.empty()) host.ShowMessage(message);
  host.FullRedraw();
}

void ChooseCatalogueFile(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  const std::optional<std::string> path = host.ChooseCatalogueFile();
  if (!path) return;
  if (!SwitchDeepCatalogue(state.catalogue, *path)) {
    if (!state.catalogue.message.empty()) host.ShowMessage(state.catalogue.message);
    return;
  }
  if (s.brightListInUse) {
    s.brightListInUse = false;
    s.chart.fieldHalfHeight = 1.5L;
  }
  host.FullRedraw();
}

void SwitchStarSource(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  if (s.chosenKind == '*') ClearChosenObject(s);
  if (s.brightListInUse) {
    if (state.catalogue.deepCatalogueOpen) {
      s.brightListInUse = false;
      s.chart.fieldHalfHeight = 1.5L;
      host.FullRedraw();
    } else {
      ChooseCatalogueFile(state, host);
    }
  } else if (state.catalogue.brightListOpen) {
    s.brightListInUse = true;
    s.chart.fieldHalfHeight = 15.0L;
    host.FullRedraw();
  }
  s.fieldIndex = 1;
}

void ToggleGlobe(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!state.ephemeris.ephemerisAvailable) return;
  switch (s.viewState) {
    case 'S':
      // The globe view comes with its own window and renderer; without them the sky stays.
      if (!host.GlobeAvailable()) return;
      s.helpPage = kGlobeHelpPage;
      s.globeSitePicked = false;
      s.viewState = 'W';
      host.EnterGlobe();
      host.GlobeRedraw();
      s.objectChosen = false;
      break;
    case 'W':
    case 'L': {
      const bool fromGlobe = s.viewState == 'W';
      if (!fromGlobe) ResetTo(state, host, 2);
      s.helpPage = kSkyHelpPage;
      s.globeSitePicked = false;
      s.viewState = 'S';
      s.magnitudeLimit = 25.0f;
      ClearChosenObject(s);
      RecomputeMoment(state);
      host.FullRedraw();
      if (fromGlobe) host.LeaveGlobe();
      break;
    }
    default:
      return;
  }
  UpdateMenusForView(state.menus, s.viewState);
  host.MenusChanged();
}

void ChooseSite(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (s.viewState != 'S') return;
  const std::optional<std::int16_t> number = host.ChooseSite();
  if (!number || *number < 1 || *number > s.siteList.SiteCount) return;
  s.currentSiteIndex = *number;
  s.currentSite = s.siteList[*number];
  ApplySiteSettings(s.siteSettings, s.frames, s.currentSite, s.currentMoment, s.chart.fieldHalfHeight,
                    s.viewState);
  if (s.objectChosen) {
    s.timeStep = 1.0L / 24;
    s.timeStepIndex = kDefaultTimeStepIndex;
  }
  ClearChosenObject(s);
  s.chart.centreAzimuth = s.siteSettings.centreAzimuth;
  s.chart.centreElevation = s.siteSettings.centreElevation;
  RecomputeMoment(state);
  host.ChartRedraw();
}

void ReturnToStart(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (s.viewState == 'W') host.LeaveGlobe();
  ResetTo(state, host, 2);
  s.helpPage = kSkyHelpPage;
  host.FullRedraw();
  UpdateMenusForView(state.menus, s.viewState);
  host.MenusChanged();
}

void EphemerisForSite(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  s.ephemerisMode = 'P';
  switch (s.viewState) {
    case 'S':
      host.RunEphemerisDialogs();
      RecomputeMoment(state);
      break;
    case 'L':
      s.ephemerisMode = 'O';
      host.RunEphemerisDialogs();
      RecomputeMoment(state);
      break;
    case 'W':
      if (!s.globeSitePicked) return;
      host.GlobeDiagrams();
      RecomputeMoment(state);
      break;
  }
}

void EphemerisOfEvents(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  s.ephemerisMode = 'O';
  host.RunEphemerisDialogs();
  RecomputeMoment(state);
}

void StateVectorOrLimb(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  switch (s.viewState) {
    case 'L':
      s.ephemerisMode = 'L';
      host.RunEphemerisDialogs();
      RecomputeMoment(state);
      break;
    case 'S':
      if (!EnsureChosenSatellite(s, host)) return;
      host.ShowPositions('P');
      break;
    case 'W':
      host.ShowSiteObjectsDialog('V');
      host.GlobeRedraw();
      break;
  }
}

void CentreFieldObjects(ProgramState& state, CommandHost& host) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  s.ephemerisMode = s.viewState == 'S' ? 'R' : 'Q';
  const std::int32_t x = s.chart.centreX, y = s.chart.centreY;
  host.ListFieldObjects({x - kCentreFieldHalfSide, x + kCentreFieldHalfSide, y - kCentreFieldHalfSide,
                         y + kCentreFieldHalfSide});
}

}  // namespace

void LeaveLiveMode(ProgramState& state, CommandHost& host) {
  if (!state.session.liveMode) return;
  state.session.liveMode = false;
  host.LiveModeChanged(std::string("реальное время выключено: момент изменён вручную"_cp));
}

void CommandHost::LoadChosenObject(ProgramState& state) {
  Session& s = state.session;
  const ChartObjectList& list = s.chartObjects;
  if (s.chosenIndex < 1 || s.chosenIndex > list.objectCount) {
    ClearChosenObject(s);
    return;
  }
  const ChartObject& object = list.objects[static_cast<std::size_t>(s.chosenIndex - 1)];
  s.chosenKind = object.kind;
  s.chosenName = object.name;
  if (object.kind == 'S' && object.number >= 1 && object.number <= state.elements.ElementCount)
    s.chosenSatellite = ElementAt(state.elements, object.number);
}

long double LatestMoment(const EphemerisState& ephemeris) {
  return ephemeris.ephemerisAvailable ? ephemeris.endDate - 1 : kLastTextMoment;
}

long double EarliestMoment(const EphemerisState& ephemeris) {
  return ephemeris.ephemerisAvailable ? ephemeris.startDate + 1 : kFirstTextMoment;
}

long double LookLimbElevation(const TElementSet& satellite, long double moment) {
  const long double distance = VecNorm(SatellitePosition(satellite, moment));
  if (!(distance > kEarthRadiusKm)) return 0;
  return std::asin(kEarthRadiusKm / distance) * kRadToDeg - 90;
}

void RecomputeMoment(ProgramState& state) {
  Session& s = state.session;
  const long double moment = s.currentMoment;
  if (s.viewState == 'L') {
    const SatelliteStateVector sv = SatelliteState(s.lookSatellite, moment);
    const LookObserver look{sv.position, OrbitalFrame(sv.position, sv.velocity)};
    ObserverFrames(s.frames, s.currentSite, moment, kJ2000, s.viewState, &look);
  } else {
    ObserverFrames(s.frames, s.currentSite, moment, kJ2000, s.viewState);
  }
  if (state.ephemeris.ephemerisAvailable) {
    LoadEphemerisRecord(state.ephemeris, TTToTDB(UtcToTT(moment).jd));
    EarthVelocityForAberration(state.ephemeris, moment);
  }
}

void DispatchCommand(ProgramState& state, CommandHost& host, char ch) {
  if (host.BandActive()) return;
  const char command = ch == 27 ? 'Q' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  switch (command) {
    case '"': EphemerisOfEvents(state, host); break;
    case '\'': EphemerisForSite(state, host); break;
    case '%': ChooseFieldSize(state, host); break;
    case '&':
    case 'L': EnterLookView(state, host); break;
    case '+': StepForward(state, host); break;
    case '-': StepBack(state, host); break;
    case '1': ChooseDate(state, host); break;
    case 'A':
      if (state.session.viewState == 'W') host.ShowSiteObjectsDialog('A');
      break;
    case 'C': ChooseObject(state, host); break;
    case 'E': ChooseElementFile(state, host); break;
    case 'F': ChooseCatalogueFile(state, host); break;
    case 'H': host.ShowHelp(); break;
    case 'I':
      if (state.session.viewState == 'S') host.ShowPositions('I');
      break;
    case 'M': ToggleGlobe(state, host); break;
    case 'P': ChooseSite(state, host); break;
    case 'Q': ReturnToStart(state, host); break;
    case 'R': ToggleLiveMode(state, host); break;
    case 'S': ChooseTimeStep(state, host); break;
    case 'T': SwitchStarSource(state, host); break;
    case 'U': UpdateElementFiles(state, host); break;
    case 'V': StateVectorOrLimb(state, host); break;
    case 'X': host.CloseMainWindow(); break;
    case 'Y': CentreFieldObjects(state, host); break;
    default: break;
  }
}

void ChartLeftClick(ProgramState& state, CommandHost& host, std::int32_t x, std::int32_t y) {
  Session& s = state.session;
  if (!InSkyOrLook(s)) return;
  const bool fromBox = host.ObjectBoxShown();
  if (fromBox) {
    // The full redraw below follows the object.
    s.objectChosen = true;
    host.LoadChosenObject(state);
    if (s.chosenKind == 'S') SatelliteTimeStep(s);
    host.HideObjectBox();
  } else {
    ClearChosenObject(s);
  }
  const HorizonPoint clicked = PlaneToHorizon(s.chart, x, y);
  s.chart.centreAzimuth = clicked.azimuth;
  s.chart.centreElevation = clicked.elevation;
  if (s.viewState == 'S' && s.chart.centreElevation < s.chart.fieldHalfHeight - 1)
    s.chart.centreElevation = s.chart.fieldHalfHeight - 1;
  if (fromBox)
    host.FullRedraw();
  else
    host.ResizeRedraw();
}

void ActivateMenuItem(ProgramState& state, CommandHost& host, const std::string& name) {
  const MenuItem* item = state.menus.Find(name);
  if (!item || !item->enabled || !item->visible) return;
  switch (item->action) {
    case MenuItem::Command: {
      const char command = MenuItemCommand(*item, state.session.viewState);
      if (command == 0) return;
      if (item->modeBefore != ' ') state.session.ephemerisMode = item->modeBefore;
      DispatchCommand(state, host, command);
      break;
    }
    case MenuItem::Magnitude: SetMagnitudeLimit(state, host, item->limit); break;
    case MenuItem::SavePicture: host.SaveWindowPicture(); break;
    case MenuItem::Folder: ChooseFolderItem(state, host, item->folderItem); break;
    case MenuItem::Theory: ToggleSatelliteTheory(state, host); break;
    case MenuItem::Submenu:
    case MenuItem::Separator: break;
  }
}

void SetMagnitudeLimit(ProgramState& state, CommandHost& host, float limit) {
  state.session.magnitudeLimit = limit;
  host.ResizeRedraw();
}

void ChooseFolderItem(ProgramState& state, CommandHost& host, char item) {
  Session& s = state.session;
  const MenuFolderItem* folder = FolderMenuItem(item);
  if (!folder) return;
  std::string* target = item == 'E'   ? &s.elementsFolder
                        : item == 'R' ? &s.resultsFolder
                        : item == 'C' ? &s.sitesFolder
                                      : &s.catalogueFolder;
  const FolderChoice choice = host.ChooseFolder(folder->title, folder->mask, *target);
  if (choice.kind == FolderChoice::Chosen) {
    *target = choice.folder;
  } else if (choice.kind == FolderChoice::Cancelled && (item == 'E' || item == 'C')) {
    *target = s.startFolder;
  }
  // Whatever the chooser answered, the results folder item makes sure the protocol file is open.
  if (item == 'R' && !state.protocol.protocolOpen) state.protocol.OpenProtocolFile(s.resultsFolder);
}

}  // namespace zen
