// The tracker proper: a TrackController driving a MountLink once a second on the tracker's clock. The window
// calls Tick from a timer, the CLI from its loop; both show TrackStatus. Every stop and refusal is also written
// on stderr, so that none passes silently.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ephemeris/SatelliteTrack.h"
#include "telescope/MountLink.h"

namespace zen {

struct TrackStatus {
  TrackPhase phase = TrackPhase::Idle;
  std::string mountState;         // MountStateText, Windows-1251
  long double offsetArcmin = -1;  // the mount's offset from the satellite's place now; -1 unknown
  std::string message;            // the latest stop, refusal or error, Windows-1251
  std::string satellite;          // the tracked satellite's name, Windows-1251
  // Stopped because the pass (or the run the user asked for) ended: the one stop that is a success.
  bool completed = false;
  // "телескоп: ISS (ZARYA): ведёт, смещение 1.3'" and the message after a blank; Windows-1251.
  std::string Line() const;
};

// MountSite: the site sent to the mount for a track at moment (UTC JD) while the computer clock reads
// computerClock. A rehearsal (moment not the clock's) turns the longitude by the sidereal time between the two, so
// that a mount reckoning its sky from its own clock (as INDI's telescope simulator does, whatever time it is sent)
// has the rehearsal's sidereal time: the rehearsed hour angles, pier sides and horizon, whatever the time of day.
// Outside a rehearsal the site as it is.
TSite MountSite(const TSite& site, long double moment, long double computerClock);

class SatelliteTracker {
 public:
  // The controller uses custom rates when the mount offers them (and allowRates).
  SatelliteTracker(MountLink& link, const PassLook& look, const TrackLimits& limits, TrackClock clock,
                   bool allowRates = true);

  // Start: sends the site and the clock's time, finds the pass. Empty text, or why nothing is tracked (then
  // the mount is stopped and the text is on stderr).
  std::string Start(long double computerClock);
  // Tick: one cycle: the link checked, the controller's command sent. The watchdog stops the mount (abort,
  // tracking off) and says why when the link is lost or flooded, when no coordinates have come for
  // kMountFaultSeconds, when they are not finite, or when the mount has stood further than limits.maxOffset from
  // the place commanded for kMountFaultSeconds. While the mount waits for the rise it is kept with tracking off.
  TrackStatus Tick(long double computerClock);
  // Stop: the user's stop; aborts the mount. completed: the stop ends a run as asked (its time is up).
  TrackStatus Stop(long double computerClock, const std::string& reason, bool completed = false);

  TrackController& Controller() { return controller_; }
  const TrackClock& Clock() const { return clock_; }
  // The commands sent, one TrackCommandLine each.
  const std::vector<std::string>& Sent() const { return sent_; }
  const TrackStatus& Status() const { return status_; }

  // Where the reasons of refusals and stops are said (Windows-1251 texts); unset: stderr, in UTF-8.
  std::function<void(const std::string&)> say;

 private:
  void Say(const std::string& text);
  void Execute(const TrackCommand& command);
  void Refresh(long double t);
  // The watchdog's verdict on the mount's state at t: empty, or why the mount is to be stopped.
  std::string Watch(const MountState& state, long double t);

  MountLink& link_;
  TrackClock clock_;
  TrackController controller_;
  TrackStatus status_;
  std::vector<std::string> sent_;
  bool parkSent_ = false;
  long double offSince_ = -1;  // the tracker's moment the mount first stood beyond the offset limit; -1 not
};

}  // namespace zen
