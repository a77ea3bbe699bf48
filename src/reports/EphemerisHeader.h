// The texts of the ephemeris results window: the element-set block, the header lines of every mode, the captions
// and labels of the window, the "nothing found" lines and the saving of the text. Windows-1251 lines.
#pragma once

#include <string>
#include <vector>

#include "frames/Site.h"
#include "orbits/ElementSet.h"

namespace zen {

using TextLines = std::vector<std::string>;

// ElementSetBlock: the seven lines of an element set:
//   "  " DesignatorCode "  " Name "  спутник"; "  "; "  " (Epoch - 2400000.5) F14.8 "  эпоха" DottedDateTimeText;
//   "     " MeanMotion F11.8 "  среднее движение"; "      " Eccentricity F9.7 "   эксцентриситет";
//   "    " Inclination F9.5 "     угол наклонения"; "  ". Numbers zero-filled (RealToZeroStr).
TextLines ElementSetBlock(const TElementSet& set);
// The block keeps its fixed layout whatever the age of the set: readers of saved results rely on it. The age of
// sets is said beside the report (the status line, stderr), never inside it.

// What the header lines of a mode are made of.
struct EphemerisHeaderInputs {
  char mode = 'P';
  TElementSet satellite;      // the request's satellite (modes 'O', 'P')
  TElementSet lookSatellite;  // the satellite looked from (modes 'L', 'Q')
  TSite site;                 // the request's site (mode 'P'); its Name is the observed object's label in 'O'
  TSite currentSite;          // mode 'R'
  long double currentMoment = 0;
  char observedKind = 'P';    // mode 'O': 'P' a body, 'S' a satellite
  TextLines viewBlock;        // mode 'Q': the view block of the satellite looked from, made by its computation
};

// EphemerisHeaderLines: the header of the results text in this order: the element-set block ('L', 'Q' of the
// satellite looked from; 'O', 'P' of the request's satellite; none in 'R'); mode 'O' the two lines of the event
// search and the observed object ("        светило   " or "        спутник   " + its label); mode 'R' the date
// line UtcDateTimeText(currentMoment); modes 'P' and 'R' the site's two lines (SiteTextRectangular,
// SiteTextGeodetic: the request's site in 'P', currentSite in 'R'); mode 'Q' the date line and the view block;
// last a line "  ".
TextLines EphemerisHeaderLines(const EphemerisHeaderInputs& in);

// FinishResultLines: the end of a computation in the results window: in modes 'O' and 'P' with lineCount 0 the
// lines "  " and "  нет событий" ('O') or "  нет видимости" ('P'), then a line "  " before the first line.
void FinishResultLines(TextLines& lines, char mode, int lineCount);

// The texts of the "nothing found" lines.
std::string NoVisibilityText();  // "  нет видимости"
std::string NoEventsText();      // "  нет событий"

// The caption and the two labels of the results window.
struct SatEphCaptions {
  std::string caption;
  std::string leftLabel;
  std::string rightLabel;
  bool toggleAndOtherShown = true;  // "диаграмма" and "иное" are hidden in mode 'L'
};

// SatEphCaptionsFor: the window's texts per mode.
//   satelliteName  the request's satellite (modes 'P', 'O')
//   siteName       the request's site ('P'), the observed object's label ('O'), currentSite's name ('R')
//   lookName       the satellite looked from ('L', 'Q')
SatEphCaptions SatEphCaptionsFor(char mode, const std::string& satelliteName, const std::string& siteName,
                                 const std::string& lookName);

// The button captions and hints of the results window.
std::string DiagramCaption();   // "диаграмма"
std::string DiagramHint();      // "графическая иллюстрация"
std::string TableCaption();     // "таблица"
std::string TableHint();        // "результаты расчётов"

// The filter and default extension of the text save dialog.
std::string ResultsFileFilter();  // "Текстовые файлы (*.txt;*.eph)|*.txt;*.eph;*.afu;*.ahu"
inline constexpr const char* kResultsFileExtension = "txt";

// AppendResultLines: appends every line followed by CR LF to the file (created when absent), bytes as they are
// (Windows-1251), in one piece by AppendToFile: results saved at once never interleave, and a save that falls
// short (a full disk) leaves the file as it was. Saving twice to one name keeps both results one after the other.
// Returns an empty text on success, else the input/output error message naming the file.
std::string AppendResultLines(const std::string& path, const TextLines& lines);

}  // namespace zen
