// The globe of view 'W': one oval map of the whole Earth with the land of the coastline file, the sites, a 30-degree
// grid, the picked point, the points under the Sun and the Moon, the terminator, the night side and the globe's
// satellites; the projection both ways, the footer readout of the globe and the picking of a point.
//
// The map is an ellipse twice as wide as high with the central meridian at 45 degrees east and the seam at
// -135/225 degrees. Each meridian is a half-ellipse through the poles and each parallel the arc of an ellipse
// centred on its pole, so that the whole Earth fills the oval.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/Canvas.h"
#include "frames/PixelRect.h"
#include "frames/Site.h"
#include "orbits/SatelliteVisibility.h"

namespace zen {

// Limits of the coastline file.
inline constexpr int kCoastlinePointCapacity = 3113;
inline constexpr int kCoastlinePolygonCapacity = 255;
inline constexpr int kPolygonPointCapacity = 1111;
// Longest site label kept.
inline constexpr std::size_t kSiteMarkNameLength = 14;
// Slots of the globe's pixel arrays: satellites 1..count, then the Sun, then the Moon.
inline constexpr int kGlobePixelSlots = kGlobeSatelliteSlots;
// Half-size of the square a satellite icon is drawn into, normal and large scale.
inline constexpr int kSatelliteIconHalf = 6;
inline constexpr int kLargeSatelliteIconHalf = 10;
// Size of the two icons as stored.
inline constexpr int kSatelliteIconSize = 25;

struct SiteMark {
  std::int32_t x = 0, y = 0;
  std::string name;  // label, at most 14 characters, Windows-1251
  int siteNumber = 0;  // number in the site list
  long double lat = 0, lon = 0;  // the site's own latitude and east longitude in [0, 360), degrees
  PixelRect labelRect = {};  // where its label is written; empty (all 0) when it is not, to keep clear of another
};

// The globe renderer's state.
class TMapW {
 public:
  // The canvas font before the map changes it (restored after the site labels).
  std::string fontName;
  std::int32_t fontSize = 0;
  unsigned fontStyle = 0;

  std::int16_t pointCount = 0;
  std::array<std::uint8_t, kCoastlinePointCapacity> pointCode{};
  std::array<float, kCoastlinePointCapacity> pointLat{};
  std::array<float, kCoastlinePointCapacity> pointLon{};  // -135..225

  std::int32_t centreY = 0, centreX = 0;
  long double radiusX = 0, radiusY = 0;

  std::vector<SiteMark> siteMarks;

  std::int32_t pickX = 0, pickY = 0;
  long double pickLat = 0, pickLon = 45;
  std::string pickName;
  std::string pickDayText;

  // Per slot (index 0 is slot 1): the pixel of each globe satellite, then of the Sun and of the Moon, and each
  // satellite's height above the Earth's ellipsoid (km).
  std::array<std::int32_t, kGlobePixelSlots + 2> slotX{}, slotY{};
  std::array<long double, kGlobePixelSlots> slotHeight{};

  // The coastline file as read: false when it was missing or did not read; coastlineMessage says why (once).
  bool coastlinesOk = false;
  std::string coastlineMessage;

  // The two satellite pictures: lit (ImageSal) and in penumbra or shadow (ImageSat).
  QImage ImageSal, ImageSat;

