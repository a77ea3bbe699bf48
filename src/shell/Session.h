// The program's state between commands: one Session made by main and passed by reference.
//
// The session is the model: the moment, the site and its frames, the chosen object, the chart's projection and the
// chart object list, the folders. The state of the other subsystems sits beside it in ProgramState: the catalogue
// state (stars), the planetary ephemeris state (solar system; it holds an open file) and the element list
// (orbits). What a window keeps of its drawing (the layout of its bands, the field texts, the object box, the
// mouse and its band) is the view's own record (chart/ChartView.h), never the session's.
#pragma once

#include <cstdint>
#include <string>

#include "frames/ChartObject.h"
#include "frames/ChartProjection.h"
#include "frames/FrameState.h"
#include "frames/LookGeometry.h"
#include "frames/Site.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteVisibility.h"
#include "sites/Sites.h"
#include "stars/StarCatalogue.h"

namespace zen {

// Position of the one-hour step in the time-step list.
inline constexpr std::int16_t kDefaultTimeStepIndex = 18;

struct Session {
  // View and modes.
  char viewState = 'S';      // 'S' sky over the site, 'L' look from a satellite, 'W' globe
  char ephemerisMode = ' ';  // mode of the ephemeris dialogs: 'P', 'O', 'L', 'V', 'Q', 'R'

  // Time.
  long double currentMoment = 0;        // UTC Julian date everything is computed and drawn for
  long double timeStep = 1.0L / 24;     // days, the step of "+" and "-"
  std::int16_t timeStepIndex = kDefaultTimeStepIndex;
  // Live mode: the window's clock sets currentMoment from the computer clock every tick; any manual change of
  // the moment ends it.
  bool liveMode = false;
  // The telescope's pointing while it is tracked, as the mount reports it: drawn on the chart as a small cross.
  bool mountShown = false;
  long double mountRa = 0;   // hours, true equator and equinox of date
  long double mountDec = 0;  // degrees

  // Chart: the centre direction, the field half-height and the rest of the projection.
  ChartProjection chart;
  std::int16_t fieldIndex = 1;  // position of the field size in the field list

  // Stars drawn.
  float magnitudeLimit = 25.0f;   // faintest star magnitude drawn
  float magnitudeFloor = -5.0f;   // stars brighter than this are not taken into the field
  bool brightListInUse = false;   // the bright-star list (true) or the deep catalogue draws the chart

  // Site and frames.
  TSite currentSite;                  // the observing site
  SiteList siteList;                  // the sites known
  std::int16_t currentSiteIndex = 1;  // number of the current site in the site list
  SiteSettings siteSettings;          // local offset, summer time and default centre of the current site
  FrameState frames;                  // the frame matrices of currentMoment for the current site
  bool refractionOn = true;           // refraction applied to topocentric directions

  // The chosen object.
  bool objectChosen = false;
  char chosenKind = ' ';  // '*' star, 'P' body, 'S' satellite, ' ' none
  std::string chosenName;  // Windows-1251, at most 255 characters
  std::int32_t chosenIndex = 0;  // number in the chart object list
  std::uint8_t globeSatelliteCount = 0;  // 0..8
  bool globeSitePicked = false;

  // The globe (view 'W'): the satellites drawn on it. Their number is globeSatelliteCount above; the globe's
  // routines copy it into globeSatellites.count before they use the table.
  GlobeSatellites globeSatellites;

  // Folders as chosen (empty: the current folder).
  std::string startFolder, elementsFolder, resultsFolder, sitesFolder, catalogueFolder;

  // The chart's model: the chart object list, the star field, the sky state, the chosen objects the chart
  // follows and the satellite the view 'L' looks from (filled by the model step of shell/ChartModel.h).
  ChartObjectList chartObjects;
  StarField starField;            // the chart centre's J2000.0 place and the field the star buffer serves
  Vec3 centreVector{1, 0, 0};     // unit vector of the chart centre in the chart frame
  char sunState = 'N';            // sky state at the site of the last framing: 'D', 'T', 'N'
  long double sunElevation = 0;   // degrees, the Sun's elevation then
  bool sunElevationKnown = false; // the ephemeris gave the Sun for that framing
  std::uint8_t lookIllumination = 0;  // view 'L': the satellite looked from is 0 lit, 1 in penumbra, 2 in shadow
  LookGeometry look;              // view 'L': the Earth seen from lookSatellite at currentMoment
  TElementSet chosenSatellite;    // copy of the chosen satellite's element set
  TElementSet lookSatellite;      // the satellite the view 'L' looks from
  std::int32_t chosenBody = 0;    // body number 1-11 of the chosen body
  StarRecord chosenStar;          // the chosen star's record, kept when it was chosen

