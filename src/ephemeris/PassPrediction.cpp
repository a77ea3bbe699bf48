#include "ephemeris/PassPrediction.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "base/UsableCores.h"
#include "orbits/SatellitePosition.h"
#include "text/Cp1251.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/EarthShadow.h"
#include "time/Calendar.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

namespace zen {

PassLook MakePassLook(EphemerisState* ephemeris, FrameState& frames, const EphemerisRequest& request,
                      bool refractionOn, char viewState) {
  PassLook look;
  look.ephemeris = ephemeris;
  look.frames = &frames;
  look.site = request.site;
  look.satellite = request.satellite;
  look.theory = InitOrbitTheory(request.satellite);
  look.refract = RefractionApplies(refractionOn, viewState);
  return look;
}

/*
 * LookAt: topocentric place of a satellite with one light-time correction.
 *
 * Frames: ObserverFrames of the site at t (IAU 1976 precession, IAU 1980 nutation, GAST); the satellite's
 * position by the orbit theory, true of date; the horizon frame north, west, zenith; refraction after Owens.
 */
LookResult LookAt(const PassLook& look, long double t) {
  FrameState& frames = *look.frames;
  ObserverFrames(frames, look.site, t, kJ2000, 'S');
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
  return SatelliteShadow(*look.ephemeris, result.position, t, look.frames->celestialToTrueMatrix);
}

char LookSkyState(const PassLook& look, long double t) {
  if (look.ephemeris == nullptr || !look.ephemeris->ephemerisAvailable) return 'N';
  return SunState(*look.ephemeris, *look.frames, t, look.refract).state;
}

std::string SkyStateText(char state) {
  if (state == 'D') return std::string("  день"_cp);
  if (state == 'T') return std::string("  сумерки"_cp);
  return std::string("  ночь"_cp);
}

std::string IlluminationText(std::uint8_t illumination) {
  if (illumination == kPenumbra) return std::string("  полутень"_cp);
  if (illumination == kShadow) return std::string("  тень"_cp);
  return "  ";
}

bool IsHighOrbit(long double period, long double eccentricity) {
  return period > 0.7L || (period > 0.3L && period <= 0.7L && eccentricity > 0.2L);
}

/*
 * SecantCrossing: regula falsi without bracketing, the stop test on the two latest elevations.
 */
long double SecantCrossing(const ElevationFunction& elevation, long double t0, long double e0, long double t1,
                           long double e1, long double eMin, int iterationCap) {
  long double result = t1;
  for (int n = 0; n < iterationCap && std::fabs(e1 - e0) > kCrossingTolerance; ++n) {
    const long double tNew = t0 + (eMin - e0) / (e1 - e0) * (t1 - t0);
    if (!std::isfinite(tNew)) break;
    t0 = t1;
    e0 = e1;
    t1 = tNew;
    e1 = elevation(tNew);
    result = tNew;
  }
  return result;
}

/*
 * CulminationMoment: a climbing search on three points followed by a parabola fit (ParabolaVertex), three times
 * with the window narrowed by ten.
 */
long double CulminationMoment(const ElevationFunction& elevation, long double rise, long double set) {
  long double c = (rise + set) / 2;
  long double w = 0.2L * (set - rise);
  int m = 0;
  int i = 1;
  // Each level ends after at most three moves, so the loop is bounded by nine rounds.
  while (i != 4) {
    const long double lo = std::max(c - w, rise);
    const long double hi = std::min(c + w, set);
    const long double eLo = elevation(lo), eC = elevation(c), eHi = elevation(hi);
    bool thirdMove = false;
    const long double cBefore = c;
    if (eC >= eLo && eC >= eHi) {
      m = 0;
    } else {
      auto advance = [&m, &thirdMove]() {
        if (m == 2) {
          m = 0;
          thirdMove = true;
        } else {
          ++m;
        }
      };
      if (eC < eLo) {
        c = lo;
        advance();
      }
      if (eC < eHi) {
        c = hi;
        advance();
      }
    }
    if (m != 0) continue;
    if (thirdMove) {
      // The highest point measured stands in for the vertex.
      c = cBefore;
      long double best = eC;
      if (eLo > best) {
        best = eLo;
        c = lo;
      }
      if (eHi > best) c = hi;
    } else {
      c = ParabolaVertex(lo, c, hi, eLo, eC, eHi);
    }
    ++i;
    w *= 0.1L;
  }
  return c;
}

namespace {

// The elevations of the search's step grid: looked at one by one, or taken from runs computed ahead at once.
class GridSampler {
 public:
  GridSampler(const ElevationFunction& elevation, const ElevationSamples& samples, long double h)
      : elevation_(elevation), samples_(samples), h_(h) {}

