#include "ephemeris/VisiblePasses.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "base/UsableCores.h"
#include "ephemeris/EphemerisRequest.h"
#include "ephemeris/PassPrediction.h"
#include "ephemeris/PassSearch.h"
#include "frames/ExtendedTrig.h"
#include "frames/FrameState.h"
#include "frames/Refraction.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

constexpr long double kSecond = 1.0L / 86400;
// Spacing of the grid of the equation of the equinoxes and the Sun: both are smooth enough that linear
// interpolation over it moves no crossing or shadow boundary by a microsecond.
constexpr long double kSkyGridStep = 120 * kSecond;
// Spacing of the samples of the Sun's elevation and of the satellite's illumination: a dark span or a sunlit
// stretch shorter than this could go unseen.
constexpr long double kSunSampleStep = 120 * kSecond;
constexpr long double kShadowSampleStep = 20 * kSecond;
// A high satellite's shadow and brightness change slowly: its samples are spread to 0.002 of its period.
long double ShadowStep(const TElementSet& set) {
  return std::clamp(0.002L / set.MeanMotion, kShadowSampleStep, 600 * kSecond);
}
// Rotation rate of the Earth, rad/s.
constexpr long double kEarthRotation = 7.2921159e-5L;
// Sidereal turns per UT day (the IAU 1982 rate; its change over a century is below 1e-12).
constexpr long double kSiderealRate = 1.002737909350795L;
// The one call of the orbit theory: every position of this search comes from here.
Vec3 PositionAt(const TElementSet& set, const TOrbitTheory& theory, long double t) {
  return SatellitePosition(set, theory, t);
}

