#include "ephemeris/PassSearch.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace zen {

/*
 * BracketedCrossing: Illinois iteration with two safeguards: a trial point is kept a quarter of the tolerance
 * away from the ends (so that once the estimate is good the next trial falls on the far side and the bracket
 * closes), and a bisection is taken whenever two steps have not halved the bracket.
 */
long double BracketedCrossing(const ElevationFunction& elevation, long double t0, long double e0, long double t1,
                              long double e1, long double eMin, long double tolerance) {
  long double f0 = e0 - eMin, f1 = e1 - eMin;
  if (!((f0 < 0 && f1 > 0) || (f0 > 0 && f1 < 0))) return t1;
  if (!(tolerance > 0)) tolerance = kPassMomentTolerance;
  // Work in offsets from t0: a Julian date leaves too few digits for sub-millisecond steps in the products.
  const long double origin = t0;
  long double a = 0, b = t1 - t0;
  long double fa = f0, fb = f1;          // as the iteration weighs them (halved when an end is kept)
  long double trueA = f0, trueB = f1;    // as measured
  int retained = 0;  // +1: a kept by the last step, -1: b kept
  long double widthBefore = std::fabs(b - a), widthBefore2 = widthBefore;
  auto above = [&] { return trueA > 0 ? trueA : trueB; };
  for (int n = 0; n < kRefinementCap && (std::fabs(b - a) > tolerance || above() > kCrossingElevationTolerance);
       ++n) {
    const long double lo = std::min(a, b), hi = std::max(a, b);
    long double t = (a * fb - b * fa) / (fb - fa);
    if (n >= 2 && std::fabs(b - a) > widthBefore2 / 2) t = (a + b) / 2;
    const long double margin = std::min(tolerance, hi - lo) / 4;
    if (!(t > lo + margin)) t = lo + margin;
    if (!(t < hi - margin)) t = hi - margin;
    widthBefore2 = widthBefore;
    widthBefore = std::fabs(b - a);
    const long double ft = elevation(origin + t) - eMin;
    if (ft == 0) return origin + t;
    if (!std::isfinite(ft)) break;
    if ((ft < 0) == (fb < 0)) {
      b = t;
      fb = trueB = ft;
      if (retained == 1) fa /= 2;
      retained = 1;
    } else {
      a = t;
      fa = trueA = ft;
      if (retained == -1) fb /= 2;
      retained = -1;
    }
  }
  return origin + (trueA > 0 ? a : b);
}

/*
 * HighestPoint: Brent's method for a minimum (golden section with parabolic interpolation, Brent 1973, ch. 5) on
 * the negated elevation, in offsets from lo.
 */