  // The first sample of a run: the search restarts at t (the start, or after a jump of half a period).
  long double Restart(long double t) {
    moments_.clear();
    values_.clear();
    next_ = 0;
    last_ = t;
    return elevation_(t);
  }

  // The moment h after the previous one, and its elevation. The moments are summed one step at a time exactly as
  // the search does, so the grid is the same whether it is computed ahead or not.
  long double Next(long double& t) {
    if (!samples_) {
      last_ += h_;
      t = last_;
      return elevation_(t);
    }
    if (next_ >= moments_.size()) {
      // Runs double from a restart on, so that at most half of what is looked at ahead goes unused.
      run_ = moments_.empty() ? kFirstRun : std::min(run_ * 2, kLongestRun);
      moments_.resize(run_);
      for (std::size_t k = 0; k < run_; ++k) moments_[k] = (last_ += h_);
      samples_(moments_, values_);
      next_ = 0;
    }
    t = moments_[next_];
    return values_[next_++];
  }

 private:
  static constexpr std::size_t kFirstRun = 256;     // about two and a half periods
  static constexpr std::size_t kLongestRun = 4096;  // about 40 periods
  std::size_t run_ = kFirstRun;
  const ElevationFunction& elevation_;
  const ElevationSamples& samples_;
  long double h_;
  long double last_ = 0;
  std::vector<long double> moments_, values_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<PassRecord> FindPassWindows(const ElevationFunction& elevation, long double start, long double finish,
                                        long double period, long double eMin, const ElevationSamples& samples) {
  std::vector<PassRecord> records;
  if (!(period > 0) || !std::isfinite(period) || !std::isfinite(start) || !std::isfinite(finish)) return records;
  const long double h = 0.01L * period;
  const long double giveUp = finish + kPassOverrunPeriods * period;
  GridSampler grid(elevation, samples, h);
  long double t = start;
  long double e = grid.Restart(t);
  if (e > 0) {
    t = start - 0.4L * period;
    e = grid.Restart(t);
  }
  bool searchingRise = true;
  long double rise = 0;
  for (;;) {
    const long double tPrev = t, ePrev = e;
    e = grid.Next(t);
    if (searchingRise && ePrev < eMin && eMin < e) {
      rise = SecantCrossing(elevation, tPrev, ePrev, t, e, eMin);
      searchingRise = false;
    } else if (!searchingRise && ePrev > eMin && eMin > e) {
      const long double set = SecantCrossing(elevation, tPrev, ePrev, t, e, eMin);
      records.push_back({rise, CulminationMoment(elevation, rise, set), set});
      searchingRise = true;
      t += 0.5L * period;
      e = grid.Restart(t);
    }
    if (searchingRise && t > finish) break;
    if (!searchingRise && t > giveUp) break;  // never set: the unfinished pass is dropped
  }
  return records;
}

namespace {

// Threads kept for the life of one search (starting threads costs more than a run of looks): each run of moments
// is cut into one slice per thread, the caller's thread taking the first, each thread with a frame state of its
// own.
class LookPool {
 public:
  LookPool(const PassLook& look, unsigned threads) : look_(look), slices_(threads) {
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Work(i); });
  }
  ~LookPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& w : workers_) w.join();
  }
  LookPool(const LookPool&) = delete;
  LookPool& operator=(const LookPool&) = delete;

