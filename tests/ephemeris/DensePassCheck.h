// An independent check of a pass list: the program's own elevation sampled every 5 s over the interval (and well
// beyond it on both sides), each crossing of the minimum bisected to 1 ms and each pass's top found around its
// highest sample. A listed pass must match a pass of the dense curve within a few milliseconds, show the minimum
// on its rise and set, and culminate at the curve's highest point; a dense pass must not be missing from the list.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "ephemeris/PassPrediction.h"

namespace zen::test {

struct DensePass {
  long double rise, set, top, topElevation;
};

// The passes of the elevation curve above eMin between from and to, sampled every `step` days.
inline std::vector<DensePass> DensePasses(const ElevationFunction& elevation, long double from, long double to,
                                          long double eMin, long double step = 5.0L / 86400) {
  std::vector<DensePass> passes;
  auto bisect = [&](long double a, long double b) {  // elevation(a) and elevation(b) on opposite sides of eMin
    const bool aboveAtA = elevation(a) > eMin;
    while (b - a > 1e-4L / 86400) {
      const long double m = (a + b) / 2;
      if ((elevation(m) > eMin) == aboveAtA)
        a = m;
      else
        b = m;
    }
    return (a + b) / 2;
  };
  long double tPrev = from, ePrev = elevation(from);
  bool up = ePrev > eMin;
  DensePass current{from, 0, from, ePrev};
  const long long count = static_cast<long long>(std::ceil((to - from) / step));
  for (long long k = 1; k <= count; ++k) {
    const long double t = from + k * step, e = elevation(t);
    if (!up && e > eMin) {
      current = {bisect(tPrev, t), 0, t, e};
      up = true;
    } else if (up && !(e > eMin)) {
      current.set = bisect(tPrev, t);
      // The top: golden-section search within a step of the highest sample.
      long double a = std::max(current.rise, current.top - step), b = std::min(current.set, current.top + step);
      for (int i = 0; i < 80; ++i) {
        const long double m1 = a + (b - a) * 0.381966L, m2 = b - (b - a) * 0.381966L;
        if (elevation(m1) < elevation(m2))
          a = m1;
        else
          b = m2;
      }
      const long double top = (a + b) / 2;
      if (elevation(top) > current.topElevation) {
        current.top = top;
        current.topElevation = elevation(top);
      }
      if (current.rise > from) passes.push_back(current);  // one already up at `from` is cut off: not kept
      up = false;
    } else if (up && e > current.topElevation) {
      current.top = t;
      current.topElevation = e;
    }
    tPrev = t;
    ePrev = e;
  }
  return passes;
}

struct PassCheck {
  int listed = 0, dense = 0;
  int lost = 0;         // a dense pass clearing eMin by 0.1 degree for 30 s or more, not listed
  int marginal = 0;     // a dense pass too small for that guarantee, not listed
  int mangled = 0;      // rise >= culmination, culmination >= set, or rise/set more than 5 ms off the dense ones
  int offMinimum = 0;   // a rise or set whose elevation does not print as eMin
  int notHighest = 0;   // a culmination below the dense curve's top by more than 1e-5 degree
  int extra = 0;        // a listed pass with no dense counterpart (longer than a dense step could hide)
  std::vector<std::string> notes;
  bool Sound() const { return lost == 0 && mangled == 0 && offMinimum == 0 && notHighest == 0 && extra == 0; }
};

// Checks records found from start to finish against the dense curve. A dense pass is expected when it overlaps
// [start, finish] (begun before finish; or under way at start); one rising within the grid's last step after
// finish may be listed.
inline PassCheck CheckPasses(const ElevationFunction& elevation, const std::vector<PassRecord>& records,
                             long double start, long double finish, long double period, long double eMin) {
  PassCheck c;
  const long double margin = std::max(2.0L, 3 * period);
  const std::vector<DensePass> dense = DensePasses(elevation, start - margin, finish + margin, eMin);
  const long double ms = 1e-3L / 86400;
  std::vector<bool> used(records.size(), false);
  c.listed = static_cast<int>(records.size());
  for (const DensePass& d : dense) {
    if (d.set < start || d.rise > finish) continue;
    ++c.dense;
    int match = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].rise < d.set && records[i].set > d.rise) match = static_cast<int>(i);
    if (match < 0) {
      // Clearing by 0.1 degree for 30 s: the time above eMin + 0.1 from the dense curve.
      int above = 0;
      for (long double t = d.rise; t <= d.set; t += 1.0L / 86400)
        if (elevation(t) > eMin + 0.1L) ++above;
      if (above >= 30) {
        ++c.lost;
        c.notes.push_back("lost pass rising " + std::to_string(static_cast<double>(d.rise)));
      } else {
        ++c.marginal;
      }
      continue;
    }
    used[match] = true;
    const PassRecord& r = records[match];
    if (!(r.rise < r.culmination && r.culmination < r.set) || std::fabs(r.rise - d.rise) > 5 * ms ||
        std::fabs(r.set - d.set) > 5 * ms) {
      ++c.mangled;
      c.notes.push_back("mangled pass rising " + std::to_string(static_cast<double>(r.rise)) + " (dense " +
                        std::to_string(static_cast<double>(d.rise)) + ")");
    }
    if (std::fabs(elevation(r.rise) - eMin) >= 0.0005L || std::fabs(elevation(r.set) - eMin) >= 0.0005L) {
      ++c.offMinimum;
      c.notes.push_back("rise/set off the minimum, pass rising " + std::to_string(static_cast<double>(r.rise)));
    }
    if (elevation(r.culmination) < d.topElevation - 1e-5L) {
      ++c.notHighest;
      c.notes.push_back("culmination " + std::to_string(static_cast<double>(elevation(r.culmination))) +
                        " below the top " + std::to_string(static_cast<double>(d.topElevation)));
    }
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (used[i]) continue;
    const PassRecord& r = records[i];
    // The last bracket of the grid ends one step past finish: a pass rising in it is listed too.
    if (r.rise > finish && r.rise <= finish + 0.01L * period && r.rise < r.culmination && r.culmination < r.set)
      continue;
    // A graze shorter than two dense steps may fall between them; it must still be a true pass.
    if (r.set - r.rise < 10.0L / 86400 && elevation(r.culmination) > eMin && r.rise < r.culmination &&
        r.culmination < r.set)
      continue;
    ++c.extra;
    c.notes.push_back("extra pass rising " + std::to_string(static_cast<double>(r.rise)));
  }
  return c;
}

}  // namespace zen::test
