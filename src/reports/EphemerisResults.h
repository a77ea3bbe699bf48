// The results buffer of an ephemeris computation: what the computation leaves for the results window, its
// diagrams and the command-line front end. Created empty for each computation and dropped with the window.
#pragma once

#include <string>
#include <vector>

namespace zen {

// One time window of the pass search: for a low satellite the upward crossing of the minimum elevation, the
// culmination and the downward crossing; for a high one the start, middle and end of a 0.1-day slice. UTC JDs.
struct PassRecord {
  long double rise = 0;
  long double culmination = 0;
  long double set = 0;
};

// The results buffer and the counters the computations set.
struct EphemerisResults {
  std::vector<PassRecord> passes;  // filled by the pass search, read by the printing and the pass diagram
  bool orbitClass = false;         // true: a high satellite (0.1-day slices)
  int lineCount = 0;               // pass blocks or printed table lines; 0 prints the "nothing found" line
  std::vector<std::string> lines;  // the memo text, Windows-1251, one entry per line
  // A note for the window to show after the computation (Windows-1251), empty when there is none: the interval was
  // cut at the end of the planetary ephemeris file, or the request was refused.
  std::string message;

  // Starts a new computation: every member emptied.
  void Clear() { *this = EphemerisResults{}; }
};

}  // namespace zen