HighestPointResult HighestPoint(const ElevationFunction& elevation, long double lo, long double x, long double ex,
                                long double hi, long double tolerance) {
  constexpr long double kGolden = 0.3819660112501051518L;
  if (!(hi > lo) || !(tolerance > 0)) return {x, ex};
  long double a = 0, b = hi - lo;
  long double xx = std::clamp(x - lo, a, b), w = xx, v = xx;
  long double fx = -ex, fw = fx, fv = fx;
  long double d = 0, e = 0;
  const long double tol1 = tolerance / 4, tol2 = 2 * tol1;
  for (int n = 0; n < kRefinementCap; ++n) {
    const long double xm = (a + b) / 2;
    if (std::fabs(xx - xm) <= tol2 - (b - a) / 2) break;
    bool golden = true;
    if (std::fabs(e) > tol1) {
      const long double r = (xx - w) * (fx - fv);
      long double q = (xx - v) * (fx - fw);
      long double p = (xx - v) * q - (xx - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      const long double eBefore = e;
      e = d;
      if (std::fabs(p) < std::fabs(q * eBefore / 2) && p > q * (a - xx) && p < q * (b - xx)) {
        d = p / q;
        const long double u = xx + d;
        if (u - a < tol2 || b - u < tol2) d = std::copysign(tol1, xm - xx);
        golden = false;
      }
    }
    if (golden) {
      e = xx >= xm ? a - xx : b - xx;
      d = kGolden * e;
    }
    const long double u = std::fabs(d) >= tol1 ? xx + d : xx + std::copysign(tol1, d);
    const long double fu = -elevation(lo + u);
    if (!std::isfinite(fu)) break;
    if (fu <= fx) {
      if (u >= xx)
        a = xx;
      else
        b = xx;
      v = w;
      fv = fw;
      w = xx;
      fw = fx;
      xx = u;
      fx = fu;
    } else {
      if (u < xx)
        a = u;
      else
        b = u;
      if (fu <= fw || w == xx) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == xx || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  return {lo + xx, -fx};
}

bool MayTopBetween(long double e0, long double e1, long double e2, long double eMin, long double slack) {
  return e0 < eMin && e1 <= eMin && e2 < eMin && e1 > e0 && e1 >= e2 &&
         eMin - e1 < std::max(e1 - e0, e1 - e2) + slack;
}

namespace {

// The grid start + k h: moments are computed from k, never summed, so that every piece of a search and every
// number of threads sees the same moments.
struct Grid {
  long double origin, h;
  long double At(long long k) const { return origin + static_cast<long double>(k) * h; }
};

// What one piece of the grid found, in time order. Passes seen whole are refined in the piece; a pass cut by a
// piece boundary leaves its rise (Up), its highest sample (Best) and its set (Down) for the merge.
struct PieceEvent {
  enum Kind { kUp, kBest, kDown, kPass } kind;
  long double a = 0, b = 0, c = 0;  // kUp, kDown: a the moment; kBest: a moment, b elevation; kPass: a, b, c
};

struct Piece {
  long long begin = 0, end = 0;  // brackets [k, k + 1] for begin <= k < end; maxima centred in (begin, end]
  bool last = false;             // the last piece runs on past end while a pass is up, to giveUp
  long long giveUp = 0;
};

GridSample SampleOf(const PassCurve& curve, long double t) {
  if (curve.sample) return curve.sample(t);
  return {curve.elevation(t), 0};
}

long double Culmination(const ElevationFunction& elevation, const Grid& grid, long double rise, long double set,
                        long double bestT, long double bestE) {
  const long double lo = std::max(rise, bestT - grid.h), hi = std::min(set, bestT + grid.h);
  return HighestPoint(elevation, lo, bestT, bestE, hi).moment;
}

void SearchPiece(const PassCurve& curve, const Grid& grid, const Piece& piece, long double eMin,
                 std::vector<PieceEvent>& events) {
  long long k = piece.begin;
  GridSample s = SampleOf(curve, grid.At(k));
  bool up = s.elevation > eMin;
  bool haveRise = false, havePrev = false;
  long double rise = 0, ePrev = 0;
  long double bestT = grid.At(k), bestE = s.elevation;
  for (;;) {
    if (!up && s.clearDays > 2 * grid.h) {
      // Nothing can rise before k + jump: go on from the sample just before the end of the clear time, so that
      // the next bracket and the next maximum test see two fresh neighbours.
      const long long jump = static_cast<long long>(std::floor(s.clearDays / grid.h));
      const long long landing = k + jump - 1;
      if (!piece.last && landing > piece.end) break;
      if (piece.last && (landing >= piece.end || landing >= piece.giveUp)) break;
      k = landing;
      s = SampleOf(curve, grid.At(k));
      havePrev = false;
      if (s.elevation > eMin) {  // the caller's clear time was wrong; take the sample as it is
        up = true;
        bestT = grid.At(k);
        bestE = s.elevation;
      }
      continue;
    }
    if (piece.last ? ((!up && k >= piece.end) || k >= piece.giveUp) : k > piece.end) break;
    const long long next = k + 1;
    const long double tk = grid.At(k), tn = grid.At(next);
    const GridSample sn = SampleOf(curve, tn);
    const long double ek = s.elevation, en = sn.elevation;
    if (piece.last || k < piece.end) {
      if (!up && ek < eMin && eMin < en) {
        rise = BracketedCrossing(curve.elevation, tk, ek, tn, en, eMin);
        haveRise = true;
        up = true;
        bestT = tn;
        bestE = en;
      } else if (up && ek > eMin && eMin > en) {
        const long double set = BracketedCrossing(curve.elevation, tk, ek, tn, en, eMin);
        if (haveRise) {
          events.push_back({PieceEvent::kPass, rise, Culmination(curve.elevation, grid, rise, set, bestT, bestE), set});
        } else {
          events.push_back({PieceEvent::kBest, bestT, bestE});
          events.push_back({PieceEvent::kDown, set});
        }
        haveRise = false;
        up = false;
      } else if (up && en > bestE) {
        bestT = tn;
        bestE = en;
      }
    }
    // A maximum between samples that may clear eMin although no sample does.
    if (!up && havePrev && MayTopBetween(ePrev, ek, en, eMin) && (piece.last ? k < piece.end : k <= piece.end)) {
      const long double tPrev = grid.At(k - 1);
      const HighestPointResult top = HighestPoint(curve.elevation, tPrev, tk, ek, tn);
      if (top.elevation > eMin) {
        const long double r = BracketedCrossing(curve.elevation, tPrev, ePrev, top.moment, top.elevation, eMin);
        const long double f = BracketedCrossing(curve.elevation, top.moment, top.elevation, tn, en, eMin);
        events.push_back({PieceEvent::kPass, r, top.moment, f});
      }
    }
    ePrev = ek;
    havePrev = true;
    s = sn;
    k = next;
  }
  if (up) {
    if (haveRise) events.push_back({PieceEvent::kUp, rise});
    events.push_back({PieceEvent::kBest, bestT, bestE});
  }
}

}  // namespace

std::vector<PassRecord> FindPassWindows(const PassCurveMaker& curves, long double start, long double finish,
                                        long double period, long double eMin, unsigned threads) {
  std::vector<PassRecord> records;
  if (!(period > 0) || !std::isfinite(period) || !std::isfinite(start) || !std::isfinite(finish) ||
      !std::isfinite(eMin) || !curves)
    return records;
  const Grid grid{start, 0.01L * period};
  const PassCurve serial = curves();
  const long long overrun = static_cast<long long>(std::ceil(kPassOverrunPeriods * period / grid.h));
  // A pass under way at start: back on the grid until a sample is below eMin.
  long long first = 0;
  if (serial.elevation(start) > eMin) {
    for (long long k = -1; k >= -overrun; --k) {
      if (!(serial.elevation(grid.At(k)) >= eMin)) {
        first = k;
        break;
      }
    }
  }
  // One sample before the first, so that a maximum centred on it is tested too.
  const long long begin = first - 1;
  const long long end = finish >= start ? static_cast<long long>(std::floor((finish - start) / grid.h)) + 1 : 1;
  const long long span = end - begin;
  constexpr long long kShortestPiece = 200;  // two periods: shorter pieces gain less than a thread costs
  const long long pieces = std::clamp<long long>(std::min<long long>(threads, span / kShortestPiece), 1, 256);

  std::vector<Piece> plan(static_cast<std::size_t>(pieces));
  for (long long i = 0; i < pieces; ++i) {
    plan[i].begin = begin + span * i / pieces;
    plan[i].end = begin + span * (i + 1) / pieces;
    plan[i].last = i == pieces - 1;
    plan[i].giveUp = end + overrun;
  }
  std::vector<std::vector<PieceEvent>> found(plan.size());
  if (pieces == 1) {
    SearchPiece(serial, grid, plan[0], eMin, found[0]);
  } else {
    // Every piece's curve is made before any piece starts, so that making one never overlaps a search.
    std::vector<PassCurve> own;
    for (std::size_t i = 1; i < plan.size(); ++i) own.push_back(curves());
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < plan.size(); ++i)
      workers.emplace_back([&, i] { SearchPiece(own[i - 1], grid, plan[i], eMin, found[i]); });
    SearchPiece(serial, grid, plan[0], eMin, found[0]);
    for (std::thread& w : workers) w.join();
  }

  // The merge: passes cut by piece boundaries are joined and refined here.
  bool haveRise = false, haveBest = false;
  long double rise = 0, bestT = 0, bestE = 0;
  for (const std::vector<PieceEvent>& events : found) {
    for (const PieceEvent& ev : events) {
      switch (ev.kind) {
        case PieceEvent::kPass:
          records.push_back({ev.a, ev.b, ev.c});
          break;
        case PieceEvent::kUp:
          haveRise = true;
          haveBest = false;
          rise = ev.a;
          break;
        case PieceEvent::kBest:
          if (!haveBest || ev.b > bestE) {
            bestT = ev.a;
            bestE = ev.b;
            haveBest = true;
          }
          break;
        case PieceEvent::kDown:
          if (haveRise && haveBest)
            records.push_back({rise, Culmination(serial.elevation, grid, rise, ev.a, bestT, bestE), ev.a});
          haveRise = false;
          haveBest = false;
          break;
      }
    }
  }
  return records;
}

std::vector<PassRecord> FindPassWindows(const ElevationFunction& elevation, long double start, long double finish,
                                        long double period, long double eMin) {
  return FindPassWindows([&elevation] { return PassCurve{elevation, {}}; }, start, finish, period, eMin, 1);
}

}  // namespace zen
