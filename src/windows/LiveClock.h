// TLiveClock, live mode of the main window: a clock source that sets the session's moment from the computer
// clock once a second (five times a second while a low satellite is chosen and followed), redraws the view, and
// keeps a line at the window's foot with the chosen satellite's next rise or set and the time left ("виден" while it is up
// and lit). Core never reads the clock: this is where the moment comes from while the mode is on.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "ephemeris/SatelliteTrack.h"
#include "shell/ProgramState.h"

class QLabel;
class QMainWindow;

namespace zen {

// The redraw intervals of live mode, milliseconds.
inline constexpr int kLiveInterval = 1000;
inline constexpr int kLiveLowSatelliteInterval = 200;
// A satellite of more revolutions a day than this is low: it crosses the chart fast enough to need the faster
// redraws.
inline constexpr long double kLowSatelliteMeanMotion = 6.4;

// LiveCountdownText: the chosen satellite's next rise or set seen from the site at t, with the time left, as
// the live line says it (Windows-1251): "ISS (ZARYA): восход через 00:03:12 (23:53:11)", "…: виден, заход через
// 00:05:02", "…: в тени, заход через …", "…: нет восхода в ближайшие сутки". window is the pass found from t
// (FindTrackWindow with the horizon as its limit); place the satellite's place at t.
std::string LiveCountdownText(const std::string& name, long double t, const TrackWindow& window,
                              const MountTarget& place);

class TLiveClock : public QObject {
  Q_OBJECT
 public:
  // redraw draws the view of the session's (new) moment.
  TLiveClock(QMainWindow& window, ProgramState& state, std::function<void()> redraw);

  // Follows session.liveMode: starts the clock (and ticks at once) or stops it; why is said on the line.
  void Changed(const std::string& why);
  // One tick: the moment from the clock, the redraw, the line (the timer's; tests call it).
  void Tick();
  int Interval() const { return timer_.interval(); }
  bool Running() const { return timer_.isActive(); }
  // The line's text (UTF-8).
  QString LineText() const;

  // The computer clock, UTC JD (tests may put their own).
  std::function<long double()> clock;

 private:
  void Say(const std::string& cp1251);
  std::string Countdown(long double t);

  QMainWindow& window_;
  ProgramState& state_;
  std::function<void()> redraw_;
  QTimer timer_;
  QLabel* line_ = nullptr;
  // The pass of the chosen satellite found last, and for which satellite.
  TrackWindow pass_;
  long double passFrom_ = 0;
  std::int32_t passSatellite_ = -1;
  long double passEpoch_ = 0;
};

}  // namespace zen
