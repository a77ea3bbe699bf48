// The tracker proper: a TrackController driving a MountLink once a second on the tracker's clock. The window
// calls Tick from a timer, the CLI from its loop; both show TrackStatus. Every stop and refusal is also written
// on stderr, so that none passes silently.
#pragma once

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
  // "телескоп: ведёт, смещение 1.3'" and the message after a blank; Windows-1251.
  std::string Line() const;
};

class SatelliteTracker {
 public:
  // The controller uses custom rates when the mount offers them (and allowRates).
  SatelliteTracker(MountLink& link, const PassLook& look, const TrackLimits& limits, TrackClock clock,
                   bool allowRates = true);

  // Start: sends the site and the clock's time, finds the pass. Empty text, or why nothing is tracked (then
  // the mount is stopped and the text is on stderr).
  std::string Start(long double computerClock);
  // Tick: one cycle: the link checked (a dropped link stops), the controller's command sent.
  TrackStatus Tick(long double computerClock);
  // Stop: the user's stop; aborts the mount.
  TrackStatus Stop(long double computerClock, const std::string& reason);

  TrackController& Controller() { return controller_; }
  const TrackClock& Clock() const { return clock_; }
  // The commands sent, one TrackCommandLine each.
  const std::vector<std::string>& Sent() const { return sent_; }
  const TrackStatus& Status() const { return status_; }

 private:
  void Say(const std::string& text);
  void Execute(const TrackCommand& command);
  void Refresh(long double t);

  MountLink& link_;
  TrackClock clock_;
  TrackController controller_;
  TrackStatus status_;
  std::vector<std::string> sent_;
};

}  // namespace zen
