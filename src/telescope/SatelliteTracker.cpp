// The tracker: controller commands sent through the mount link.
#include "telescope/SatelliteTracker.h"

#include <cstdio>
#include <iostream>

#include "text/Cp1251.h"

namespace zen {

std::string TrackStatus::Line() const {
  std::string line = std::string("телескоп: "_cp) + mountState;
  if (offsetArcmin >= 0) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f'", static_cast<double>(offsetArcmin));
    line += std::string(", смещение "_cp) + buffer;
  }
  if (!message.empty()) line += "  " + message;
  return line;
}

SatelliteTracker::SatelliteTracker(MountLink& link, const PassLook& look, const TrackLimits& limits,
                                   TrackClock clock, bool allowRates)
    : link_(link), clock_(clock), controller_(look, limits, allowRates && link.State().customRates) {}

void SatelliteTracker::Say(const std::string& text) {
  status_.message = text;
  std::cerr << Cp1251ToUtf8(text) << std::endl;
}

std::string SatelliteTracker::Start(long double computerClock) {
  const long double t = clock_.Read(computerClock);
  status_ = {};
  std::string error = link_.SendSite(controller_.Site());
  if (error.empty()) error = link_.SendTime(t);
  // Sidereal until the pass begins: the goto to the rise then holds its place instead of moving on at custom
  // rates left from an earlier run; the rates take over at the rise.
  if (error.empty()) link_.UseSiderealTracking();
  if (error.empty()) error = controller_.Start(t);
  if (!error.empty()) {
    if (controller_.Phase() != TrackPhase::Stopped) controller_.Stop(t, error);
    link_.Abort();
    Say(error);
  }
  Refresh(t);
  return error;
}

void SatelliteTracker::Refresh(long double t) {
  const MountState state = link_.State();
  status_.phase = controller_.Phase();
  status_.mountState = MountStateText(state);
  status_.offsetArcmin = -1;
  if (state.reading.valid && (status_.phase == TrackPhase::Waiting || status_.phase == TrackPhase::Tracking)) {
    // While the mount waits at the rise its offset is from the place of the rise.
    const long double at = controller_.Phase() == TrackPhase::Waiting ? controller_.Window().start : t;
    const MountTarget place = controller_.PlaceAt(at);
    status_.offsetArcmin = AngularOffset(state.reading.ra, state.reading.dec, place.ra, place.dec) * 60;
  }
}

void SatelliteTracker::Execute(const TrackCommand& command) {
  std::string error;
  switch (command.kind) {
    case TrackCommand::Kind::None:
      return;
    case TrackCommand::Kind::Goto:
      error = link_.Goto(command.target.ra, command.target.dec);
      if (error.empty() && command.withRates) error = link_.SetRates(command.rates, true);
      break;
    case TrackCommand::Kind::Rates:
      error = link_.SetRates(command.rates);
      break;
    case TrackCommand::Kind::Stop:
      link_.Abort();
      Say(command.reason);
      break;
  }
  sent_.push_back(TrackCommandLine(command));
  if (!error.empty()) {
    // A command the mount did not take: stop rather than leave it following an old one.
    controller_.Stop(command.utc, error);
    link_.Abort();
    Say(error);
  }
}

TrackStatus SatelliteTracker::Tick(long double computerClock) {
  const long double t = clock_.Read(computerClock);
  const TrackPhase before = controller_.Phase();
  if (before == TrackPhase::Waiting || before == TrackPhase::Tracking) {
    const MountState state = link_.State();
    if (!state.serverUp || !state.deviceUp) {
      Execute(controller_.Stop(t, std::string("стоп: связь с телескопом потеряна"_cp)));
    } else {
      Execute(controller_.Step(t, state.reading));
    }
  }
  Refresh(t);
  return status_;
}

TrackStatus SatelliteTracker::Stop(long double computerClock, const std::string& reason) {
  const long double t = clock_.Read(computerClock);
  Execute(controller_.Stop(t, reason));
  Refresh(t);
  return status_;
}

}  // namespace zen
