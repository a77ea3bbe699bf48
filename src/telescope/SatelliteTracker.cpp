// The tracker: controller commands sent through the mount link.
#include "telescope/SatelliteTracker.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "frames/Vector.h"
#include "text/Cp1251.h"
#include "time/TimeScales.h"

namespace zen {

std::string TrackStatus::Line() const {
  std::string line = std::string("телескоп: "_cp);
  if (!satellite.empty()) line += satellite + ": ";
  line += mountState;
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
  if (say) say(text);
  else std::cerr << Cp1251ToUtf8(text) << std::endl;
}

TSite MountSite(const TSite& site, long double moment, long double computerClock) {
  if (moment == computerClock) return site;
  TSite shifted = site;
  const long double turn = (GreenwichSiderealTime(moment) - GreenwichSiderealTime(computerClock)) * 180 / kPi;
  shifted.Longitude = std::fmod(site.Longitude + turn, 360.0L);
  if (shifted.Longitude < 0) shifted.Longitude += 360;
  return shifted;
}

std::string SatelliteTracker::Start(long double computerClock) {
  const long double t = clock_.Read(computerClock);
  status_ = {};
  parkSent_ = false;
  offSince_ = -1;
  std::string error = link_.SendSite(MountSite(controller_.Site(), t, computerClock));
  if (error.empty()) error = link_.SendTime(t);
  // Nothing of an earlier run's custom rates is left: sidereal rates and mode until the pass begins, when the
  // controller's rates take over.
  if (error.empty()) link_.ClearCustomRates();
  if (error.empty()) error = controller_.Start(t);
  if (!error.empty()) {
    if (controller_.Phase() != TrackPhase::Stopped) controller_.Stop(t, error);
    link_.Abort();
    Say(error);
  }
  Refresh(t);
  return error;
}

namespace {

bool Finite(const MountReading& reading) { return std::isfinite(reading.ra) && std::isfinite(reading.dec); }

std::string NameOf(const TElementSet& satellite) {
  std::string name = satellite.Name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

void SatelliteTracker::Refresh(long double t) {
  const MountState state = link_.State();
  status_.phase = controller_.Phase();
  status_.completed = controller_.Completed() || status_.completed;
  status_.satellite = NameOf(controller_.Satellite());
  status_.mountState = MountStateText(state);
  // A mount waiting for the rise is said so, unless it is still on its way there or cannot be heard.
  if (status_.phase == TrackPhase::Waiting && status_.mountState != std::string("нет связи"_cp) &&
      status_.mountState != std::string("не отвечает"_cp) && !state.reading.slewing)
    status_.mountState = std::string("ждёт восхода"_cp);
  status_.offsetArcmin = -1;
  if (state.reading.valid && Finite(state.reading) &&
      (status_.phase == TrackPhase::Waiting || status_.phase == TrackPhase::Tracking)) {
    // While the mount waits its offset is from the park place, which turns into the rise point at the rise.
    const MountTarget place = controller_.CommandedPlaceAt(t);
    status_.offsetArcmin = AngularOffset(state.reading.ra, state.reading.dec, place.ra, place.dec) * 60;
  }
}

std::string SatelliteTracker::Watch(const MountState& state, long double t) {
  if (state.flooded) return std::string("стоп: сервер INDI шлёт слишком много сообщений, связь разорвана"_cp);
  if (!state.serverUp || !state.deviceUp) return std::string("стоп: связь с телескопом потеряна"_cp);
  if (state.reading.valid && !Finite(state.reading))
    return std::string("стоп: телескоп сообщает неверные координаты"_cp);
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(kMountFaultSeconds));
  if (!state.reading.valid || state.coordAge < 0 || state.coordAge > static_cast<double>(kMountFaultSeconds))
    return std::string("стоп: телескоп не сообщает координаты дольше "_cp) + seconds + std::string(" с"_cp);
  // A slew under way is left to end (the coordinates still coming show it is under way).
  const MountTarget place = controller_.CommandedPlaceAt(t);
  const long double offset = AngularOffset(state.reading.ra, state.reading.dec, place.ra, place.dec);
  if (state.reading.slewing || !(offset > controller_.Limits().maxOffset)) {
    offSince_ = -1;
    return {};
  }
  if (offSince_ < 0) offSince_ = t;
  if ((t - offSince_) * 86400 < kMountFaultSeconds) return {};
  char text[160];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(offset));
  char limit[32];
  std::snprintf(limit, sizeof limit, "%.1f", static_cast<double>(controller_.Limits().maxOffset));
  return std::string("стоп: телескоп отстал от цели на "_cp) + text + std::string("° (предел "_cp) + limit +
         std::string("°) дольше "_cp) + seconds + std::string(" с"_cp);
}

void SatelliteTracker::Execute(const TrackCommand& command) {
  std::string error;
  switch (command.kind) {
    case TrackCommand::Kind::None:
      return;
    case TrackCommand::Kind::Park:
      // A slew that ends standing still: tracking off, no rate left running.
      error = link_.Goto(command.target.ra, command.target.dec, false);
      parkSent_ = true;
      break;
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
    const std::string fault = Watch(state, t);
    if (!fault.empty()) {
      Execute(controller_.Stop(t, fault));
      // A flooding server is left: nothing more of it is read.
      if (state.flooded) link_.Disconnect();
    } else {
      Execute(controller_.Step(t, state.reading));
      // Parked for the rise: a driver that took up tracking after the slew is told to stand still, once the
      // slew has brought it there (turning tracking off as a slew begins ends the slew's report on some drivers).
      if (controller_.Phase() == TrackPhase::Waiting && parkSent_ && state.tracking && !state.reading.slewing) {
        const MountTarget park = controller_.ParkPlaceAt(t);
        if (AngularOffset(state.reading.ra, state.reading.dec, park.ra, park.dec) < kRateCorrectionLimit)
          link_.TrackingOff();
      }
    }
  }
  Refresh(t);
  return status_;
}

TrackStatus SatelliteTracker::Stop(long double computerClock, const std::string& reason, bool completed) {
  const long double t = clock_.Read(computerClock);
  if (controller_.Phase() == TrackPhase::Waiting || controller_.Phase() == TrackPhase::Tracking)
    status_.completed = completed;
  Execute(controller_.Stop(t, reason));
  Refresh(t);
  return status_;
}

}  // namespace zen
