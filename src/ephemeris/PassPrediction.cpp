#include "ephemeris/PassPrediction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "base/UsableCores.h"
#include "orbits/SatellitePosition.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/SunState.h"
#include "time/TimeScales.h"

namespace zen {

PassLook MakePassLook(EphemerisState* ephemeris, const EphemerisRequest& request, bool refractionOn,
                      char viewState) {
  PassLook look;
  look.ephemeris = ephemeris;
  look.site = request.site;
  look.satellite = request.satellite;
  look.theory = InitOrbitTheory(request.satellite);
  look.refract = RefractionApplies(refractionOn, viewState);
  return look;
}

void SetLookFrames(const PassLook& look, long double t) {
  if (look.cached)
    ObserverFrames(look.frames, look.cache, look.site, t);
  else
    ObserverFrames(look.frames, look.site, t, kJ2000, 'S');
}

/*
 * LookAt: topocentric place of a satellite with one light-time correction.
 *
 * Frames: ObserverFrames of the site at t (IAU 1976 precession, IAU 1980 nutation, GAST); the satellite's
 * position by the orbit theory, true of date; the horizon frame north, west, zenith; refraction after Owens.
 */
LookResult LookAt(const PassLook& look, long double t) {
  FrameState& frames = look.frames;
  SetLookFrames(look, t);
  LookResult r;
  Vec3 g = SatellitePosition(look.satellite, look.theory, t);
  Vec3 rho = g - frames.observerPosition;
  g = SatellitePosition(look.satellite, look.theory, t - VecNorm(rho) / kSpeedOfLight / 86400);
  rho = g - frames.observerPosition;
  r.position = g;
  r.horizon = MatMulVec(frames.horizonMatrix, rho);
  const long double horizontal = std::sqrt(r.horizon.x * r.horizon.x + r.horizon.y * r.horizon.y);
  if (VecNorm(r.horizon) < 0.01L || horizontal < 0.01L) {
    r.place = {0, kNoElevation, 0};
  } else {
    r.place = HorizonToAzEl(r.horizon, look.refract);
  }
  return r;
}

std::uint8_t LookIllumination(const PassLook& look, const LookResult& result, long double t) {
  if (look.ephemeris == nullptr || !look.ephemeris->ephemerisAvailable) return kLit;
  return SatelliteShadow(*look.ephemeris, result.position, t, look.frames.celestialToTrueMatrix);
}

char LookSkyState(const PassLook& look, long double t) {
  if (look.ephemeris == nullptr || !look.ephemeris->ephemerisAvailable) return 'N';
  PassLook::SkyMemo& memo = look.sky;
  // 0.01 degree more for the change of the Sun's semi-diameter and the rounding of the elevations.
  if (memo.valid && std::fabs(t - memo.moment) * 86400 * kSunElevationRate + 0.01L < memo.margin) return memo.state;
  const SunStateResult sun = SunState(*look.ephemeris, look.frames, t, look.refract);
  memo.valid = sun.ok && std::isfinite(sun.trueElevation) && sun.distance > 0;
  if (memo.valid) {
    memo.moment = t;
    memo.margin = std::min(std::fabs(sun.trueElevation - SunDayEdge(sun.distance, look.refract)),
                           std::fabs(sun.trueElevation + kCivilTwilightDepth));
    memo.state = sun.state;
  }
  return sun.state;
}

bool IsHighOrbit(long double period, long double eccentricity) {
  return period > 0.7L || (period > 0.3L && period <= 0.7L && eccentricity > 0.2L);
}

OrbitReach ReachOfOrbit(const TElementSet& set, long double siteDistance, long double eMin, long double farthest,
                        long double days) {
  constexpr long double kEarthRate = kTwoPi * 1.0027379094L * 1.01L;  // radians a day, with a margin
  OrbitReach reach;
  const long double e = set.Eccentricity;
  // The mean motion the drag term reaches over the search, radians a day.
  const long double n = (set.MeanMotion + 2 * std::fabs(set.MeanMotionRate) * std::fabs(days)) * kTwoPi;
  const long double lowest = eMin - 3;
  if (!(n > 0) || !std::isfinite(n) || !(e >= 0) || !(e < 0.9L) || !(lowest > -80) || !(siteDistance > 0))
    return reach;
  const long double a = std::cbrt(kEarthMu * 86400 * 86400 / (n * n));
  // The theory's orbit departs from the ellipse by the short-period terms of the Earth's figure: a margin.
  const long double r = std::max(a * (1 + e), farthest) * 1.02L + 100;
  const long double lowestRad = lowest * kDegToRad;
  const long double ratio = siteDistance * std::cos(lowestRad) / r;
  if (!(ratio > 0)) return reach;
  reach.bounded = true;
  if (!(ratio < 1)) {
    reach.never = true;
    return reach;
  }
  reach.angleLimit = std::acos(ratio) - lowestRad;
  reach.rate = 1.25L * n * std::sqrt(1 + e) / ((1 - e) * std::sqrt(1 - e)) + kEarthRate;
  return reach;
}

long double ReachClearDays(const OrbitReach& reach, long double angle) {
  if (!reach.bounded || reach.never || !(angle > reach.angleLimit)) return 0;
  return (angle - reach.angleLimit) / reach.rate;
}

long double LookClearDays(const PassLook& look, const LookResult& result, long double eMin) {
  const long double ro = VecNorm(look.frames.observerPosition), rs = VecNorm(result.position);
  if (!(ro > 0) || !(rs > 0)) return 0;
  const OrbitReach reach = ReachOfOrbit(look.satellite, ro, eMin, rs);
  if (reach.never) return 0;
  const long double cosAngle = VecDot(result.position, look.frames.observerPosition) / (rs * ro);
  return ReachClearDays(reach, std::acos(std::clamp(cosAngle, -1.0L, 1.0L)));
}

// The most the light time moves a satellite's direction: its motion across the line of sight over c, below
// 11 km/s / c = 0.0021 degree.
constexpr long double kLightTimeShiftDegrees = 0.003L;

PassCurve LookCurve(const PassLook& given, long double eMin) {
  // The curve holds its own copy of the look: a curve serves one thread.
  auto own = std::make_shared<PassLook>(given);
  PassCurve curve;
  curve.elevation = [own](long double t) { return LookAt(*own, t).place.elevation; };
  curve.sample = [own, eMin](long double t) {
    // Far below the minimum the light time (at most v / c, 0.002 degree) and the refraction (below a degree) cannot
    // bring the satellite above it: such a sample is taken from the geometric place of t, one position instead of
    // two. Its elevation is the unrefracted one less the bound of the light time's shift, so it stays below the
    // look's (where no refraction lifts the look, the light time may lower it), which only makes the test for a
    // top between samples more ready to look closer.
    const PassLook& look = *own;
    SetLookFrames(look, t);
    LookResult r;
    r.position = SatellitePosition(look.satellite, look.theory, t);
    r.horizon = MatMulVec(look.frames.horizonMatrix, r.position - look.frames.observerPosition);
    const long double horizontal = std::hypot(r.horizon.x, r.horizon.y);
    if (horizontal >= 0.01L) {
      const long double geometric = std::atan2(r.horizon.z, horizontal) * kRadToDeg;
      if (geometric < eMin - kFarBelowDegrees)
        return GridSample{geometric - kLightTimeShiftDegrees, LookClearDays(look, r, eMin)};
    }
    r = LookAt(look, t);
    return GridSample{r.place.elevation, LookClearDays(look, r, eMin)};
  };
  return curve;
}

std::vector<PassRecord> SliceWindows(long double start, long double finish) {
  std::vector<PassRecord> records;
  if (!std::isfinite(start) || !std::isfinite(finish)) return records;
  long double t = start;
  do {
    records.push_back({t, t + kSliceDays / 2, t + kSliceDays});
    t += kSliceDays;
  } while (t <= finish);
  return records;
}

long double MoveToStepGrid(long double t, long double step) {
  const long double whole = std::floor(t);
  const long double n = RoundHalfEven((t - whole) / step);
  const long double s = RoundHalfEven(step * 86400);
  return whole + n * s / 86400;
}

PassPoint LookPoint(const PassLook& look, long double t) {
  const LookResult r = LookAt(look, t);
  PassPoint p;
  p.moment = t;
  p.place = r.place;
  p.horizon = r.horizon;
  p.illumination = LookIllumination(look, r, t);
  p.sky = LookSkyState(look, t);
  return p;
}

namespace {

// One moment of the designation grid: the look, and the sky state and illumination once they are asked for.
struct DesignationMoment {
  long double t;
  LookResult look;
  bool described = false;
  char sky = 'N';
  std::uint8_t illumination = kLit;
};

void Describe(const PassLook& look, DesignationMoment& m, bool framesOfTheMoment = false) {
  if (m.described) return;
  // The sky state and the shadow read the frames of the moment; the look's frames may be those of another one.
  if (!framesOfTheMoment) SetLookFrames(look, m.t);
  m.sky = LookSkyState(look, m.t);
  m.illumination = LookIllumination(look, m.look, m.t);
  m.described = true;
}

// The grid moments of every record: both tables show the same moments, so each is looked at once. The looks
// are independent of one another, so they are shared out among threads, each with a copy of the look. The sky
// state and the shadow read the planetary ephemeris, whose record buffer is one for all: they are left to
// DesignationRows on this thread (on one thread they are taken with the look, for the moments above the minimum
// elevation that the tables show).
std::vector<DesignationMoment> DesignationMoments(const PassLook& look, const EphemerisRequest& request,
                                                  const std::vector<PassRecord>& records, unsigned threads) {
  std::vector<DesignationMoment> moments;
  for (const PassRecord& record : records)
    for (long double t = MoveToStepGrid(record.rise, request.step); t <= record.set; t += request.step)
      moments.push_back({t, {}});
  auto work = [&](const PassLook& own, std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) moments[k].look = LookAt(own, moments[k].t);
  };
  constexpr std::size_t kShortestShare = 64;
  const std::size_t shares = std::max<std::size_t>(1, std::min<std::size_t>(threads, moments.size() / kShortestShare));
  if (shares == 1) {
    // On one thread the sky state and the shadow are taken at once, while the frames are the moment's.
    for (DesignationMoment& m : moments) {
      m.look = LookAt(look, m.t);
      if (m.look.place.elevation > request.limit) Describe(look, m, true);
    }
    return moments;
  }
  // The copies are made before any thread starts: this thread's look changes as it looks.
  const std::vector<PassLook> copies(shares - 1, look);
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < shares; ++i)
    workers.emplace_back([&, i] { work(copies[i - 1], moments.size() * i / shares, moments.size() * (i + 1) / shares); });
  work(look, 0, moments.size() / shares);
  for (std::thread& w : workers) w.join();
  return moments;
}

