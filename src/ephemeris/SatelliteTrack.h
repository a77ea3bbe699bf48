// Following a satellite with a telescope mount: the place of date the mount is given, its track rates, the pass
// to follow, and the controller that turns the clock into mount commands once a second. No mount here: the
// commands are records that the mount link (src/telescope) sends and that the CLI prints in a dry run.
#pragma once

#include <optional>
#include <string>

#include "ephemeris/PassPrediction.h"
#include "ephemeris/TrackSafety.h"

namespace zen {

// The sidereal rate in the mount's convention: the right-ascension axis turning at this rate holds a fixed right
// ascension, arcseconds per second.
inline constexpr long double kSiderealRate = 15.041067178669;
// How far ahead of the clock a commanded place is taken, seconds: the command cycle, so that a place sent now is
// where the satellite will be when the next command comes.
inline constexpr long double kTrackLead = 1;
// The lead of a goto each second, seconds: the mount gets there well within the cycle and then holds the place,
// so a place half a cycle ahead keeps it within half a cycle's motion of the satellite.
inline constexpr long double kGotoLead = 0.5;
// Command cycle of the tracker, seconds.
inline constexpr long double kTrackCycle = 1;
// An offset above this (degrees) between the mount and the satellite is closed by a goto, not by rates.
inline constexpr long double kRateCorrectionLimit = 0.5;

// TrackedSatellitePosition: the geocentric position (km, true equator and equinox of t) of the tracked satellite
// at the UTC moment t. Every place of the tracker is computed through it, so that the orbit theory is chosen in
// one place.
Vec3 TrackedSatellitePosition(const PassLook& look, long double t);

// The apparent topocentric place of date of a satellite for a mount.
struct MountTarget {
  long double utc = 0;             // the moment, UTC JD
  long double ra = 0;              // right ascension, hours [0, 24), true equator and equinox of date, topocentric
  long double dec = 0;             // declination, degrees
  long double azimuth = 0;         // degrees from north through east
  long double elevation = 0;       // degrees, geometric (no refraction)
  long double range = 0;           // km
  long double sunSeparation = -1;  // degrees from the Sun seen from the site; -1 without the ephemeris
  std::uint8_t illumination = 0;   // 0 lit, 1 penumbra, 2 shadow
};

// MountTargetAt: the place of the look's satellite at the UTC moment t: the direction from the site at t to the
// satellite where the light reaching the site at t left it (one light-time correction), in the true equator and
// equinox of t. No refraction and no diurnal aberration (below 0.3"). The Sun's place is the ephemeris's
// geocentric Sun moved to the site. Sets look.frames to the site's frames of t.
MountTarget MountTargetAt(const PassLook& look, long double t);

// Track rates of the mount in the INDI convention, arcseconds per second: ra is the turning rate of the right-
// ascension axis (kSiderealRate holds the right ascension still), dec the rate in declination.
struct MountRates {
  long double ra = kSiderealRate;
  long double dec = 0;
};

// RatesBetween: the rates that carry the mount from (ra0 hours, dec0 degrees) to (ra1, dec1) in `seconds`; the
// right-ascension difference is taken the short way round.
MountRates RatesBetween(long double ra0, long double dec0, long double ra1, long double dec1, long double seconds);

// AngularOffset: the angle between two places (hours, degrees), degrees.
long double AngularOffset(long double ra0, long double dec0, long double ra1, long double dec1);

// The pass to follow.
struct TrackWindow {
  bool found = false;      // false: no pass above the limit in the searched span
  long double start = 0;   // UTC JD: the rise above the limit, or the moment asked for when the satellite is up
  long double end = 0;     // UTC JD: the set below the limit, or the end of the searched span
  bool upAtStart = false;  // the satellite was above the limit at the moment asked for
};

// FindTrackWindow: the pass of the look's satellite above limits.minElevation (geometric) from t0: if up at t0,
// from t0; else the first rise within `searchDays`. Sampled every period / 200 (10 s to 120 s), crossings refined
// by secants (SecantCrossing). The end is the set, or t0 + searchDays for a satellite still up then.
TrackWindow FindTrackWindow(const PassLook& look, long double t0, const TrackLimits& limits,
                            long double searchDays = 2);

// One command of the tracker.
struct TrackCommand {
  // Park: before the rise, a slew to the place that turns into the satellite's rise point at the rise (the
  // rise's hour angle and declination), where the mount waits with tracking off.
  enum class Kind { None, Goto, Rates, Park, Stop };
  Kind kind = Kind::None;
  long double utc = 0;     // the clock's moment the command was made at
  MountTarget target;      // Goto, Park: the place to go to; Rates: the place aimed at one cycle ahead
  MountRates rates;        // Rates; Goto with withRates: the satellite's own motion, set after the goto
  bool withRates = false;  // Goto: the mount has custom rates, so that it moves on with the satellite after it
  std::string reason;      // Stop: why, Windows-1251
};

// What the mount reports, as far as the tracker reads it.
struct MountReading {
  bool valid = false;   // false: no coordinates (yet)
  long double ra = 0;   // hours, of date
  long double dec = 0;  // degrees
  bool slewing = false;
};

enum class TrackPhase { Idle, Waiting, Tracking, Stopped };

// TrackController: the commands that follow one pass.
//   Start finds the pass; each Step (once per kTrackCycle of the clock) gives one command. Before the rise the
//   mount is sent once to the place of the rise and waits; during the pass it gets either a goto of the place
//   kGotoLead ahead every step (no custom rates) or rates that carry it from where it is to the place one cycle
//   ahead, with a goto when it is more than kRateCorrectionLimit off (none while a slew that far is under way).
//   Mounts differ in the sense of the declination rate (a German mount on the west side of its pier turns its
//   declination axis the other way, and some drivers pass that on): when the mount moved against the
//   declination rate in two cycles running, the sense is turned for every later rate. Every commanded place, and
//   the place a cycle after it, passes CheckTrackSafety; a refusal, the pass's end or Stop gives a Stop command
//   and the controller stays stopped.
class TrackController {
 public:
  // The controller keeps a copy of the look, with its own frame state, so that it can run beside a window that
  // uses the session's.
  TrackController(const PassLook& look, const TrackLimits& limits, bool customRates);
  TrackController(const TrackController&) = delete;
  TrackController& operator=(const TrackController&) = delete;

