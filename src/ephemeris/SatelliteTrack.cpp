// Following a satellite with a mount: places of date, rates, the pass and the once-a-second controller.
#include "ephemeris/SatelliteTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ephemeris/PassSearch.h"
#include "orbits/SatellitePosition.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"

namespace zen {
namespace {

constexpr long double kSecond = 1.0L / 86400;
constexpr int kSunBody = 11;

// The place without the Sun and the shadow, for the pass search.
MountTarget GeometricPlace(const PassLook& look, long double t, Vec3* geocentric = nullptr) {
  FrameState& frames = look.frames;
  ObserverFrames(frames, look.site, t, kJ2000, 'S');
  Vec3 g = TrackedSatellitePosition(look, t);
  Vec3 rho = g - frames.observerPosition;
  g = TrackedSatellitePosition(look, t - VecNorm(rho) / kSpeedOfLight * kSecond);
  rho = g - frames.observerPosition;
  MountTarget target;
  target.utc = t;
  const long double length = VecNorm(rho);
  target.range = length;
  if (length > 0) {
    target.ra = QuadrantAngleDeg(rho.x, rho.y) / 15;
    if (target.ra >= 24) target.ra -= 24;
    target.dec = std::asin(std::clamp(rho.z / length, -1.0L, 1.0L)) * kRadToDeg;
    const AzElPoint place = HorizonToAzEl(MatMulVec(frames.horizonMatrix, rho), false);
    target.azimuth = place.azimuth;
    target.elevation = place.elevation;
  } else {
    target.elevation = kNoElevation;
  }
  if (geocentric != nullptr) *geocentric = g;
  return target;
}

}  // namespace

Vec3 TrackedSatellitePosition(const PassLook& look, long double t) {
  return SatellitePosition(look.satellite, look.theory, t);
}

MountTarget MountTargetAt(const PassLook& look, long double t) {
  Vec3 geocentric;
  MountTarget target = GeometricPlace(look, t, &geocentric);
  if (look.ephemeris != nullptr && look.ephemeris->ephemerisAvailable) {
    const FrameState& frames = look.frames;
    const Vec3 sun = BodyGeocentric(*look.ephemeris, kSunBody, t);
    if (look.ephemeris->ephemerisRecordOk) {
      const Vec3 sunFromSite = MatMulVec(frames.celestialToTrueMatrix, sun) - frames.observerPosition;
      target.sunSeparation = SunSeparation(geocentric - frames.observerPosition, sunFromSite);
      target.illumination = SatelliteShadow(*look.ephemeris, geocentric, t, frames.celestialToTrueMatrix);
    }
  }
  return target;
}

MountRates RatesBetween(long double ra0, long double dec0, long double ra1, long double dec1,
                        long double seconds) {
  long double dra = std::fmod(ra1 - ra0, 24.0L);
  if (dra > 12) dra -= 24;
  if (dra < -12) dra += 24;
  MountRates rates;
  rates.ra = kSiderealRate - dra * 15 * 3600 / seconds;
  rates.dec = (dec1 - dec0) * 3600 / seconds;
  return rates;
}

long double AngularOffset(long double ra0, long double dec0, long double ra1, long double dec1) {
  const auto unit = [](long double ra, long double dec) {
    const long double a = ra * 15 * kDegToRad, d = dec * kDegToRad;
    return Vec3{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  };
  return SunSeparation(unit(ra0, dec0), unit(ra1, dec1));
}

/*
 * FindTrackWindow: a scan of the geometric elevation on a fixed grid, each crossing of the limit refined by
 * the bracketed search that refines the pass list's rise and set.
 */
TrackWindow FindTrackWindow(const PassLook& look, long double t0, const TrackLimits& limits,
                            long double searchDays) {
  const long double period = look.satellite.MeanMotion > 0 ? 1 / look.satellite.MeanMotion : 1;
  const long double step = std::clamp(period / 200, 10 * kSecond, 120 * kSecond);
  const ElevationFunction elevation = [&look](long double t) { return GeometricPlace(look, t).elevation; };
  const long double limit = limits.minElevation;
  const long double last = t0 + searchDays;
  TrackWindow window;
  long double t = t0;
  long double e = elevation(t);
  if (e >= limit) {
    window.found = true;
    window.upAtStart = true;
    window.start = t0;
  } else {
    for (;;) {
      if (t >= last) return window;
      const long double t1 = std::min(t + step, last);
      const long double e1 = elevation(t1);
      if (e1 >= limit) {
        window.found = true;
        window.start = BracketedCrossing(elevation, t, e, t1, e1, limit);
        window.start = std::clamp(window.start, t, t1);
        // The refined rise may sit a hair below the limit; the first commanded place must not.
        while (elevation(window.start) < limit && window.start < t1) window.start += 0.1L * kSecond;
        t = t1;
        e = e1;
        break;
      }
      t = t1;
      e = e1;
    }
  }
  window.end = last;
  while (t < last) {
    const long double t1 = std::min(t + step, last);
    const long double e1 = elevation(t1);
    if (e1 < limit) {
      window.end = std::clamp(BracketedCrossing(elevation, t, e, t1, e1, limit), t, t1);
      break;
    }
    t = t1;
    e = e1;
  }
  return window;
}

TrackController::TrackController(const PassLook& look, const TrackLimits& limits, bool customRates)
    : look_(look), limits_(limits), customRates_(customRates) {
}

std::string TrackController::Start(long double t0, long double searchDays) {
  startSent_ = false;
  completed_ = false;
  const std::string bad = CheckTrackLimits(limits_);
  if (!bad.empty()) {
    phase_ = TrackPhase::Stopped;
    return bad;
  }
  window_ = FindTrackWindow(look_, t0, limits_, searchDays);
  if (!window_.found) {
    phase_ = TrackPhase::Stopped;
    return std::string("нет пролёта выше минимальной высоты в ближайшие сутки"_cp);
  }
  phase_ = window_.upAtStart ? TrackPhase::Tracking : TrackPhase::Waiting;
  return {};
}

MountTarget TrackController::ParkPlaceAt(long double t) const {
  MountTarget place = rise_.utc == window_.start && window_.start != 0 ? rise_ : MountTargetAt(look_, window_.start);
  // The Earth turns through 1.00273790935 sidereal days a solar day (IAU 1982 ratio); over the minutes of a
  // wait the precession of the equinox is far below the arcsecond.
  const long double hours = (window_.start - t) * 1.00273790935L * 24;
  place.ra = std::fmod(place.ra - hours, 24.0L);
  if (place.ra < 0) place.ra += 24;
  return place;
}

SafetyVerdict TrackController::Check(const MountTarget& target) const {
  return CheckTrackSafety(limits_, target.elevation, target.sunSeparation, target.illumination);
}

TrackCommand TrackController::Stopped(long double t, const std::string& reason) {
  phase_ = TrackPhase::Stopped;
  TrackCommand command;
  command.kind = TrackCommand::Kind::Stop;
  command.utc = t;
  command.reason = reason;
  return command;
}

TrackCommand TrackController::Stop(long double t, const std::string& reason) { return Stopped(t, reason); }

TrackCommand TrackController::Step(long double t, const MountReading& mount) {
  TrackCommand command;
  command.utc = t;
  if (phase_ == TrackPhase::Idle || phase_ == TrackPhase::Stopped) return command;
  if (t >= window_.end) {
    completed_ = true;
    return Stopped(t, std::string("стоп: пролёт окончен"_cp));
  }

  if (t < window_.start) {
    // Waiting for the rise: one park at the rise point, whose place is checked like every other place.
    const MountTarget rise = MountTargetAt(look_, window_.start);
    const SafetyVerdict verdict = Check(rise);
    if (!verdict.Allowed()) return Stopped(t, verdict.text);
    if (startSent_) return command;
    startSent_ = true;
    rise_ = rise;
    command.kind = TrackCommand::Kind::Park;
    command.target = ParkPlaceAt(t);
    return command;
  }
  phase_ = TrackPhase::Tracking;

  // The place a lead ahead, and the one a cycle after it, which the mount reaches before the next command.
  const long double lead = customRates_ ? kTrackLead : kGotoLead;
  const long double aim = t + lead * kSecond;
  // The pass ends for the mount when the place a cycle after the aim is past the set: the last command keeps
  // the mount inside the pass (and the set, a secant solution, may sit a hair above the limit).
  if (aim + kTrackCycle * kSecond > window_.end) {
    completed_ = true;
    return Stopped(t, std::string("стоп: пролёт окончен"_cp));
  }
  const MountTarget target = MountTargetAt(look_, aim);
  const MountTarget after = MountTargetAt(look_, aim + kTrackCycle * kSecond);
  SafetyVerdict verdict = Check(target);
  if (verdict.Allowed()) verdict = Check(after);
  if (!verdict.Allowed()) return Stopped(t, verdict.text);

  command.target = target;
  const bool wasRates = lastWasRates_;
  lastWasRates_ = false;
  if (wasRates && mount.valid && !mount.slewing && lastReading_.valid && t > lastT_) {
    // Only a clear motion against the rate, twice running, turns the sense: half the rate meant, and a rate
    // worth measuring (a reading late by the driver's polling can go against a small correction once).
    const long double moved = (mount.dec - lastReading_.dec) * 3600 / ((t - lastT_) * 86400);
    const bool against = std::fabs(lastDecMotion_) > 20 && moved * lastDecMotion_ < 0 &&
                         std::fabs(moved) > 0.5L * std::fabs(lastDecMotion_);
    contrary_ = against ? contrary_ + 1 : 0;
    if (contrary_ >= 2) {
      decSense_ = -decSense_;
      contrary_ = 0;
    }
  }
  // Off by more than the limit from where the satellite is now (not from the place ahead, which a fast
  // satellite leaves far behind in one cycle).
  const MountTarget now = MountTargetAt(look_, t);
  const bool farOff = !mount.valid || AngularOffset(mount.ra, mount.dec, now.ra, now.dec) > kRateCorrectionLimit;
  // A long slew under way is left to finish: a new goto every cycle would restart it on many mounts.
  if (farOff && mount.valid && mount.slewing) return command;
  if (!customRates_ || farOff) {
    command.kind = TrackCommand::Kind::Goto;
    if (customRates_) {
      // A mount in custom tracking keeps its last rates after a goto: give it the satellite's own.
      command.withRates = true;
      command.rates = RatesBetween(target.ra, target.dec, after.ra, after.dec, kTrackCycle);
      command.rates.dec *= decSense_;
    }
    return command;
  }
  command.kind = TrackCommand::Kind::Rates;
  command.rates = RatesBetween(mount.ra, mount.dec, target.ra, target.dec, kTrackLead);
  lastWasRates_ = true;
  lastT_ = t;
  lastReading_ = mount;
  lastDecMotion_ = command.rates.dec;
  command.rates.dec *= decSense_;
  return command;
}

std::string IsoUtcText(long double jd) {
  const long double rounded = std::floor(jd * 86400 + 0.5L) / 86400;
  const CalendarDate date = JDToCalendar(rounded);
  long long seconds = static_cast<long long>(std::floor(date.secondsOfDay + 0.5L));
  if (seconds >= 86400) seconds = 86399;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02lld:%02lld:%02lld", date.year, date.month, date.day,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buffer;
}

std::string TrackCommandLine(const TrackCommand& command) {
  char buffer[200];
  const MountTarget& p = command.target;
  switch (command.kind) {
    case TrackCommand::Kind::Goto:
      std::snprintf(buffer, sizeof buffer, "%s goto ra %.6f dec %+.5f at %s el %.3f az %.3f",
                    IsoUtcText(command.utc).c_str(), static_cast<double>(p.ra), static_cast<double>(p.dec),
                    IsoUtcText(p.utc).c_str(), static_cast<double>(p.elevation), static_cast<double>(p.azimuth));
      if (command.withRates) {
        std::string line = buffer;
        std::snprintf(buffer, sizeof buffer, " then rates ra %.4f dec %+.4f",
                      static_cast<double>(command.rates.ra), static_cast<double>(command.rates.dec));
        return line + buffer;
      }
      return buffer;
    case TrackCommand::Kind::Park:
      std::snprintf(buffer, sizeof buffer, "%s park ra %.6f dec %+.5f rise %s el %.3f az %.3f",
                    IsoUtcText(command.utc).c_str(), static_cast<double>(p.ra), static_cast<double>(p.dec),
                    IsoUtcText(p.utc).c_str(), static_cast<double>(p.elevation), static_cast<double>(p.azimuth));
      return buffer;
    case TrackCommand::Kind::Rates:
      std::snprintf(buffer, sizeof buffer, "%s rates ra %.4f dec %+.4f aim ra %.6f dec %+.5f el %.3f az %.3f",
                    IsoUtcText(command.utc).c_str(), static_cast<double>(command.rates.ra),
                    static_cast<double>(command.rates.dec), static_cast<double>(p.ra), static_cast<double>(p.dec),
                    static_cast<double>(p.elevation), static_cast<double>(p.azimuth));
      return buffer;
    case TrackCommand::Kind::Stop:
      return IsoUtcText(command.utc) + " abort " + command.reason;
    case TrackCommand::Kind::None:
      break;
  }
  return IsoUtcText(command.utc) + " wait";
}

}  // namespace zen
