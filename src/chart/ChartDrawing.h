// The marks of the sky chart: star dots, body discs and marks, satellite marks and the arrows beside them.
#pragma once

#include <cstdint>

#include "chart/Canvas.h"
#include "chart/ChartView.h"
#include "frames/ChartObject.h"
#include "frames/ChartProjection.h"
#include "frames/FrameState.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Radius in pixels of a star's dot by its magnitude: one pixel more per magnitude brighter than 6.5 (the bright
// list) or 10.0 (the deep catalogue), up to 7, plus 1 with the large font; 0 is a single pixel.
int StarRadius(float magnitude, bool brightListInUse, bool largeScale);

// Colour of a star by its colour index B - V.
TColor StarColour(float bMinusV);

// Colour of a body's disc or mark by its number.
TColor BodyColour(int body);

// Radius in pixels of a body's disc: its angular radius on the chart's vertical scale (10 pixels for a body
// nearer than 10 km); Mercury and Venus at least their StarRadius, the Moon and the Sun at least 10.
int DiscRadius(const ChartObject& body, const ChartProjection& chart, bool brightListInUse, bool largeScale);

// DrawStar: the dot of a star of magnitude V and colour index B - V at (x, y): a filled circle, or one pixel for
// radius 0. The canvas's pen and brush colours are kept.
void DrawStar(Canvas& canvas, int x, int y, float magnitudeV, float bMinusV, bool brightListInUse, bool largeScale);

// DrawArrow: single pixels of an arrow pointing from the lower left at (x, y), gap pixels off.
void DrawArrow(Canvas& canvas, int x, int y, TColor colour, int gap);

// DrawSatellite: an aqua dot of StarRadius(magnitude) and an aqua arrow with a gap of 2.
void DrawSatellite(Canvas& canvas, const ChartObject& satellite, bool brightListInUse, bool largeScale);

// What a body's disc needs besides the body's record.
struct BodyDrawing {
  const ChartProjection* chart = nullptr;
  const ChartLayout* layout = nullptr;  // the chart area, which the disc must not spill out of
  EphemerisState* ephemeris = nullptr;  // the phase and the Sun's grid (DrawBodyDisk)
  const FrameState* frames = nullptr;
  long double moment = 0;  // currentMoment
  bool brightListInUse = false;
  bool largeScale = false;
};

// DrawBody: Mercury, Venus, the Earth, the Moon and the Sun as a disc of DiscRadius in the body's colour with its
// phase or grid, clipped to the inside of the chart area; the other planets as a star-like dot of their
// magnitude in the body's colour; every planet then gets a silver arrow with a gap of 6.
void DrawBody(Canvas& canvas, const ChartObject& body, const BodyDrawing& drawing);

}  // namespace zen
