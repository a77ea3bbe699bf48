// The initial conditions of an ephemeris: the record the ephemeris dialog fills and every ephemeris computation and
// its results window read, the tables its up-down buttons step through, and the rules of its defaults.
//
// The dialog window only gathers input; everything it decides (default step, wrap of the up-downs, the limit per
// mode, the date fields, the checks on "выбрать") is here so that the command-line front end decides the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frames/Site.h"
#include "orbits/ElementSet.h"

namespace zen {

// The ephemeris modes: 'P' a satellite over a site, 'O' events seen from a satellite, 'L' the Earth's limb along
// the track, 'Q' and 'R' objects in a field chosen on the chart (from the satellite, from the site), 'V' the state
// vector. The session's ephemerisMode holds one of them.
inline constexpr char kModeSite = 'P';
inline constexpr char kModeEvents = 'O';
inline constexpr char kModeLimb = 'L';
inline constexpr char kModeFieldFromSatellite = 'Q';
inline constexpr char kModeFieldFromSite = 'R';

// What the ephemeris dialog hands to the computations.
struct EphemerisRequest {
  bool accepted = false;      // closed with "выбрать"
  long double period = 0;     // days, 1 / MeanMotion
  long double start = 0;      // UTC JD
  long double finish = 0;     // UTC JD
  long double step = 0;       // days (the step field's seconds / 86400)
  long double limit = 0;      // 'P' minimum elevation (degrees), 'O' maximum height (km), 'L' small field (degrees)
  bool includeDay = false;    // "и день": daytime designation lines are printed too
  bool visibility = false;    // "видимость" (true) or "целеуказания" (false)
  TElementSet satellite;      // the satellite computed (in mode 'O' the observing one)
  TElementSet otherSatellite; // mode 'O': the observed satellite when observedKind is 'S'
  TSite site;                 // mode 'P' the site; modes 'O', 'L' only its Name, the observed object's label
};

// The observed object of modes 'O' and 'L'.
struct ObservedObject {
  char observedKind = 'P';       // 'P' a body, 'S' a satellite, 'L' the limb
  std::int32_t observedBody = 11;  // body number 1..11, 0 in mode 'L'
};

// The step up-down's values, seconds, positions 1..16.
inline constexpr int kStepPositions = 16;
inline constexpr std::array<int, kStepPositions> kStepSeconds = {1,   2,   5,   10,   15,   30,   60,   120,
                                                                 180, 300, 600, 900, 1200, 1800, 2400, 3600};
// The limit up-down's values, positions 1..7: elevations (degrees) of mode 'P', heights (km) of mode 'O'.
inline constexpr int kLimitPositions = 7;
inline constexpr std::array<int, kLimitPositions> kElevationLimits = {0, 5, 10, 15, 20, 25, 30};
inline constexpr std::array<int, kLimitPositions> kHeightLimits = {2, 5, 10, 20, 50, 100, 200};

// Default lengths of the interval, days.
inline constexpr long double kDesignationDays = 5;
inline constexpr long double kVisibilityDays = 35;
inline constexpr long double kLimbDays = 1;

// Rounds to the nearest whole number, halves to even (the rule of every ephemeris computation and report).
long double RoundHalfEven(long double x);

// StepValue: the step of a position 1..16, seconds; positions outside take the nearest end.
int StepValue(int position);

// DefaultStepPosition: the step position the dialog starts from.
//   meanMotion  revolutions per day (above 0)
//   mode        'P', 'O' or 'L'
// s = round(1440 / meanMotion * 0.01 * 60), one per cent of the period in seconds; the last position whose value
// is strictly less than s, position 6 when none is; then 'L' forces 6 (30 s by the table), 'O' forces 1 (1 s) and 'P' forces
// 5 (15 s) when meanMotion > 14.1.
int DefaultStepPosition(long double meanMotion, char mode);

// DefaultLimitPosition: 3 (10 degrees) in mode 'P', 7 (200 km) in mode 'O', 1 in mode 'L'.
int DefaultLimitPosition(char mode);

// LimitValue: the limit of a position. Mode 'P' the elevation table, 'O' the height table, 'L'
// round(fieldHalfHeight / 3) + 1 degrees; any position outside 1..7 gives 10.
//   fieldHalfHeight  the chart's angular half-height, degrees (mode 'L' only)
int LimitValue(char mode, int position, long double fieldHalfHeight);

// The wrap of the up-downs after a click: the step position above 16 becomes 1, 0 or below 16; the limit
// position 8 or above becomes 1, 0 or below 7.
int WrapStepPosition(int position);
int WrapLimitPosition(int position);

// DefaultFinish: start + 35 days with visibility, 1 day in mode 'L', 5 days otherwise.
long double DefaultFinish(long double start, bool visibility, char mode);

// DateFieldText: the eight digits DDMMYYYY of the calendar date of a JD, as the masked date fields hold them.
std::string DateFieldText(long double jd);

// ReadDateField: the UTC JD of 0 h of the date DDMMYYYY (characters 1-2 the day, 3-4 the month, 5-8 the year;
// dots are ignored). False, jd unchanged, when the text is not eight digits of a valid calendar date.
bool ReadDateField(const std::string& text, long double& jd);

// ReadWholeNumber: the whole number of a step or limit field (blanks around it allowed). False when the text is
// not one; message then holds the conversion error for the window.
bool ReadWholeNumber(const std::string& text, long long& value, std::string& message);

// The fields of the dialog as typed, read by "выбрать".
struct EphemerisFields {
  std::string startText;   // DDMMYYYY
  std::string finishText;  // DDMMYYYY
  std::string stepText;    // whole seconds
  std::string limitText;   // whole number
  bool includeDay = false;
};

// Texts of the checks of "выбрать".
std::string StrangeIntervalMessage();  // "странный интервал"
std::string BadStepMessage(const std::string& stepText);

// AcceptEphemerisFields: the checks and the storing of "выбрать".
//   request  start, finish, step, limit, includeDay and accepted are set only when every field is good
//   checkDates  false in mode 'L', whose date fields are hidden and keep the defaults
// Returns an empty text on success, else the message to show (the dialog stays open, nothing stored): a date that
// is no date, finish before start ("странный интервал"; a finish equal to start is accepted), an interval longer
// than CheckEphemerisInterval allows, a step or limit that is not a whole number, or a step of zero or less seconds.
std::string AcceptEphemerisFields(EphemerisRequest& request, const EphemerisFields& fields, bool checkDates = true);

// PrepareRequestForMode: the part of the dialog's preparation that the request holds. Clears accepted and
// visibility; mode 'P' takes a copy of the current site; mode 'O' the Sun as observed object (site name
// "Солнце"); mode 'L' the limb (site name "лимб").
void PrepareRequestForMode(EphemerisRequest& request, ObservedObject& observed, char mode, const TSite& currentSite);

// ActivateRequest: the defaults the dialog fills each time it is shown, for a satellite already chosen.
//   visibility false ("целеуказания" checked), period 1 / MeanMotion, start currentMoment, finish by
//   DefaultFinish, includeDay false ("ночь" checked). Returns the default step position; the limit position is
//   DefaultLimitPosition.
int ActivateRequest(EphemerisRequest& request, const TElementSet& satellite, long double currentMoment, char mode);

// The labels of the dialog for a mode.
struct SelEphLabels {
  std::string caption;       // window caption
  std::string firstLabel;    // label above the first field
  std::string secondLabel;   // label above the second field
  bool changeEnabled = true; // both "изменить" buttons
  std::string firstHint;     // hint of the first "изменить"; empty: unchanged
  std::string limitLabel;    // label of the limit
  bool datesShown = true;    // "целеуказания", "видимость", "старт", "финиш" and the date fields
  bool nightDayShown = true; // "ночь", "и день"
  std::string limitHint;     // hint of the limit field
  std::string limitUnit;     // unit label of the limit
  bool limitUpDownShown = true;
};

// SelEphLabelsFor: the texts and shown controls of modes 'P', 'O' and 'L' (Windows-1251).
SelEphLabels SelEphLabelsFor(char mode);

// The longest interval an ephemeris is computed over, days: a year of passes, events or designations is what an
// observing plan needs; beyond it the search runs for minutes (some 10^9 days ran for hours) before one line shows.
inline constexpr long double kLongestEphemerisInterval = 366;

// CheckEphemerisInterval: an empty text when finish - start of the request is a finite interval of at most
// kLongestEphemerisInterval days, else the message "интервал длиннее 366 суток".
std::string CheckEphemerisInterval(const EphemerisRequest& request);

// CheckEphemerisStep: an empty text when the request's step can be computed with, else the message (a step of
// zero or less, or not finite, would never advance the designation tables).
std::string CheckEphemerisStep(const EphemerisRequest& request);

}  // namespace zen

namespace zen {

// What the object chooser of mode 'O' picked.
struct ObservedChoice {
  char kind = ' ';             // 'P' a body, 'S' a satellite, '*' a star, ' ' nothing
  std::int32_t body = 0;       // body number when kind is 'P'
  std::string name;            // Windows-1251
  TElementSet satellite;       // when kind is 'S'
};

// ApplyObservedChoice: mode 'O' takes a body other than the Earth (3) or a satellite named otherwise than the
// observing one as the observed object (the site's Name becomes its label); any other pick changes nothing.
// Returns true when the object changed.
bool ApplyObservedChoice(EphemerisRequest& request, ObservedObject& observed, const ObservedChoice& choice);

// ApplySatelliteChoice: the second "изменить": a satellite named otherwise than otherSatellite becomes the
// request's satellite with its period; the step is not recomputed. Returns true when taken.
bool ApplySatelliteChoice(EphemerisRequest& request, const TElementSet& satellite);

}  // namespace zen