  void Run(const std::vector<long double>& moments, std::vector<long double>& out) {
    out.resize(moments.size());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      moments_ = &moments;
      out_ = &out;
      pending_ = workers_.size();
      ++generation_;
    }
    start_.notify_all();
    Slice(0, look_, moments, out);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  void Slice(unsigned index, const PassLook& look, const std::vector<long double>& moments,
             std::vector<long double>& out) const {
    const std::size_t n = moments.size();
    const std::size_t per = (n + slices_ - 1) / slices_;
    const std::size_t begin = std::min(n, index * per), end = std::min(n, begin + per);
    FrameState frames;
    PassLook own = look;
    own.frames = &frames;
    for (std::size_t k = begin; k < end; ++k) out[k] = LookAt(own, moments[k]).place.elevation;
  }

  void Work(unsigned index) {
    unsigned long long seen = 0;
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [this, seen] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      const std::vector<long double>& moments = *moments_;
      std::vector<long double>& out = *out_;
      lock.unlock();
      Slice(index, look_, moments, out);
      lock.lock();
      if (--pending_ == 0) done_.notify_one();
    }
  }

  PassLook look_;
  unsigned slices_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::vector<long double>* moments_ = nullptr;
  std::vector<long double>* out_ = nullptr;
  std::size_t pending_ = 0;
  unsigned long long generation_ = 0;
  bool stop_ = false;
};

}  // namespace

