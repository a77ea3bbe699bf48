// TLiveClock: the live mode's clock and its line.
#include "windows/LiveClock.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <cmath>
#include <cstdio>

#include "orbits/OrbitTheory.h"
#include "shell/CommandDispatcher.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/MomentText.h"
#include "windows/DialogKit.h"

namespace zen {
namespace {

constexpr long double kSecondsPerDay = 86400;

// "HH:MM:SS" of a span of seconds (hours past 99 kept whole).
std::string Span(long double seconds) {
  // Rounds to the nearest second and holds negative spans at zero: 65.5 seconds becomes 66, shown
  // as 00:01:06.
  const long long s = std::max(0LL, static_cast<long long>(std::floor(seconds + 0.5L)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

// "HH:MM:SS" of the UTC moment.
std::string ClockText(long double jd) {
  // A Julian day begins at noon, so half a day is added to make the fraction count from midnight:
  // a fraction of .75 becomes .25, or 06:00:00.
  const long double day = jd + 0.5L;
  return Span((day - std::floor(day)) * kSecondsPerDay);
}

std::string Trimmed(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

// The start and end of window are read only after found has been tested. A moment equal to the
// start already counts as risen, so the countdown then runs to the set.
std::string LiveCountdownText(const std::string& name, long double t, const TrackWindow& window,
                              const MountTarget& place) {
  std::string line = name;
  line += ": ";
  if (!window.found) {
    line += "нет восхода в ближайшие сутки"_cp;
    return line;
  }
  const bool before = t < window.start;
  if (before) {
    line += "восход через "_cp;
  } else {
    line += place.illumination == 0 ? "виден"_cp : "в тени"_cp;
    line += ", заход через "_cp;
  }
  const long double at = before ? window.start : window.end;
  // Moments are in days: a rise 0.01 day ahead is 864 seconds, shown as 00:14:24.
  line += Span((at - t) * kSecondsPerDay);
  line += " (";
  line += ClockText(at);
  line += " UTC)";
  return line;
}

// The window is the QObject parent and deletes this clock; state is held by reference and must
// outlive it. The timer stays idle until Changed finds live mode on.
TLiveClock::TLiveClock(QMainWindow& window, ProgramState& state, std::function<void()> redraw)
    : QObject(&window), clock([] { return ClockMoment(); }), window_(window), state_(state),
      redraw_(std::move(redraw)) {
  timer_.setInterval(kLiveInterval);
  connect(&timer_, &QTimer::timeout, this, &TLiveClock::Tick);
}

QString TLiveClock::LineText() const { return line_ ? line_->text() : QString(); }

void TLiveClock::Say(const std::string& cp1251) {
  // Made when live mode is first used, so that the window keeps its size until then.
  if (line_ == nullptr) {
    line_ = new QLabel(&window_);
    line_->setObjectName("laLiveStatus");
    line_->setStyleSheet("QLabel { background: #00ff00; color: black; padding: 1px 4px; }");
    window_.statusBar()->addWidget(line_, 1);
  }
  line_->setText(ScreenText(cp1251));
}

void TLiveClock::Changed(const std::string& why) {
  if (!state_.session.liveMode) {
    timer_.stop();
    // An empty reason blanks a line that exists but does not create one.
    if (line_ != nullptr || !why.empty()) Say(why);
    return;
  }
  // The tick that follows updates the view at once instead of after the first interval.
  timer_.start();
  Tick();
}

// Gives an empty text unless a satellite is chosen, and Tick then leaves the countdown out. The
// pass found is kept between ticks to save repeating the search.
std::string TLiveClock::Countdown(long double t) {
  const Session& s = state_.session;
  if (!(s.objectChosen && s.chosenKind == 'S')) return {};
  PassLook look;
  look.ephemeris = &state_.ephemeris;
  look.site = s.currentSite;
  look.satellite = s.chosenSatellite;
  look.theory = InitOrbitTheory(look.satellite);
  look.refract = false;
  // The pass is looked for again only when the satellite changed or the one found has ended.
  const bool same = passSatellite_ == look.satellite.CatalogueNumber && passEpoch_ == look.satellite.Epoch;
  // A clock set back before the last search also forces a new one. After a search that found
  // nothing, the next waits 0.1 day, or 2.4 hours.
  if (!same || t < passFrom_ || (pass_.found && t >= pass_.end) || (!pass_.found && t > passFrom_ + 0.1L)) {
    TrackLimits horizon;
    horizon.minElevation = 0;
    pass_ = FindTrackWindow(look, t, horizon, 1);
    // Recorded even when no pass was found; otherwise the search would run again on the next tick.
    passFrom_ = t;
    passSatellite_ = look.satellite.CatalogueNumber;
    passEpoch_ = look.satellite.Epoch;
  }
  // The satellite's place is computed on each call, as it can enter or leave shadow during a pass.
  return LiveCountdownText(Trimmed(look.satellite.Name), t, pass_, MountTargetAt(look, t));
}

// Reads the clock once, so that the moment, the drawing and the line agree. The session moment
// must be set before RecomputeMoment and the redraw, which work from it.
void TLiveClock::Tick() {
  Session& s = state_.session;
  // Stops the timer here too, in case the mode was switched off without a call to Changed.
  if (!s.liveMode) {
    timer_.stop();
    return;
  }
  const long double t = clock();
  s.currentMoment = t;
  RecomputeMoment(state_);
  if (redraw_) redraw_();
  // Whatever the redraw did to the moment, live mode shows the clock's.
  s.currentMoment = t;
  // At 15 revolutions a day the interval is 200 ms; at one a day it stays 1000 ms.
  const bool low = s.objectChosen && s.chosenKind == 'S' && s.chosenSatellite.MeanMotion > kLowSatelliteMeanMotion;
  const int interval = low ? kLiveLowSatelliteInterval : kLiveInterval;
  // Setting the interval of a running timer restarts its wait, so this is done only on a change.
  if (timer_.interval() != interval) timer_.setInterval(interval);
  std::string line(std::string_view("реальное время "_cp));
  line += ClockText(t);
  line += " UTC";
  const std::string countdown = Countdown(t);
  if (!countdown.empty()) {
    line += "   ";
    line += countdown;
  }
  Say(line);
}

}  // namespace zen