  TMapW();
};

// ReadCoastlines: reads the coastline file into the map's points.
//   path  the file ("linemaps.txt" in the data folder)
// One point per line: code, latitude, longitude (degrees; anything after the third number ignored); a longitude
// above 225 loses 360. Points beyond 3113 overwrite the last one. A missing file, or a line that does not start with
// three numbers, leaves the map without land (pointCount 0) and coastlineMessage naming the file and the line.
// Returns coastlinesOk.
bool ReadCoastlines(TMapW& map, const std::string& path);

// GlobeGeometry: the map's centre and semi-axes for a chart area: a = ((H - 6) div 2) * 4, b = H - 6, or when the
// area is narrower than a, a = W - 6 and b = (a div 4) * 2; radiusX = a div 2, radiusY = b div 2; the centre is
// the area's left/top plus half its width/height.
void GlobeGeometry(TMapW& map, const PixelRect& chartArea);

struct MapOffset {
  long double dx = 0, dy = 0;  // pixels from the map centre, dx to the right, dy upwards
};
// GeoToMap: the map offset of a point (east longitude and latitude, degrees; longitudes above 225 lose 360).
// The point is where its meridian's half-ellipse (semi-axes D = |lon - 45| radiusX / 180 and radiusY) meets its
// parallel's ellipse about the pole (semi-axes radiusX cot|lat| and (90 - |lat|) radiusY / 90).
MapOffset GeoToMap(const TMapW& map, long double lon, long double lat);

struct MapPixel {
  std::int32_t x = 0, y = 0;
};
// The pixel of a point: centre + nearest integers of the offset (halves to even), y downwards.
MapPixel GeoToPixel(const TMapW& map, long double lon, long double lat);

struct GeoPoint {
  long double lon = 45, lat = 0;  // degrees; longitude -135..225
  bool onMap = false;
};
// MapToGeo: the point of the Earth under a pixel. Off the map (and on the poles' rows) the result is longitude 45,
// latitude 0 and onMap false. The latitude is found by Newton steps on the parallel's ellipse (difference quotient
// over 0.1 degree), started from the latitude of a straight meridian and continued until they settle.
GeoPoint MapToGeo(const TMapW& map, std::int32_t x, std::int32_t y);

// The fill colour of land polygon number n (1 for the first polygon closed).
TColor PolygonColour(int sequenceNumber);

// DrawGlobe: geometry, sea, land, sites with their labels, meridians and parallels every 30 degrees and, when a
// point is picked, its mark.
void DrawGlobe(TMapW& map, Canvas& canvas, const PixelRect& chartArea, const SiteList& sites, bool globeSitePicked);

// The day text ("  день  ", "сумерки ", "  ночь  ") of a point of the Earth (latitude, east longitude) at the moment
// drawn; the night side is drawn where it holds no "день".
using DayTextAt = std::function<std::string(long double latitude, long double longitude)>;

// DrawSunMoon: the points under the Sun (yellow) and the Moon (grey), the terminator 90 degrees from the point
// under the Sun (2-pixel pen, broken where it jumps across the seam) and the night side as a grid of fuchsia
// pixels. The two pixels go into the slots after the last satellite (satelliteCount + 1 and + 2).
void DrawSunMoon(TMapW& map, Canvas& canvas, long double sunLon, long double sunLat, long double moonLon,
                 long double moonLat, int satelliteCount, const DayTextAt& dayText);

// DrawGlobeSatellite: slot 1..10; stores the satellite's height above the ellipsoid and its pixel, and draws the
// lit (illumination 0) or the shadowed icon in the square of half-size 10 (largeScale) or 6 about the pixel.
void DrawGlobeSatellite(TMapW& map, Canvas& canvas, int slot, long double distance, long double lat,
                        long double lon, std::uint8_t illumination, bool largeScale);

// Height above the Earth's ellipsoid of a point at a distance (km) from the centre and a latitude (degrees).
long double HeightAboveEllipsoid(long double distance, long double latitude);

// The two satellite icons (25 x 25, transparent background): solar panels and body, bright when lit.
QImage SatelliteIcon(bool lit);

// The footer texts of the globe readout (Windows-1251).
struct GlobeReadoutTexts {
  std::string field1;   // visibility text, centred in 17
  std::string field16;  // label centred in 7
  std::string field17;  // longitude ddd mm ss.s
  std::string field18;  // latitude sign dd mm ss.s
  std::string field20;  // site name, centred in 18
  std::string field21;  // day text, centred in 8
};

// GlobeReadoutFields: fields 16-18 for a label and a place: the label centred in 7, the longitude as
// "ddd mm ss.s  ", the latitude as "sdd mm ss.s ".
void GlobeReadoutFields(GlobeReadoutTexts& texts, const std::string& label, long double longitude,
                        long double latitude);

// GlobeReadout: the footer readout for the cursor at (x, y).
//   picked: the picked point's name, position, day text and visibility ("пункт  ");
//   otherwise, inside the chart area, the point under the cursor ("курсор "; "центр" off the map) with the name of
//   a site mark within 1 pixel, outside it the centre (latitude 0, longitude 45). The place goes into pickLat and
//   pickLon, the day text into pickDayText, a site name (or "Пункт") into pickName.
//   globe  the globe satellites (their elevations are set for the place)
GlobeReadoutTexts GlobeReadout(TMapW& map, std::int32_t x, std::int32_t y, const PixelRect& chartArea,
                               bool globeSitePicked, GlobeSatellites& globe, const DayTextAt& dayText);

// What a left click on the globe did.
struct PickResult {
  bool dropped = false;  // a picked point was dropped (the ephemeris items go off, the globe is redrawn)
  bool picked = false;   // a new point is picked (the ephemeris items go on)
  long double lat = 0, lon = 0;  // the point, longitude in [0, 360)
  int siteNumber = 0;  // the site list number of a site mark within 1 pixel, or 0 (a new site is to be made)
};
// PickPoint: the left click in view 'W'. Clears globeSitePicked when it was set; on the map sets it, the pick
// pixel and place and pickName "Пункт" (the caller makes the current site and then calls NamePickedPoint).
PickResult PickPoint(TMapW& map, std::int32_t x, std::int32_t y, bool& globeSitePicked);
// The name of the current site made for the picked point becomes pickName.
void NamePickedPoint(TMapW& map, const std::string& currentSiteName);

// GlobeInfoAt: the globe object under the mouse for the object box: the first of satellites 1..n, the Sun (n + 1)
// and the Moon (n + 2) within 3 pixels. Returns its lines (Windows-1251), or none. The objects' pixels stay as
// drawn, so that the box comes back whenever the mouse returns to one. With the moment (UTC JD, not 0) a satellite
// whose set is used further from its epoch than its age limit ends with the mark ElementAgeBoxLine.
struct GlobeInfo {
  int object = 0;  // 1..n + 2, 0 when none
  std::vector<std::string> lines;
};
GlobeInfo GlobeInfoAt(const TMapW& map, const GlobeSatellites& globe, std::int32_t x, std::int32_t y,
                      long double moment = 0);

}  // namespace zen