  // The help window's pages.
  std::int16_t helpPage = 11;   // first and current page of the help window: 11 sky, 31 view from a satellite, 21 globe
};

// ClearChosenObject: no chosen object, no globe satellites, no picked globe point.
void ClearChosenObject(Session& session);

// The star sources open at a reset (from the catalogue state).
struct OpenCatalogueSources {
  bool brightListOpen = false;
  bool deepCatalogueOpen = false;
};

// ResetSessionDefaults: the shell's part of ResetSession(mode), mode 0 at start-up and 2 for the "Q" command
// and for leaving the view from a satellite.
// Sets the catalogue defaults (magnitude limit 25, floor -5; field half-height 15 degrees and the bright list in
// use when it is open, else 1.5 degrees and the deep catalogue), the view defaults (refraction on, view 'S'), in
// mode 0 the site number 1 and the field index 1, the one-hour time step, and clears the chosen object.
// Returns false, changing nothing, when neither star source is open. ResetSession goes on with the site, the
// moment and the centre.
bool ResetSessionDefaults(Session& session, int mode, const OpenCatalogueSources& sources);

// SetStartFolders: at start-up every folder but the catalogue's is the folder the program started in.
void SetStartFolders(Session& session, const std::string& currentFolder);

// A clock reading: the site's local clock time, or UTC when utc is set (the computer's clock, ReadUtcClock).
struct LocalClock {
  std::int32_t year = 2000, month = 1, day = 1;
  std::int32_t hour = 0, minute = 0, second = 0;
  bool utc = false;
};

// MomentFromClock: the UTC Julian date of a local clock reading.
//   clock           local date and time; seconds are dropped
//   localOffset     local winter clock time minus UT, days (the site's zone and decree hours / 24)
//   summerTimeUsed  the site keeps summer time; when the European summer-time period (IsSummerTime) holds at the
//                   moment, one hour more is taken off
// Returns JD(0 h of the local date) + (hours + minutes/60)/24 - localOffset [- 1/24]. A UTC reading is taken as
// it is, seconds included: JD(0 h of the date) + (hours + minutes/60 + seconds/3600)/24.
long double MomentFromClock(const LocalClock& clock, long double localOffset, bool summerTimeUsed);

// The computer's clock now, as UTC (utc set): the system clock counts UTC whatever zone the machine is set to,
// while the site's zone is the site's own, not the machine's.
LocalClock ReadUtcClock();

// SetMomentFromClock: currentMoment from a clock reading (MomentFromClock with the site settings), then the
// site's frames for it.
void SetMomentFromClock(Session& session, const LocalClock& clock);

// SetDefaultCentre: the chart centre where the celestial equator crosses the site's meridian, at least
// fieldHalfHeight - 1 degrees high (the site settings' default centre, taken by the chart).
void SetDefaultCentre(Session& session);

// ResetSession: the state back to its defaults, mode 0 at start-up and 2 for "Q" and for leaving the view from a
// satellite.
//   sources  the star sources open
//   clock    the clock reading the moment is taken from (ReadUtcClock in the program)
// ResetSessionDefaults; then in mode 0 the built-in site Звенигород becomes the current site and the only one of
// the site list; the site's local offset and summer-time flag; the moment from the clock with the site's frames;
// the default centre. Returns false, changing nothing, when no star source is open. Opening the planetary
// ephemeris (mode 0) or loading its record for the moment (other modes), the catalogue state's field magnitudes
// and the start-up element file are the caller's, with the states that own them.
bool ResetSession(Session& session, int mode, const OpenCatalogueSources& sources, const LocalClock& clock);

}  // namespace zen
