// The texts of the positions and state-vector window: the catalogue positions of the charted objects in three
// frames (mode 'I') and a satellite's state at its successive ascending-node crossings in three forms (mode 'P').
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frames/Site.h"
#include "frames/Vector.h"
#include "orbits/ElementSet.h"

namespace zen {

struct ChartObjectList;
struct EphemerisState;
struct FrameState;
class StarBuffer;

// The captions of the window in each mode (Windows-1251): the window, the group box and the three buttons.
struct PositionsCaptions {
  std::string_view window;
  std::string_view group;
  std::array<std::string_view, 3> buttons;
};
const PositionsCaptions& PositionsCaptionsOf(char mode);

// Most node crossings kept.
inline constexpr int kNodeCrossingCapacity = 25;

struct NodeCrossing {
  long double moment = 0;  // UTC Julian date
  Vec3 position;           // km, true equator and equinox of date
  Vec3 velocity;           // km/s
};

struct NodeCrossings {
  std::vector<NodeCrossing> entries;  // in time order, at most kNodeCrossingCapacity
};

// FindNodeCrossings: the ascending-node crossings of a satellite from T - 2 P to T + 19 P, P = 1 / mean motion.
//   set     the element set (mean motion in revolutions per day)
//   moment  T, UTC Julian date
// Intervals of 0.05 P are tested for z going from not positive to not negative (true equator of date); a
// crossing is refined in steps of 0.0005 P and linear interpolation, and the search skips 0.9 P after it.
NodeCrossings FindNodeCrossings(const TElementSet& set, long double moment);

// StateVectorReport: the mode 'P' report of one frame.
//   frame  0 Earth-fixed (rotating, velocity relative to the Earth), 1 J2000.0, 2 Keplerian elements (true
//          equator of date)
// Three heading lines; with three crossings or more, a block for every crossing but the first and the last.
// Frames: IAU 1976 precession, IAU 1980 nutation, apparent sidereal time (IAU 1982 mean sidereal time).
std::vector<std::string> StateVectorReport(const TElementSet& set, const NodeCrossings& crossings, int frame);

// What the positions report reads of the chart and the session.
struct PositionsInput {
  const ChartObjectList* objects = nullptr;   // the chart as last drawn
  const StarBuffer* stars = nullptr;
  const ElementListState* elements = nullptr;
  const FrameState* frames = nullptr;         // as the chart left them for currentMoment and currentSite
  TSite site;
  long double moment = 0;                     // currentMoment
  bool objectChosen = false;
  char chosenKind = ' ';
  std::int32_t chosenDesignator = 0;
};

// Faintest star of the ecliptic report.
inline constexpr float kEclipticMagnitudeLimit = 5.5f;

// PositionsReport: the mode 'I' report of one frame.
//   frame  0 topocentric equatorial (stars and satellites), 1 heliocentric ecliptic (bright stars and bodies),
//          2 galactic (stars)
// The caption line of the frame's button comes first, then the date line.
// Models: J2000.0 galactic rotation; bodies from the DE200-layout ephemeris at TDB; satellites with one light-time
// correction.
std::vector<std::string> PositionsReport(const PositionsInput& input, EphemerisState& ephemeris, int frame);

// RaDecText: "hh mm ss.ss  sdd mm ss.s" of a right ascension and declination in radians.
std::string RaDecText(long double ra, long double dec);

// SaveReportReplacing: the lines written to path in place of its contents, each followed by CR LF, by
// ReplaceFileContents (a failure leaves the old file as it was). False when the file could not be written.
bool SaveReportReplacing(const std::string& path, const std::vector<std::string>& lines);
// SaveReportAppending: the lines appended to path (created when absent), each followed by CR LF, by AppendToFile.
bool SaveReportAppending(const std::string& path, const std::vector<std::string>& lines);

}  // namespace zen
