// The 22 fields above and below the chart: their texts, hints and command letters per view, their layout and
// drawing, the cursor readout and the field under the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "chart/Canvas.h"
#include "chart/ChartView.h"
#include "orbits/ElementSet.h"
#include "orbits/SatelliteVisibility.h"
#include "shell/Session.h"
#include "stars/StarCatalogue.h"

namespace zen {

// What the field texts show besides the session: the star source of the chart.
struct FieldSources {
  bool brightListInUse = false;
  std::string catalogueName = kStartCatalogueName;  // four characters
  // The loaded element list at the session's moment: field 8 says its file, count and newest epoch in its hint,
  // and stands out (white on red) when the list is stale.
  std::string elementsSummary = {};
  bool elementsStale = false;
};

// The letters of fields 1 ... 22 in a view ('S', 'L', 'W'; any other view has the letters of 'S').
char FieldLetter(char view, int field);
// The text colour of field 1 ... 22 (fields 6 ... 15 are black on white).
TColor FieldColour(int field);

// BuildFieldTexts: the texts, hints and letters of every field for the session's view, then the date and time
// texts of currentMoment and the widths (in characters) the layout takes.
void BuildFieldTexts(ChartFields& fields, const Session& session, const FieldSources& sources);

// ReadoutTexts: fields 16, 17 and 18 for a label and a direction: the label centred in 7, the first coordinate
// (azimuth) as DDD MM SS.S and two blanks, the second (elevation) as sign DD MM SS.S and a blank.
void ReadoutTexts(ChartFields& fields, const std::string& label, long double first, long double second);

// PlaceFields: the rectangles of the fields in the layout's bands, in the canvas font (the chart font): fields
// 1 ... 5 rightwards from the header's left end, each its text's width in "O"; 6 ... 15 leftwards from the
// header's right end, 3 widths of "X" each, 15 rightmost; 16 ... 18 rightwards from the footer's left end;
// 22, 21, 20, 19 leftwards from the footer's right end less one and a half widths of "O".
void PlaceFields(ChartFields& fields, const ChartLayout& layout, const Canvas& canvas);

// DrawHeader, DrawFooter: the fields of the header and of the footer in the bold chart font.
void DrawHeader(Canvas& canvas, const ChartFields& fields);
void DrawFooter(Canvas& canvas, const ChartFields& fields);

// FieldAt: the lowest-numbered field whose rectangle strictly contains the point, or 0.
int FieldAt(const ChartFields& fields, int x, int y);

// ClickedFieldLetter: for a click inside the header or footer band, the letter of the highest-numbered field
// that contains the point; 0 when there is none or its letter is blank. DispatchCommand takes the letter.
char ClickedFieldLetter(const ChartFields& fields, const ChartLayout& layout, int x, int y);

// What the window does with its tool tip after a mouse move.
struct HintChange {
  enum Action { Keep, Show, Hide } action = Keep;
  std::string text;  // for Show: " " + hint + "  " (Windows-1251)
};

// HoverFields: the hint to show for the mouse at (x, y): a field entered shows its hint (nothing for an empty
// one), a gap of a band or leaving the bands hides the one shown.
HintChange HoverFields(ChartFields& fields, const ChartLayout& layout, int x, int y);

// CursorReadout: fields 16-18 and 20 for the mouse at (x, y), drawn on the canvas (views 'S' and 'L'): inside the
// chart area the direction under the cursor, outside it the chart centre; then the constellation of that
// direction. Returns true when the mouse cursor is to be a cross (inside the chart area).
bool CursorReadout(Canvas& canvas, ChartView& view, const Session& session, int x, int y);

}  // namespace zen