ElevationSamples LookSamples(const PassLook& look, unsigned threads) {
  const unsigned hardware = UsableCores();
  const unsigned count = std::min(64u, threads > 0 ? threads : hardware);
  auto pool = std::make_shared<LookPool>(look, count);
  return [pool](const std::vector<long double>& moments, std::vector<long double>& out) { pool->Run(moments, out); };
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

std::string PassLine(const LookResult& look, long double t, char sky, std::uint8_t illumination,
                     const std::string& label) {
  return CutShortText(DateTimeText(t) + "    " + RealToZeroStr(look.place.azimuth, 7, 3) + "    " +
                      RealToZeroStr(look.place.elevation, 6, 3) + SkyStateText(sky) + label +
                      IlluminationText(illumination));
}

std::string SphericalLine(const LookResult& look, long double t, char sky, std::uint8_t illumination) {
  return CutShortText(DateTimeText(t) + "     " + RealToZeroStr(look.place.azimuth, 8, 4) + "    " +
                      RealToZeroStr(look.place.elevation, 7, 4) + "   " + RealToText(look.place.length, 10, 3) +
                      SkyStateText(sky) + IlluminationText(illumination));
}

std::string RectangularLine(const LookResult& look, long double t, char sky, std::uint8_t illumination) {
  return CutShortText(DateTimeText(t) + "  " + RealToText(look.horizon.x, 11, 3) + "  " +
                      RealToText(look.horizon.y, 11, 3) + "  " + RealToText(look.horizon.z, 11, 3) +
                      SkyStateText(sky) + IlluminationText(illumination));
}

namespace {

TextLines TimeHeading() {
  return {std::string(" год      I4"_cp), std::string(" месяц    I3"_cp), std::string(" день     I3"_cp),
          std::string(" часы     I4"_cp), std::string(" минуты   I3"_cp), std::string(" секунды  F7.3"_cp)};
}

TextLines Join(TextLines a, const TextLines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TextLines PassListHeading() {
  return Join(Join({std::string(" топоцентрические сферические координаты"_cp), "  "}, TimeHeading()),
              {std::string(" азимут (градусы)  F11.3"_cp), std::string(" высота (градусы)  F10.3"_cp)});
}

TextLines SphericalHeading() {
  return Join(Join({std::string(" топоцентрические сферические координаты"_cp), "  "}, TimeHeading()),
              {std::string(" азимут (градусы)  F13.4"_cp), std::string(" высота (градусы)  F11.4"_cp),
               std::string(" расстояние (км)   F13.3"_cp), "  "});
}

TextLines RectangularHeading() {
  return Join(Join({"  ", std::string(" топоцентрические прямоугольные координаты"_cp), "  "}, TimeHeading()),
              {std::string(" x (км)   F13.3"_cp), std::string(" y (км)   F13.3"_cp),
               std::string(" z (км)   F13.3"_cp), "  "});
}

namespace {

void PrintPassList(const PassLook& look, EphemerisResults& results) {
  const TextLines heading = PassListHeading();
  results.lines.insert(results.lines.end(), heading.begin(), heading.end());
  const std::string labels[3] = {std::string(" восход"_cp), std::string(" кульминация"_cp),
                                 std::string(" заход"_cp)};
  int n = 0;
  for (const PassRecord& record : results.passes) {
    ++n;
    results.lineCount = n;
    results.lines.emplace_back("  ");
    results.lines.push_back(std::string(" прохождение  "_cp) + std::to_string(n) +
                            std::string("   продолжительность  "_cp) +
                            RealToZeroStr((record.set - record.rise) * 1440, 8, 3) + std::string(" минуты"_cp));
    const long double moments[3] = {record.rise, record.culmination, record.set};
    for (int k = 0; k < 3; ++k) {
      const LookResult r = LookAt(look, moments[k]);
      const std::uint8_t illumination = LookIllumination(look, r, moments[k]);
      const char sky = LookSkyState(look, moments[k]);
      results.lines.push_back(PassLine(r, moments[k], sky, illumination, labels[k]));
    }
  }
}

void PrintDesignations(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                       bool rectangular) {
  const TextLines heading = rectangular ? RectangularHeading() : SphericalHeading();
  results.lines.insert(results.lines.end(), heading.begin(), heading.end());
  for (const PassRecord& record : results.passes) {
    for (long double t = MoveToStepGrid(record.rise, request.step); t <= record.set; t += request.step) {
      const LookResult r = LookAt(look, t);
      if (!rectangular && !(r.place.elevation > request.limit)) continue;
      const char sky = LookSkyState(look, t);
      if (!request.includeDay && sky == 'D') continue;
      const std::uint8_t illumination = LookIllumination(look, r, t);
      results.lines.push_back(rectangular ? RectangularLine(r, t, sky, illumination)
                                          : SphericalLine(r, t, sky, illumination));
      ++results.lineCount;
    }
  }
}

}  // namespace

/*
 * ComputeSitePasses: phase 1 (pass windows or slices) and phase 2 (pass list, or the spherical designation table
 * followed for a low satellite by the rectangular one).
 */
void ComputeSitePasses(const PassLook& look, const EphemerisRequest& request, EphemerisResults& results,
                       unsigned threads) {
  results.passes.clear();
  results.lineCount = 0;
  if (!CheckEphemerisStep(request).empty()) {
    results.message = CheckEphemerisStep(request);
    return;
  }
  long double finish = request.finish;
  const EphemerisState* ephemeris = look.ephemeris;
  if (ephemeris != nullptr && ephemeris->ephemerisAvailable) {
    // The file's span is in TDB; a day's margin keeps every Sun of the last pass inside it.
    const long double lastMoment = ephemeris->endDate - 1;
    if (finish > lastMoment) {
      finish = std::max(lastMoment, request.start);
      results.message = CutShortText(std::string("интервал сокращён до конца файла эфемерид: "_cp) +
                                     DateTimeText(finish));
    }
  }
  const long double period = request.period;
  results.orbitClass = IsHighOrbit(period, request.satellite.Eccentricity);
  if (results.orbitClass) {
    results.passes = SliceWindows(request.start, finish);
  } else {
    const ElevationFunction elevation = [&look](long double t) { return LookAt(look, t).place.elevation; };
    const ElevationSamples samples = threads == 1 ? ElevationSamples{} : LookSamples(look, threads);
    results.passes = FindPassWindows(elevation, request.start, finish, period, request.limit, samples);
  }

  results.lineCount = 0;
  if (!results.orbitClass && request.visibility) {
    PrintPassList(look, results);
    return;
  }
  PrintDesignations(look, request, results, false);
  if (!results.orbitClass) {
    results.lineCount = 0;
    PrintDesignations(look, request, results, true);
  }
}

}  // namespace zen