// Bisection of a predicate that changes between a (value va) and b, to kVisibleMomentTolerance: the moment of the
// change, the midpoint of the last bracket.
template <class Predicate>
long double BisectChange(const Predicate& p, long double a, bool va, long double b) {
  for (int n = 0; n < 64 && b - a > kVisibleMomentTolerance; ++n) {
    const long double m = (a + b) / 2;
    if (p(m) == va) {
      a = m;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// The spans of [from, to] where a predicate holds, its changes bisected, from samples about step apart.
//   sure  after each sample, how long (days) the value just found is sure to hold: the samples within that time
//         are passed over (their values are known), so the changes are bracketed by the same samples as without
template <class Predicate, class Sure>
std::vector<MomentSpan> SpansWhere(const Predicate& p, long double from, long double to, long double step,
                                   const Sure& sure) {
  std::vector<MomentSpan> spans;
  if (!(to > from)) return spans;
  const long long n = std::max(1LL, static_cast<long long>(std::ceil((to - from) / step)));
  long double tPrev = from;
  bool vPrev = p(from);
  long double held = sure();
  long double begin = from;
  for (long long k = 1; k <= n; ++k) {
    if (held > 0) {
      const long double last = std::floor((tPrev + held - from) / (to - from) * n);
      if (!(last < n)) break;  // the value holds to the end
      k = std::max(k, static_cast<long long>(last));
    }
    const long double t = k == n ? to : from + (to - from) * k / n;
    const bool v = p(t);
    held = sure();
    if (v != vPrev) {
      const long double change = BisectChange(p, tPrev, vPrev, t);
      if (v) {
        begin = change;
      } else {
        spans.push_back({begin, change});
      }
    }
    tPrev = t;
    vPrev = v;
  }
  if (vPrev) spans.push_back({begin, to});
  return spans;
}

template <class Predicate>
std::vector<MomentSpan> SpansWhere(const Predicate& p, long double from, long double to, long double step) {
  return SpansWhere(p, from, to, step, [] { return 0.0L; });
}

// Whether the Sun leaves the sky dark enough at the site at t.
bool SkyDark(EphemerisState& ephemeris, const TSite& site, long double t, bool twilight, bool refract) {
  FrameState frames;
  ObserverFrames(frames, site, t, kJ2000, 'S');
  const SunStateResult sun = SunState(ephemeris, frames, t, refract);
  return twilight ? sun.state != 'D' : sun.state == 'N';
}

std::vector<MomentSpan> DarkSpansOf(EphemerisState& ephemeris, const TSite& site, long double from, long double to,
                                    bool twilight, bool refract) {
  auto dark = [&](long double t) { return SkyDark(ephemeris, site, t, twilight, refract); };
  return SpansWhere(dark, from, to, kSunSampleStep);
}

Vec3 SiteVector(const TSite& site) { return Vec3{site.X, site.Y, site.Z} / 1000; }

// Spacing of the samples near the site: the single-satellite search's 0.01 period (on which its near-miss test is
// sound) on a circular orbit. On an eccentric one the satellite's angular motion about the Earth's centre goes as
// the inverse square of its distance, so the step goes as the square: an even step of 0.01 turn of the true
// anomaly, a perigee pass sampled as finely as a circular orbit's passes and the slow apogee without waste. The
// samples then form an even grid in the true anomaly, on which the near-miss test holds as on an even grid of time.
struct SampleSteps {
  long double mean = 0;      // days: 0.01 period over the square root of 1 - e^2
  long double axis = 0;      // the mean semi-major axis, km
  long double shortest = 0;  // days: at perigee, with a tenth in hand
  long double longest = 0;   // days: at apogee, with a tenth in hand

  explicit SampleSteps(const TElementSet& set) {
    const long double e = std::clamp(set.Eccentricity, 0.0L, 0.99L);
    const long double n = set.MeanMotion * kTwoPi / 86400;  // rad/s
    axis = std::cbrt(kEarthMu / (n * n));
    mean = 0.01L / set.MeanMotion / std::sqrt(1 - e * e);
    shortest = 0.9L * mean * (1 - e) * (1 - e);
    longest = 1.1L * mean * (1 + e) * (1 + e);
  }
  // The step from a sample at distance r (km) from the Earth's centre.
  long double At(long double r) const {
    const long double x = r / axis;
    return std::isfinite(x) ? std::clamp(mean * x * x, shortest, longest) : shortest;
  }
};

// Whether the site keeps farther from every orientation of the orbital plane than reach: the site's geocentric
// latitude exceeds the inclination (of a retrograde orbit, its supplement) by more than the reach and the margin
// of the satellite's departure from the mean plane.
bool PlaneNeverInReach(const TElementSet& set, const Vec3& site, long double angleLimit, long double planeMargin) {
  const long double r = VecNorm(site);
  if (!(r > 0)) return false;
  const long double latitude = std::fabs(std::asin(std::clamp(site.z / r, -1.0L, 1.0L)));
  const long double i = std::clamp(set.Inclination, 0.0L, 180.0L) * kDegToRad;
  return latitude - std::min(i, kPi - i) - planeMargin > angleLimit;
}

// The site in the true frame of date for the sidereal time gast: R3(gast) transposed times the Earth-fixed site.
// (The x87 sine and cosine: the library's pay a full argument reduction for every angle above a half right angle.)
Vec3 SiteOfDate(const Vec3& site, long double gast, long double& sine, long double& cosine) {
  ExtendedSinCos(gast, sine, cosine);
  return {cosine * site.x - sine * site.y, sine * site.x + cosine * site.y, site.z};
}

// Elevation at t (the pass list's, refraction when it applies).
SkyLook LookWithPosition(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double t,
                         const Vec3& unretarded, long double gast, bool azimuth);
long double ElevationOf(const TSite& site, const Vec3& rho, long double gast, bool refract);

long double ElevationAt(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double t) {
  return LookWithPosition(sky, set, theory, t, PositionAt(set, theory, t), sky.ApparentSiderealTime(t), false)
      .place.elevation;
}

struct Sample {
  long double t = 0, e = 0;
  Vec3 position;  // geocentric, true of date, at the sample's retarded moment
};

// The passes of one run of consecutive near samples (spacing at most h), appended to out. A pass none of whose
// samples (from the one before its rise to the one after its set) the filter accepts is passed over unrefined.
void PassesOfRun(const std::vector<Sample>& s, const ElevationFunction& elevation, long double eMin,
                 const PassFilter& filter, std::vector<AbovePass>& out) {
  const std::size_t m = s.size();
  if (m == 0) return;
  auto wanted = [&](std::size_t first, std::size_t last) {
    if (!filter) return true;
    for (std::size_t k = first; k <= last && k < m; ++k)
      if (filter(s[k].t, s[k].position)) return true;
    return false;
  };
  // The crossing between samples k - 1 and k. The samples' light time is the previous one's, which moves their
  // elevation by a few thousandths of a degree at most: an end that close to eMin is looked at afresh, and the
  // fresh ends taken when they bracket.
  auto crossing = [&](std::size_t k) {
    constexpr long double kSure = 0.05L;  // degrees
    long double ea = s[k - 1].e, eb = s[k].e;
    if (std::fabs(ea - eMin) < kSure || std::fabs(eb - eMin) < kSure) {
      const long double fa = elevation(s[k - 1].t), fb = elevation(s[k].t);
      if ((fa > eMin) != (fb > eMin)) {
        ea = fa;
        eb = fb;
      }
    }
    return BracketedCrossing(elevation, s[k - 1].t, ea, s[k].t, eb, eMin);
  };
  // The highest point of a pass: around the highest sample within it, that sample looked at afresh (its light
  // time is the previous sample's, which can misplace it by more than the last steps of the refinement).
  auto culminate = [&](std::size_t first, std::size_t last, long double rise, long double set) {
    std::size_t best = m;
    for (std::size_t k = first; k <= last && k < m; ++k)
      if (s[k].t > rise && s[k].t < set && (best == m || s[k].e > s[best].e)) best = k;
    if (best == m) {
      const long double middle = (rise + set) / 2;
      return HighestPoint(elevation, rise, middle, elevation(middle), set).moment;
    }
    const long double lo = best > 0 ? std::max(rise, s[best - 1].t) : rise;
    const long double hi = best + 1 < m ? std::min(set, s[best + 1].t) : set;
    return HighestPoint(elevation, lo, s[best].t, elevation(s[best].t), hi).moment;
  };
  // The passes by their samples: up at index first (0: above from the first sample on), down at last (m: still
  // above at the last sample).
  std::size_t first = 0;
  bool inPass = s[0].e > eMin;
  auto finish = [&](std::size_t last) {
    const std::size_t lo = first == 0 ? 0 : first - 1, hi = std::min(last, m - 1);
    if (!wanted(lo, hi)) return;
    const long double rise = first == 0 ? s[0].t : crossing(first);
    const long double set = last >= m ? s[m - 1].t : crossing(last);
    long double culmination = culminate(first, std::min(last, m - 1), rise, set);
    // A pass cut by the start or the finish may be highest there: a cut end is a candidate too.
    if (first == 0 || last >= m) {
      long double top = elevation(culmination);
      for (const long double end : {rise, set}) {
        if (end == rise ? first != 0 : last < m) continue;
        const long double e = elevation(end);
        if (e > top) {
          top = e;
          culmination = end;
        }
      }
    }
    out.push_back({rise, culmination, set});
  };
  for (std::size_t k = 1; k < m; ++k) {
    const bool up = s[k].e > eMin;
    if (up == inPass) continue;
    if (up) {
      first = k;
    } else {
      finish(k);
    }
    inPass = up;
  }
  if (inPass) finish(m);

  // Grazing passes: a maximum of the samples below eMin that may clear it between them (MayTopBetween, with half a
  // degree more for the samples' light time). At an end of the run the missing neighbour is taken as low as the
  // other one.
  for (std::size_t k = 0; k < m; ++k) {
    if (m < 2) break;
    const long double e0 = k > 0 ? s[k - 1].e : s[k + 1].e;
    const long double e2 = k + 1 < m ? s[k + 1].e : s[k - 1].e;
    if (!MayTopBetween(e0, s[k].e, e2, eMin, 0.5L)) continue;
    const long double lo = k > 0 ? s[k - 1].t : s[k].t;
    const long double hi = k + 1 < m ? s[k + 1].t : s[k].t;
    if (!wanted(k > 0 ? k - 1 : 0, k + 1)) continue;
    const HighestPointResult top = HighestPoint(elevation, lo, s[k].t, elevation(s[k].t), hi);
    if (!(top.elevation > eMin)) continue;
    const long double r = k > 0 ? BracketedCrossing(elevation, lo, s[k - 1].e, top.moment, top.elevation, eMin) : lo;
    const long double st =
        k + 1 < m ? BracketedCrossing(elevation, top.moment, top.elevation, hi, s[k + 1].e, eMin) : hi;
    out.push_back({r, top.moment, st});
  }
}

// The brightest magnitude along [a, b]: samples, then HighestPoint (of the negated magnitude) around the brightest.
float BrightestMagnitude(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double a,
                         long double b) {
  if (set.Magnitude >= 50) return kNoMagnitude;
  auto magnitude = [&](long double t) -> long double {
    const SkyLook look = LookFromSky(sky, set, theory, t);
    const float phase = sky.HasSun() ? SatellitePhase(look.fromObserver, sky.Sun(t) - look.observer) : 1.0f;
    return SatelliteMagnitude(phase, look.place.length, set.Magnitude);
  };
  // Brightness varies smoothly: a dozen samples and a coarse refinement give it to a few hundredths.
  const long long n = std::clamp(static_cast<long long>(std::ceil((b - a) / kShadowSampleStep)), 2LL, 12LL);
  long double bestT = a, best = magnitude(a);
  long long bestK = 0;
  for (long long k = 1; k <= n; ++k) {
    const long double t = a + (b - a) * k / n;
    const long double m = magnitude(t);
    if (m < best) {
      best = m;
      bestT = t;
      bestK = k;
    }
  }
  const long double lo = a + (b - a) * std::max(0LL, bestK - 1) / n;
  const long double hi = a + (b - a) * std::min(n, bestK + 1) / n;
  const HighestPointResult top = HighestPoint([&](long double t) { return -magnitude(t); }, lo, bestT, -best, hi,
                                              std::max(kSecond, (hi - lo) / 50));
  return static_cast<float>(std::min(best, -top.elevation));
}

}  // namespace

NightSky::NightSky(EphemerisState* ephemeris, const TSite& site, long double start, long double finish,
                   bool twilight, bool refract)
    : site_(site), sitePosition_(SiteVector(site)), start_(start), finish_(std::max(start, finish)),
      refract_(refract) {
  gridStart_ = start_ - kSkyGridStep;
  gridStep_ = kSkyGridStep;
  const long long nodes = static_cast<long long>(std::ceil((finish_ - gridStart_) / gridStep_)) + 2;
  hasSun_ = ephemeris != nullptr && ephemeris->ephemerisAvailable;
  equinoxes_.resize(static_cast<std::size_t>(nodes));
  meanTimes_.resize(static_cast<std::size_t>(nodes));
  if (hasSun_) sun_.resize(static_cast<std::size_t>(nodes));
  for (long long k = 0; k < nodes; ++k) {
    const long double t = gridStart_ + k * gridStep_;
    FrameState frames;
    const CelestialMatrices c = CelestialFrames(frames, t, kJ2000);
    equinoxes_[k] = frames.nutation.dpsi * std::cos(frames.nutation.eps0);
    meanTimes_[k] = GreenwichSiderealTime(t);
    if (hasSun_) {
      sun_[k] = MatMulVec(c.celestialToTrue, BodyGeocentric(*ephemeris, kBodySun, t));
      if (!ephemeris->ephemerisRecordOk) hasSun_ = false;
    }
  }
  if (!hasSun_) sun_.clear();
  if (hasSun_) {
    dark_ = DarkSpansOf(*ephemeris, site_, start_, finish_, twilight, refract_);
  } else {
    dark_ = {{start_, finish_}};
  }
}

long double NightSky::ApparentSiderealTime(long double t) const {
  const long double x = std::clamp((t - gridStart_) / gridStep_, 0.0L, static_cast<long double>(equinoxes_.size() - 2));
  const std::size_t k = static_cast<std::size_t>(x);
  const long double f = x - k;
  // The mean time runs linearly within a day at the sidereal rate: from the node's own value on.
  long double gast = meanTimes_[k] + (t - (gridStart_ + k * gridStep_)) * kSiderealRate * kTwoPi + equinoxes_[k] +
                     f * (equinoxes_[k + 1] - equinoxes_[k]);
  gast -= kTwoPi * ExtendedFloor(gast / kTwoPi);
  if (gast < 0) gast += kTwoPi;
  if (gast >= kTwoPi) gast -= kTwoPi;
  return gast;
}

Vec3 NightSky::Sun(long double t) const {
  if (sun_.size() < 2) return {};
  const long double x = std::clamp((t - gridStart_) / gridStep_, 0.0L, static_cast<long double>(sun_.size() - 2));
  const std::size_t k = static_cast<std::size_t>(x);
  const long double f = x - k;
  return sun_[k] + f * (sun_[k + 1] - sun_[k]);
}

/*
 * LookFromSky: topocentric place of a satellite with one light-time correction, as LookAt gives it, the sidereal
 * time taken from the shared grid (GMST IAU 1982 plus the interpolated equation of the equinoxes).
 */
namespace {

// Refraction of the program's atmosphere (Refraction with its default parameters) from a table at every hundredth
// of a degree of elevation, linearly interpolated: the full model is the costliest step of a look, and the table
// is within 1e-6 degree of it near the horizon (its curvature is largest there) and far closer above. Below the
// horizon Refraction's own continuation is a cubic, as cheap as the table, and is taken as it is.
long double TableRefraction(long double elevation) {
  constexpr int kPerDegree = 100;
  static const std::vector<long double> table = [] {
    std::vector<long double> t(90 * kPerDegree + 2);
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = Refraction(static_cast<long double>(k) / kPerDegree);
    return t;
  }();
  if (!(elevation >= 0)) return Refraction(elevation);
  const long double x = std::min(elevation * kPerDegree, static_cast<long double>(table.size() - 2));
  const std::size_t k = static_cast<std::size_t>(x);
  return table[k] + (x - k) * (table[k + 1] - table[k]);
}

// The observer -> satellite vector (true of date) in the site's horizon frame at the sidereal time gast.
Vec3 HorizonOf(const TSite& site, const Vec3& rho, long double gast) {
  // The latitude's sine and cosine of the site asked for last, per thread (a night's searches keep one site).
  thread_local struct {
    bool filled = false;
    long double latitude = 0, sine = 0, cosine = 1;
  } last;
  if (!last.filled || last.latitude != site.Latitude) {
    ExtendedSinCos(site.Latitude * kDegToRad, last.sine, last.cosine);
    last.latitude = site.Latitude;
    last.filled = true;
  }
  const long double sp = last.sine, cp = last.cosine;
  long double st, ct;
  ExtendedSinCos(gast + site.Longitude * kDegToRad, st, ct);
  return {-sp * ct * rho.x - sp * st * rho.y + cp * rho.z, st * rho.x - ct * rho.y,
          cp * ct * rho.x + cp * st * rho.y + sp * rho.z};
}

// Azimuth, elevation and range of an observer -> satellite vector (true of date) at the sidereal time gast, as
// HorizonToAzEl of the site's horizon frame gives them (the pass list's rule for a vector without direction).
AzElPoint PlaceOf(const TSite& site, const Vec3& rho, long double gast, bool refract) {
  const Vec3 h = HorizonOf(site, rho, gast);
  const long double horizontal = std::sqrt(h.x * h.x + h.y * h.y);
  if (VecNorm(h) < 0.01L || horizontal < 0.01L) return {0, kNoElevation, 0};
  AzElPoint place = HorizonToAzEl(h, false);
  if (refract && place.length > 0) place.elevation += TableRefraction(place.elevation);
  return place;
}

// The elevation of PlaceOf alone, by the same arithmetic (HorizonToAzEl's) without the azimuth's arctangent: what
// the searches compare.
long double ElevationOf(const TSite& site, const Vec3& rho, long double gast, bool refract) {
  const Vec3 h = HorizonOf(site, rho, gast);
  const long double horizontal = std::sqrt(h.x * h.x + h.y * h.y);
  if (VecNorm(h) < 0.01L || horizontal < 0.01L) return kNoElevation;
  const long double r = std::sqrt(horizontal * horizontal + h.z * h.z);
  if (!(r > 0) || !std::isfinite(r)) return kNoElevation;
  const long double zenithDistance = 90 - QuadrantAngle(horizontal / r, h.z / r) * kRadToDeg;
  long double elevation = 90 - zenithDistance;
  if (refract) elevation += TableRefraction(elevation);
  return elevation;
}

// The look of LookFromSky from the satellite's position at t itself (before the light-time correction). azimuth
// false: the place holds the elevation alone.
SkyLook LookWithPosition(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double t,
                         const Vec3& unretarded, long double gast, bool azimuth) {
  const TSite& site = sky.Site();
  SkyLook r;
  long double sg, cg;
  r.observer = SiteOfDate(sky.SitePosition(), gast, sg, cg);
  Vec3 rho = unretarded - r.observer;
  const Vec3 g = PositionAt(set, theory, t - VecNorm(rho) / kSpeedOfLight / 86400);
  rho = g - r.observer;
  r.position = g;
  r.fromObserver = rho;
  if (azimuth) {
    r.place = PlaceOf(site, rho, gast, sky.Refract());
  } else {
    r.place.elevation = ElevationOf(site, rho, gast, sky.Refract());
  }
  return r;
}

}  // namespace

SkyLook LookFromSky(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory, long double t) {
  return LookWithPosition(sky, set, theory, t, PositionAt(set, theory, t), sky.ApparentSiderealTime(t), true);
}

/*
 * AbovePasses: strides far from the site bounded by the fastest angular motion, samples near it, bracketed
 * crossings (BracketedCrossing), culminations (HighestPoint) and the grazing-pass guard (MayTopBetween).
 */
std::vector<AbovePass> AbovePasses(const NightSky& sky, const TElementSet& set, const TOrbitTheory& theory,
                                   long double eMin, const PassFilter& filter) {
  std::vector<AbovePass> out;
  const long double start = sky.Start(), finish = sky.Finish();
  if (!(finish > start) || !(set.MeanMotion > 0)) return out;
  const Vec3 site = sky.SitePosition();
  const OrbitReach reach =
      ReachOfOrbit(set, VecNorm(site), eMin, 0, std::max(std::fabs(start - set.Epoch), std::fabs(finish - set.Epoch)));
  if (reach.never) return out;
  const SampleSteps steps(set);
  const ElevationFunction elevation = [&](long double t) { return ElevationAt(sky, set, theory, t); };
  // The mean orbital plane, turning with the node: the satellite keeps within a degree of it (the periodic terms
  // of the theory stay below a fifth of one on the orbits of the catalogue), and the site's angle from the plane
  // changes no faster than the Earth turns against the node.
  const long double sinI = std::sin(set.Inclination * kDegToRad), cosI = std::cos(set.Inclination * kDegToRad);
  const long double planeRate = (std::fabs(kEarthRotation - theory.K29) * 1.1L + 1e-7L) * 86400;  // rad/day
  const long double planeMargin = 1 * kDegToRad;
  if (reach.bounded && PlaneNeverInReach(set, site, reach.angleLimit, planeMargin)) return out;
  std::vector<Sample> run;
  // The light time of the previous sample: the samples place the satellite at the moment its light left it by
  // that time (a millisecond of motion at most between samples), one position each; crossings and maxima are
  // refined with the full correction.
  long double lightDays = 0;
  long double t = start;
  for (;;) {
    const Vec3 p = PositionAt(set, theory, t - lightDays);
    const long double gast = sky.ApparentSiderealTime(t);
    long double sg, cg;
    const Vec3 s = SiteOfDate(site, gast, sg, cg);
    const long double pn = VecNorm(p), sn = VecNorm(s);
    const long double angle = pn > 0 ? std::acos(std::clamp(VecDot(p, s) / (pn * sn), -1.0L, 1.0L)) : 0;
    // The strides within which the satellite cannot come within reach, with a twentieth in hand: by its fastest
    // motion about the Earth's centre, and by the site's angle from the orbital plane.
    long double stride = 0.95L * ReachClearDays(reach, angle);
    const long double node = set.Node * kDegToRad + theory.K29 * 86400 * (t - set.Epoch);
    long double sinNode, cosNode;
    ExtendedSinCos(node - kTwoPi * ExtendedFloor(node / kTwoPi), sinNode, cosNode);
    const Vec3 normal{sinI * sinNode, -sinI * cosNode, cosI};
    const long double fromPlane = std::fabs(std::asin(std::clamp(VecDot(normal, s) / sn, -1.0L, 1.0L)));
    if (reach.bounded) stride = std::max(stride, 0.95L * (fromPlane - planeMargin - reach.angleLimit) / planeRate);
    const long double h = steps.At(pn);
    const bool far = pn > 0 && std::isfinite(stride) && stride >= h;
    if (far) lightDays = 0;
    if (!far || !run.empty()) {
      const Vec3 rho = p - s;
      run.push_back({t, ElevationOf(sky.Site(), rho, gast, sky.Refract()), p});
      lightDays = VecNorm(rho) / kSpeedOfLight / 86400;
    }
    if (far) {
      if (!run.empty()) {
        PassesOfRun(run, elevation, eMin, filter, out);
        run.clear();
      }
      if (t >= finish) break;
      t = std::min(finish, t + stride);
    } else {
      if (t >= finish) break;
      t = std::min(finish, t + h);
    }
  }
  PassesOfRun(run, elevation, eMin, filter, out);
  std::sort(out.begin(), out.end(), [](const AbovePass& a, const AbovePass& b) { return a.rise < b.rise; });
  return out;
}

std::vector<VisiblePass> SatelliteVisiblePasses(const NightSky& sky, const TElementSet& set,
                                                const TOrbitTheory& theory, long double eMin) {
  std::vector<VisiblePass> out;
  const long double h = SampleSteps(set).longest;
  // Only passes with a sample near dark sky (the longest sample spacing either side) and out of the shadow are refined: the
  // shadow is then sampled as finely as below.
  const PassFilter filter = [&](long double t, const Vec3& position) {
    bool dark = false;
    for (const MomentSpan& d : sky.DarkSpans()) dark |= t >= d.begin - h && t <= d.end + h;
    return dark && (!sky.HasSun() || SatelliteShadowWithSun(position, sky.Sun(t)) != kShadow);
  };
  const std::vector<AbovePass> passes = AbovePasses(sky, set, theory, eMin, filter);
  if (passes.empty()) return out;
  // The shadow at t of the retarded position, its light time foreseen from the last two moments looked at (the
  // moments of a shadow search follow one another closely), so that one position serves each: a second is taken
  // only where the foreseen light time is off by more than a tenth of a millisecond, which moves a boundary by no
  // more than that.
  struct LightTime {
    bool known = false;
    long double t = 0, days = 0, rate = 0;  // rate: days of light time per day
  } light;
  const Vec3 site = sky.SitePosition();
  // How long a lit satellite stays sure to be lit: the umbra lies within the half-space behind the Earth's centre
  // (seen from the Sun) and within the cylinder of the Earth's radius about the axis to the Sun (both widened by
  // the parallax of the satellite's offset from the centre and 50 km), and the satellite closes on them no faster
  // than its perigee speed (with a tenth in hand) plus the turning of the axis with the Sun.
  const long double e = std::clamp(set.Eccentricity, 0.0L, 0.99L);
  const long double axis = std::cbrt(kEarthMu / std::pow(set.MeanMotion * kTwoPi / 86400, 2.0L));
  const long double fastest = 1.1L * std::sqrt(kEarthMu * (1 + e) / (axis * (1 - e))) * 86400;  // km/day
  const long double axisTurn = 1.1L * kTwoPi / 365 * axis * (1 + e) * 1.1L;                     // km/day
  long double litFor = 0;
  auto sureLit = [&](const Vec3& g, const Vec3& sun) {
    const long double sunDistance = VecNorm(sun), r = VecNorm(g);
    if (!(sunDistance > 0) || !(e < 0.9L)) return 0.0L;
    const Vec3 toSun = sun / sunDistance;
    const long double along = VecDot(g, toSun);
    const long double perp = VecNorm(g - along * toSun);
    const long double widen = 2 * r * r / sunDistance + 50;
    const long double distance = std::max(along - widen, perp - kShadowEarthRadius - widen);
    return distance > 0 ? 0.95L * distance / (fastest + axisTurn) : 0.0L;
  };
  auto lit = [&](long double t) {
    litFor = 0;
    if (!sky.HasSun()) return true;
    long double sg, cg;
    const Vec3 observer = SiteOfDate(site, sky.ApparentSiderealTime(t), sg, cg);
    const long double foreseen = light.known ? light.days + light.rate * (t - light.t) : 0;
    Vec3 g = PositionAt(set, theory, t - foreseen);
    long double days = VecNorm(g - observer) / kSpeedOfLight / 86400;
    if (std::fabs(days - foreseen) > 1e-4L * kSecond) {
      g = PositionAt(set, theory, t - days);
      days = VecNorm(g - observer) / kSpeedOfLight / 86400;
    }
    if (light.known && t != light.t) light.rate = (days - light.days) / (t - light.t);
    light.known = true;
    light.t = t;
    light.days = days;
    const Vec3 sun = sky.Sun(t);
    if (SatelliteShadowWithSun(g, sun) == kShadow) return false;
    litFor = sureLit(g, sun);
    return true;
  };
  const bool high = IsHighOrbit(1 / set.MeanMotion, set.Eccentricity);
  std::string name = set.Name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (const AbovePass& pass : passes) {
    for (const MomentSpan& dark : sky.DarkSpans()) {
      const long double lo = std::max(pass.rise, dark.begin), hi = std::min(pass.set, dark.end);
      if (!(hi > lo)) continue;
      for (const MomentSpan& part : SpansWhere(lit, lo, hi, ShadowStep(set), [&] { return litFor; })) {
        if (!(part.end > part.begin)) continue;
        VisiblePass v;
        v.catalogue = set.CatalogueNumber;
        v.name = name;
        v.high = high;
        v.start = part.begin;
        v.end = part.end;
        // A sunlit stretch ends before the pass leaves the dark sky only where the satellite enters the shadow.
        v.endsInShadow = part.end < hi;
        if (pass.culmination >= part.begin && pass.culmination <= part.end) {
          v.culmination = pass.culmination;
        } else {
          // The elevation rises to the culmination and falls after it: the end nearer to it is the highest.
          v.culmination = pass.culmination < part.begin ? part.begin : part.end;
        }
        v.startPlace = LookFromSky(sky, set, theory, v.start).place;
        v.culminationPlace = LookFromSky(sky, set, theory, v.culmination).place;
        v.endPlace = LookFromSky(sky, set, theory, v.end).place;
        v.magnitude = BrightestMagnitude(sky, set, theory, v.start, v.end);
        v.magnitudeEstimated = set.MagnitudeEstimated;
        out.push_back(std::move(v));
      }
    }
  }
  return out;
}

namespace {

unsigned char LowerLatin(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool GlobMatch(const char* p, const char* s) {
  // Iterative matching with one back-track point for the last '*'.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*s) {
    if (*p == '*') {
      star = p++;
      resume = s;
    } else if (*p == '?' || (*p && LowerLatin(static_cast<unsigned char>(*p)) == LowerLatin(static_cast<unsigned char>(*s)))) {
      ++p;
      ++s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

}  // namespace

bool PatternMatches(const std::string& pattern, const std::string& name, std::int32_t catalogue) {
  if (pattern.empty()) return true;
  std::string trimmed = name;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  return GlobMatch(pattern.c_str(), trimmed.c_str()) || GlobMatch(pattern.c_str(), std::to_string(catalogue).c_str());
}

/*
 * VisiblePasses: one NightSky for the interval, then each satellite alone on the pool; the lists are joined in set
 * order and sorted stably by start.
 */
VisiblePassResult VisiblePasses(ElementListState& elements, EphemerisState* ephemeris,
                                const VisiblePassRequest& request) {
  VisiblePassResult result;
  if (!(request.finish >= request.start) || !std::isfinite(request.start) || !std::isfinite(request.finish)) {
    result.message = StrangeIntervalMessage();
    return result;
  }
  // The Sun of every moment must come from the file: a day's margin keeps the light time inside it.
  if (ephemeris != nullptr && ephemeris->ephemerisAvailable &&
      (request.start < ephemeris->startDate + 1 || request.finish > ephemeris->endDate - 1)) {
    result.message = std::string("  интервал вне файла эфемерид"_cp);
    return result;
  }
  const NightSky sky(ephemeris, request.site, request.start, request.finish, request.twilight, request.refract);
  if (ephemeris != nullptr && ephemeris->ephemerisAvailable && !sky.HasSun()) {
    result.message = std::string("  интервал вне файла эфемерид"_cp);
    return result;
  }
  if (sky.DarkSpans().empty()) {
    result.message = std::string("  нет тёмного неба"_cp);
    return result;
  }
  std::vector<int> numbers;
  for (int i = 1; i <= elements.ElementCount; ++i) {
    const TElementSet& set = ElementAt(elements, i);
    if (!PatternMatches(request.pattern, set.Name, set.CatalogueNumber)) continue;
    if (request.orbitClass != OrbitClassFilter::kAny && set.MeanMotion > 0) {
      const bool high = IsHighOrbit(1 / set.MeanMotion, set.Eccentricity);
      if (high != (request.orbitClass == OrbitClassFilter::kHigh)) continue;
    }
    numbers.push_back(i);
  }
  std::vector<std::vector<VisiblePass>> perSet(numbers.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> unpropagated{0};
  auto work = [&]() {
    for (;;) {
      // Small chunks: the satellites differ much in cost (far ones are strided over).
      const std::size_t from = next.fetch_add(16);
      if (from >= numbers.size()) return;
      const std::size_t to = std::min(numbers.size(), from + 16);
      for (std::size_t k = from; k < to; ++k) {
        const int i = numbers[k];
        const TElementSet& set = ElementAt(elements, i);
        const TOrbitTheory& theory = ElementTheory(elements, i);
        if (SatelliteFault(set, theory, request.start) != PropagationFault::None ||
            SatelliteFault(set, theory, request.finish) != PropagationFault::None) {
          ++unpropagated;
          continue;
        }
        std::vector<VisiblePass> passes = SatelliteVisiblePasses(sky, set, theory, request.minElevation);
        for (VisiblePass& v : passes) v.number = i;
        if (request.magnitudeLimited)
          std::erase_if(passes, [&](const VisiblePass& v) { return !(v.magnitude <= request.magnitudeLimit) ||
                                                                   v.magnitude >= kNoMagnitude; });
        perSet[k] = std::move(passes);
      }
    }
  };
  const unsigned threads =
      std::max(1u, std::min<unsigned>(request.threads > 0 ? request.threads : UsableCores(),
                                      static_cast<unsigned>(std::max<std::size_t>(1, numbers.size() / 16))));
  {
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < threads; ++k) pool.emplace_back(work);
    work();
    for (std::thread& w : pool) w.join();
  }
  for (std::vector<VisiblePass>& passes : perSet)
    for (VisiblePass& v : passes) result.passes.push_back(std::move(v));
  std::stable_sort(result.passes.begin(), result.passes.end(),
                   [](const VisiblePass& a, const VisiblePass& b) { return a.start < b.start; });
  result.unpropagated = unpropagated;
  return result;
}

void NightDateOf(long double moment, long double longitude, int& day, int& month, int& year) {
  const CalendarDate date = JDToCalendar(moment + longitude / 360 - 0.25L);
  day = date.day;
  month = date.month;
  year = date.year;
}

MomentSpan NightOf(EphemerisState& ephemeris, const TSite& site, int day, int month, int year, bool twilight,
                   bool refract) {
  const long double noon = CalendarToJD(day, month, year) + 0.5L - site.Longitude / 360;
  if (!ephemeris.ephemerisAvailable || noon < ephemeris.startDate + 1 || noon + 1 > ephemeris.endDate - 1)
    return {noon, noon};
  const std::vector<MomentSpan> spans = DarkSpansOf(ephemeris, site, noon, noon + 1, twilight, refract);
  if (spans.empty()) return {noon, noon};
  return spans.front();
}

VisiblePassRequest TonightRequest(EphemerisState& ephemeris, const TSite& site, long double moment, bool refract) {
  VisiblePassRequest request;
  request.site = site;
  request.refract = refract;
  int day = 0, month = 0, year = 0;
  NightDateOf(moment, site.Longitude, day, month, year);
  const MomentSpan night = NightOf(ephemeris, site, day, month, year, false, refract);
  request.start = night.begin;
  request.finish = night.end;
  return request;
}

}  // namespace zen
