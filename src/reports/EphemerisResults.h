// The results buffer of an ephemeris computation: what the computation leaves for the results window, its
// diagrams and the command-line front end. Created empty for each computation and dropped with the window.
#pragma once

#include <string>
#include <vector>

#include "ephemeris/PassPrediction.h"

namespace zen {

// The results buffer and the counters the computations set.
struct EphemerisResults {
  SitePasses rows;                 // mode 'P': the windows and rows the text is made of, read by the pass diagram
  int lineCount = 0;               // pass blocks or printed table lines; 0 prints the "nothing found" line
  std::vector<std::string> lines;  // the memo text, Windows-1251, one entry per line
  // A note for the window to show after the computation (Windows-1251), empty when there is none: the interval was
  // cut at the end of the planetary ephemeris file, or the request was refused.
  std::string message;

  // Starts a new computation: every member emptied.
  void Clear() { *this = EphemerisResults{}; }
};

}  // namespace zen