// The designation rows: the moments that can be propagated, above the minimum elevation (a moment below it, or
// below the horizon, is no designation), daytime left out unless asked for; the moments that cannot be
// propagated (the position the zero vector) are counted whatever the minimum elevation.
void DesignationRows(const PassLook& look, const EphemerisRequest& request, std::vector<DesignationMoment>& moments,
                     SitePasses& out) {
  for (DesignationMoment& m : moments) {
    if (VecNorm(m.look.position) == 0) {
      ++out.unpropagated;
      continue;
    }
    if (!(m.look.place.elevation > request.limit)) continue;
    Describe(look, m);
    if (!request.includeDay && m.sky == 'D') continue;
    out.designations.push_back({m.t, m.look.place, m.look.horizon, m.sky, m.illumination});
  }
}

}  // namespace

/*
 * ComputeSitePasses: phase 1 (pass windows or slices) and phase 2 (the pass rows, or the designation rows).
 */
SitePasses ComputeSitePasses(const PassLook& look, const EphemerisRequest& request, unsigned threads) {
  SitePasses out;
  out.refusal = CheckEphemerisStep(request);
  if (!out.refusal.empty()) return out;
  long double finish = request.finish;
  const EphemerisState* ephemeris = look.ephemeris;
  if (ephemeris != nullptr && ephemeris->ephemerisAvailable) {
    // The file's span is in TDB; a day's margin keeps every Sun of the last pass inside it.
    const long double lastMoment = ephemeris->endDate - 1;
    if (finish > lastMoment) {
      finish = std::max(lastMoment, request.start);
      out.cut = true;
    }
  }
  out.finish = finish;
  const long double period = request.period;
  const unsigned workers = threads == 0 ? UsableCores() : threads;
  out.highOrbit = IsHighOrbit(period, request.satellite.Eccentricity);
  if (out.highOrbit) {
    out.windows = SliceWindows(request.start, finish);
  } else {
    const long double eMin = request.limit;
    const PassCurveMaker curves = [&look, eMin] { return LookCurve(look, eMin); };
    out.windows = FindPassWindows(curves, request.start, finish, period, eMin, workers);
  }

  out.passList = !out.highOrbit && request.visibility;
  if (out.passList) {
    out.passes.reserve(out.windows.size());
    for (const PassRecord& record : out.windows)
      out.passes.push_back({record, LookPoint(look, record.rise), LookPoint(look, record.culmination),
                            LookPoint(look, record.set)});
    return out;
  }
  std::vector<DesignationMoment> moments = DesignationMoments(look, request, out.windows, workers);
  DesignationRows(look, request, moments, out);
  return out;
}

std::vector<PassPoint> CulminationPoints(const PassLook& look, const SitePasses& passes) {
  std::vector<PassPoint> points;
  points.reserve(passes.windows.size());
  if (passes.passList) {
    for (const PassRow& row : passes.passes) points.push_back(row.culmination);
  } else {
    for (const PassRecord& record : passes.windows) points.push_back(LookPoint(look, record.culmination));
  }
  return points;
}

}  // namespace zen