  // Start: finds the pass from t0. Returns an empty text, or why nothing will be tracked (Windows-1251); then
  // the phase is Stopped.
  std::string Start(long double t0, long double searchDays = 2);
  TrackCommand Step(long double t, const MountReading& mount);
  // Stop: the user's stop (or Esc, or a link drop): the Stop command with the reason.
  TrackCommand Stop(long double t, const std::string& reason);

  TrackPhase Phase() const { return phase_; }
  const TrackWindow& Window() const { return window_; }
  const TrackLimits& Limits() const { return limits_; }
  void SetLimits(const TrackLimits& limits) { limits_ = limits; }
  // The satellite's place at t (for the offset of the mount from it).
  MountTarget PlaceAt(long double t) const { return MountTargetAt(look_, t); }
  // ParkPlaceAt: where a mount parked for the rise points at t (before the rise): the rise's place with its
  // right ascension moved back by the sidereal turn from t to the rise, so that a mount standing still on its
  // axes meets the satellite at the rise. utc, elevation and azimuth are the rise's.
  MountTarget ParkPlaceAt(long double t) const;
  // Where the mount should point at t: the park place while waiting, the satellite's place while tracking.
  MountTarget CommandedPlaceAt(long double t) const { return phase_ == TrackPhase::Waiting ? ParkPlaceAt(t) : PlaceAt(t); }
  // Whether the controller stopped because the pass ended (the one stop that is not a fault or a refusal).
  bool Completed() const { return completed_; }
  const TSite& Site() const { return look_.site; }
  const TElementSet& Satellite() const { return look_.satellite; }
  bool CustomRates() const { return customRates_; }

 private:
  TrackCommand Stopped(long double t, const std::string& reason);
  SafetyVerdict Check(const MountTarget& target) const;

  PassLook look_;
  TrackLimits limits_;
  bool customRates_;
  TrackWindow window_;
  TrackPhase phase_ = TrackPhase::Idle;
  bool startSent_ = false;
  bool completed_ = false;
  MountTarget rise_;  // the place of the rise, found when the park is commanded
  // The last rates command: when, from what reading, with what declination motion meant (arcsec/s).
  bool lastWasRates_ = false;
  long double lastT_ = 0;
  MountReading lastReading_;
  long double lastDecMotion_ = 0;
  int decSense_ = 1;
  int contrary_ = 0;  // cycles in a row in which the mount moved against the declination rate

 public:
  // +1 or -1: the sense of the declination rate found for this mount.
  int DecSense() const { return decSense_; }
};

// The tracker's clock: the computer's UTC shifted by a fixed amount, so that a pass can be rehearsed at another
// moment; the shift is set once, when the rehearsal moment is chosen.
struct TrackClock {
  long double shiftDays = 0;
  // RehearseAt: the shift that makes `now` (the computer clock) read `moment`.
  static TrackClock RehearseAt(long double moment, long double now) { return {moment - now}; }
  long double Read(long double computerClock) const { return computerClock + shiftDays; }
};

// TrackCommandLine: one line describing a command as it is sent, for the dry run and the protocol: the UTC
// moment (ISO 8601), the kind, RA (hours) and Dec (degrees) of the place, rates (arcsec/s), elevation and
// azimuth, or the stop's reason. Windows-1251.
std::string TrackCommandLine(const TrackCommand& command);

// IsoUtcText: "YYYY-MM-DDTHH:MM:SS" of a UTC JD (rounded to the second), as INDI's TIME_UTC takes it.
std::string IsoUtcText(long double jd);

}  // namespace zen
