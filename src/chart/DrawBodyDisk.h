// The lit part of the discs of Mercury, Venus and the Moon, and the heliographic grid on the Sun's disc, drawn
// over a body's disc on the chart.
#pragma once

#include <cstdint>

#include "chart/Canvas.h"
#include "frames/FrameState.h"
#include "frames/Vector.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Longest polygon of the lit part, in points.
inline constexpr int kDiskPolygonCapacity = 400;

// The Sun's rotation: pole (J2000.0, degrees) and prime meridian W = 84.182 + 14.1844 d (d days from J2000.0).
inline constexpr long double kSunPoleRa = 286.13L;
inline constexpr long double kSunPoleDec = 63.87L;

// The disc being drawn: which body, where it stands and where its disc lies on the canvas.
struct BodyDisk {
  int body = 0;              // 1-11
  std::uint8_t eclipse = 0;  // eclipse state (the Moon): 0 none, 1 penumbral, 2 umbral
  long double azimuth = 0;   // degrees, chart frame
  long double elevation = 0;
  int centreX = 0, centreY = 0;  // pixel of the disc's centre on the canvas
  int radius = 0;                // pixels
};

// The disc's view frame: rows right, up and towards the observer, in the horizon frame (north, west, zenith), for
// a body at azimuth A and elevation E.
Mat3 DiskViewFrame(long double azimuth, long double elevation);

// The colour of the lit part: Mercury RGB(128, 128, 0), Venus aqua, the Moon white; red in the penumbra and
// maroon in the umbra (eclipse states 1 and 2).
TColor LitPartColour(int body, std::uint8_t eclipse);

// LitPartPolygon: the outline of the lit part of a body's disc (Mercury, Venus, the Moon), in canvas pixels.
//   ephemeris  the positions of the body and the Sun are taken at moment as TDB, without light time
//   frames     celestialToTrueMatrix and horizonMatrix of the chart
// The visible half of the terminator (the great circle of the body perpendicular to the Sun's direction), traced
// between its two crossings of the limb in 180 steps, then closed along the limb through half a turn. At most
// kDiskPolygonCapacity points; empty when the ephemeris does not answer.
std::vector<CanvasPoint> LitPartPolygon(EphemerisState& ephemeris, const FrameState& frames, const BodyDisk& disk,
                                        long double moment);

// DrawBodyDisk: the phase of Mercury, Venus or the Moon (the lit polygon filled in LitPartColour), or on the Sun
// the prime meridian and the parallels -60, -30, 0, 30, 60 as single pixels of the near hemisphere, navy in the
// north and red in the south; nothing for the other bodies. The disc itself is the caller's.
// Model: the Sun's rotation elements of the IAU working group (pole 286.13, 63.87; W = 84.182 + 14.1844 d).
void DrawBodyDisk(Canvas& canvas, EphemerisState& ephemeris, const FrameState& frames, const BodyDisk& disk,
                  long double moment);

}  // namespace zen
