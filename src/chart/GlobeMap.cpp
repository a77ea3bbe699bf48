#include "chart/GlobeMap.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "frames/Vector.h"
#include "orbits/ElementAge.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {
namespace {

constexpr long double kCentralMeridian = 45;
constexpr long double kSeamEast = 225;

long double RoundHalfEven(long double v) { return std::nearbyint(v); }

// Longitudes east of the seam belong to its west side.
long double MapLongitude(long double lon) { return lon > kSeamEast ? lon - 360 : lon; }

void FilledCircle(Canvas& canvas, int x, int y, int radius) {
  canvas.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
}

}  // namespace

TMapW::TMapW() : ImageSal(SatelliteIcon(true)), ImageSat(SatelliteIcon(false)) {
  slotX.fill(-100);
  slotY.fill(-100);
}

bool ReadCoastlines(TMapW& map, const std::string& path) {
  map.pointCount = 0;
  map.coastlinesOk = false;
  map.coastlineMessage.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    map.coastlineMessage = "нет файла береговых линий "_cp;
    map.coastlineMessage += path;
    return false;
  }
  std::string line;
  int lineNumber = 0;
  int count = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream fields(line);
    long double code = 0, lat = 0, lon = 0;
    if (!(fields >> code >> lat >> lon) || !std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 ||
        code < 0 || code > 255 || lon < -180 || lon > 360) {
      map.pointCount = 0;
      map.coastlineMessage = "ошибка в файле береговых линий "_cp;
      map.coastlineMessage += path + ", " + std::string("строка "_cp) + std::to_string(lineNumber);
      map.coastlineMessage = CutShortText(map.coastlineMessage);
      return false;
    }
    count = std::min(count + 1, kCoastlinePointCapacity);
    const int i = count - 1;
    map.pointCode[i] = static_cast<std::uint8_t>(code);
    map.pointLat[i] = static_cast<float>(lat);
    map.pointLon[i] = static_cast<float>(MapLongitude(lon));
  }
  map.pointCount = static_cast<std::int16_t>(count);
  map.coastlinesOk = true;
  return true;
}

void GlobeGeometry(TMapW& map, const PixelRect& chartArea) {
  const std::int32_t wc = chartArea.Width(), hc = chartArea.Height();
  std::int32_t a = ((hc - 6) / 2) * 4;
  std::int32_t b = hc - 6;
  if (wc < a) {
    a = wc - 6;
    b = (a / 4) * 2;
  }
  map.radiusX = std::max<std::int32_t>(a / 2, 1);
  map.radiusY = std::max<std::int32_t>(b / 2, 1);
  map.centreX = chartArea.left + wc / 2;
  map.centreY = chartArea.top + hc / 2;
}

MapOffset GeoToMap(const TMapW& map, long double lon, long double lat) {
  lon = MapLongitude(lon);
  const long double a = map.radiusX, r = map.radiusY;
  const long double d = std::fabs(lon - kCentralMeridian) * a / 180;
  const long double west = lon < kCentralMeridian ? -1 : 1;
  const long double alat = std::fabs(lat);
  MapOffset o;
  if (alat < 0.01L) {
    o.dx = west * d;
    return o;
  }
  if (90 - alat < 0.01L) {
    o.dy = lat > 0 ? r : -r;
    return o;
  }
  const long double p = (90 - alat) * r / 90;
  const long double h = a / std::tan(alat * kDegToRad);
  const long double k = (h / p) * (h / p);
  const long double oo = (d / r) * (d / r);
  const long double m = 2 * k * r;
  const long double c = h * h - d * d - k * r * r;
  long double y;
  if (std::fabs(oo - k) < 1e-12L * std::max<long double>(k, 1)) {
    y = -c / m;  // the quadratic degenerates to a line
  } else {
    const long double disc = std::max<long double>(m * m - 4 * c * (oo - k), 0);
    y = (std::sqrt(disc) - m) / (2 * (oo - k));
  }
  y = std::clamp<long double>(y, 0, r);
  o.dx = west * std::sqrt(std::max<long double>(d * d - oo * y * y, 0));
  o.dy = lat < 0 ? -y : y;
  return o;
}

MapPixel GeoToPixel(const TMapW& map, long double lon, long double lat) {
  const MapOffset o = GeoToMap(map, lon, lat);
  return {map.centreX + static_cast<std::int32_t>(RoundHalfEven(o.dx)),
          map.centreY - static_cast<std::int32_t>(RoundHalfEven(o.dy))};
}

GeoPoint MapToGeo(const TMapW& map, std::int32_t x, std::int32_t y) {
  GeoPoint g;
  const long double a = map.radiusX, r = map.radiusY;
  if (a <= 0 || r <= 0) return g;
  const long double dx = x - map.centreX, dy = y - map.centreY;
  const long double e = dy / r;
  if (std::fabs(1 - e * e) < 1e-5L) return g;
  // Above or below the map (|e| > 1) even on the central meridian, where dx^2 / (1 - e^2) would be -0.
  if (1 - e * e < 0) return g;
  const long double q = dx * dx / (1 - e * e);
  const long double lon = (dx < 0 ? -1 : 1) * std::sqrt(q) * 180 / a + kCentralMeridian;
  if (lon < -135 || lon > kSeamEast) return g;
  // F(phi) = 0 on the parallel's ellipse through the point.
  const long double ux = (dx / a) * (dx / a);
  const long double uy = ((std::fabs(dy) - r) / r) * ((std::fabs(dy) - r) / r);
  const auto f = [&](long double phi) {
    const long double t = std::tan(phi * kDegToRad);
    const long double s = 90 / (90 - std::fabs(phi));
    return ux * t * t + uy * s * s - 1;
  };
  long double phi = -dy * 90 / r;
  constexpr long double kStep = 0.1L, kLimit = 89.99L;
  // Four steps leave the latitude degrees off near the polar edges of the map, where the parallels are tight
  // ellipses; the steps go on until they settle.
  constexpr int kNewtonSteps = 20;
  for (int i = 0; i < kNewtonSteps; ++i) {
    const long double probe = std::clamp(phi + (phi < 0 ? -kStep : kStep), -kLimit, kLimit);
    const long double slope = (f(probe) - f(phi)) / (probe - phi);
    if (!std::isfinite(slope) || slope == 0) break;
    const long double next = phi - f(phi) / slope;
    if (!std::isfinite(next)) break;
    // The root keeps the sign of the starting latitude.
    const long double clamped = std::clamp(next, phi < 0 ? -kLimit : 0.0L, phi < 0 ? 0.0L : kLimit);
    const bool settled = std::fabs(clamped - phi) < 1e-9L;
    phi = clamped;
    if (settled) break;
  }
  g.lon = lon;
  g.lat = phi;
  g.onMap = true;
  return g;
}

TColor PolygonColour(int n) {
  if (n == 1 || n == 2) return clSilver;
  if ((n >= 3 && n <= 5) || (n >= 27 && n <= 32) || n == 34) return clLime;
  if (n == 6 || n == 7) return clRed;
  if (n == 8 || n == 9) return clFuchsia;
  if (n == 10 || n == 11 || n == 33) return clYellow;
  if (n == 12 || n == 13) return clOlive;
  if (n == 14 || n == 15) return clTeal;
  if (n >= 16 && n <= 21) return clGreen;
  if (n == 22 || n == 23) return clPurple;
  if (n == 24 || n == 25) return clMaroon;
  if (n == 37) return clAqua;
  return clWhite;
}

namespace {

void DrawLand(TMapW& map, Canvas& canvas) {
  std::vector<CanvasPoint> polygon;
  int sequence = 0;
  canvas.SetPenColour(clBlack);
  for (int i = 0; i < map.pointCount; ++i) {
    const MapPixel p = GeoToPixel(map, map.pointLon[i], map.pointLat[i]);
    if (map.pointCode[i] == 0) {
      if (!polygon.empty()) {
        ++sequence;
        if (sequence > kCoastlinePolygonCapacity) return;
        canvas.SetBrushColour(PolygonColour(sequence));
        canvas.Polygon(polygon);
        polygon.clear();
      }
    }
    // A polygon longer than the drawing's limit keeps its first points only.
    if (static_cast<int>(polygon.size()) < kPolygonPointCapacity) polygon.push_back({p.x, p.y});
  }
}

void DrawSites(TMapW& map, Canvas& canvas, const SiteList& sites) {
  const CanvasFont remembered = canvas.Font();
  map.fontName = remembered.name;
  map.fontSize = remembered.size;
  map.fontStyle = remembered.style;
  CanvasFont small = remembered;
  small.name = "Small Fonts";
  small.size = 6;
  small.style = 0;
  small.colour = clBlack;
  canvas.SetFont(small);
  const int labelled = map.fontSize > 11 ? 13 : 11;
  map.siteMarks.clear();
  for (int i = 1; i <= sites.SiteCount; ++i) {
    const TSite& site = sites[i];
    std::string label = site.Name.substr(0, 13);
    std::erase(label, ' ');
    if (label.size() > kSiteMarkNameLength) label.resize(kSiteMarkNameLength);
    const MapPixel p = GeoToPixel(map, MapLongitude(site.Longitude), site.Latitude);
    map.siteMarks.push_back({p.x, p.y, label, i, site.Latitude, site.Longitude < 0 ? site.Longitude + 360 : site.Longitude, {}});
    canvas.SetPenColour(clBlack);
    canvas.SetBrushColour(clAqua);
    FilledCircle(canvas, p.x, p.y, 2);
    if (i > labelled) continue;
    const TextSize size = canvas.TextExtent(label);
    const PixelRect rect{p.x + 5, p.x + 5 + size.width, p.y - 4, p.y - 4 + size.height};
    // Sites a few pixels apart would write over one another: a label that would touch one written before is
    // left out (the mark stays, and the mouse still names the site).
    const bool clear = std::none_of(map.siteMarks.begin(), map.siteMarks.end() - 1, [&rect](const SiteMark& m) {
      const PixelRect& o = m.labelRect;
      return o.right > o.left && rect.left <= o.right && o.left <= rect.right && rect.top <= o.bottom &&
             o.top <= rect.bottom;
    });
    if (!clear) continue;
    map.siteMarks.back().labelRect = rect;
    const long double lon = MapLongitude(site.Longitude);
    canvas.SetBrushColour(site.Latitude > 45 || (lon > 65 && lon < 85) ? clWhite : clAqua);
    canvas.TextOut(p.x + 5, p.y - 4, label);
  }
  canvas.SetFont(remembered);
}

void DrawGrid(TMapW& map, Canvas& canvas) {
  canvas.SetPenColour(clBlack);
  canvas.SetPenWidth(1);
  const BrushStyle brush = canvas.GetBrushStyle();
  canvas.SetBrushStyle(BrushStyle::Clear);
  const std::int32_t a = static_cast<std::int32_t>(RoundHalfEven(map.radiusX));
  const std::int32_t r = static_cast<std::int32_t>(RoundHalfEven(map.radiusY));
  const std::int32_t s = a / 6;
  std::int32_t left = map.centreX - s / 2, right = map.centreX + s / 2;
  for (int i = 0; i < 6; ++i) {
    canvas.Ellipse(left, map.centreY - r, right + 1, map.centreY + r + 1);
    left -= s;
    right += s;
  }
  for (const int lat : {-60, -30, 0, 30, 60}) {
    if (lat == 0) {
      canvas.Line(map.centreX - a, map.centreY, map.centreX + a, map.centreY);
      continue;
    }
    const long double alat = std::abs(lat);
    const std::int32_t ha = static_cast<std::int32_t>(RoundHalfEven(map.radiusX / std::tan(alat * kDegToRad)));
    const std::int32_t va = static_cast<std::int32_t>(RoundHalfEven((1 - alat / 90) * map.radiusY));
    const std::int32_t poleY = lat > 0 ? map.centreY - r : map.centreY + r;
    const MapPixel east = GeoToPixel(map, kSeamEast, lat);
    const std::int32_t westX = 2 * map.centreX - east.x;
    // Counter-clockwise on the screen: west to east under the north pole, east to west over the south pole.
    if (lat > 0)
      canvas.Arc(map.centreX - ha, poleY - va, map.centreX + ha, poleY + va, westX, east.y, east.x, east.y);
    else
      canvas.Arc(map.centreX - ha, poleY - va, map.centreX + ha, poleY + va, east.x, east.y, westX, east.y);
  }
  canvas.SetBrushStyle(brush);
}

}  // namespace

void DrawGlobe(TMapW& map, Canvas& canvas, const PixelRect& chartArea, const SiteList& sites, bool globeSitePicked) {
  GlobeGeometry(map, chartArea);
  map.slotX.fill(-100);
  map.slotY.fill(-100);
  const std::int32_t a = static_cast<std::int32_t>(map.radiusX), r = static_cast<std::int32_t>(map.radiusY);
  canvas.SetPenColour(clBlack);
  canvas.SetPenWidth(1);
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColour(clAqua);
  canvas.SetFontColour(clBlack);
  canvas.Ellipse(map.centreX - a, map.centreY - r, map.centreX + a, map.centreY + r);
  DrawLand(map, canvas);
  DrawSites(map, canvas, sites);
  DrawGrid(map, canvas);
  if (globeSitePicked) {
    canvas.SetPenColour(clBlue);
    canvas.SetBrushColour(clBlue);
    FilledCircle(canvas, map.pickX, map.pickY, 3);
    canvas.SetPenColour(clYellow);
    canvas.SetBrushColour(clYellow);
    FilledCircle(canvas, map.pickX, map.pickY, 2);
  }
}

void DrawSunMoon(TMapW& map, Canvas& canvas, long double sunLon, long double sunLat, long double moonLon,
                 long double moonLat, int satelliteCount, const DayTextAt& dayText) {
  canvas.SetPenMode(PenMode::Copy);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetPenColour(clFuchsia);
  const MapPixel sun = GeoToPixel(map, sunLon, sunLat);
  const MapPixel moon = GeoToPixel(map, moonLon, moonLat);
  canvas.SetBrushColour(clYellow);
  FilledCircle(canvas, sun.x, sun.y, 3);
  canvas.SetBrushColour(clGray);
  FilledCircle(canvas, moon.x, moon.y, 3);
  const int n = std::clamp(satelliteCount, 0, kGlobePixelSlots);
  map.slotX[n] = sun.x;
  map.slotY[n] = sun.y;
  map.slotX[n + 1] = moon.x;
  map.slotY[n + 1] = moon.y;

  // The terminator: the great circle 90 degrees from the point under the Sun.
  canvas.SetPenWidth(2);
  const Mat3 turn = MatMul(RotMatrix(3, 90 - sunLon), RotMatrix(1, 90 - sunLat));
  bool first = true;
  MapPixel last{};
  for (int theta = 0; theta <= 360; theta += 2) {
    const Vec3 v = MatMulVec(turn, Vec3{std::cos(theta * kDegToRad), std::sin(theta * kDegToRad), 0});
    const Spherical s = CartToSphDeg(v);
    const MapPixel p = GeoToPixel(map, s.longitude, s.latitude);
    if (!first && std::abs(p.x - last.x) <= 50 && std::abs(p.y - last.y) <= 20) {
      canvas.LineTo(p.x, p.y);
    } else {
      canvas.MoveTo(p.x, p.y);
    }
    first = false;
    last = p;
  }
  canvas.SetPenWidth(1);

  // The night side.
  if (!dayText) return;
  const std::int32_t a = static_cast<std::int32_t>(RoundHalfEven(map.radiusX));
  const std::int32_t r = static_cast<std::int32_t>(RoundHalfEven(map.radiusY));
  const std::int32_t s = std::max<std::int32_t>((2 * a) / 60, 1);
  const std::int32_t rows = (2 * r) / s + 1;
  const std::string day = std::string("день"_cp);
  for (int j = 1; j <= 70; ++j) {
    for (int k = 1; k <= rows; ++k) {
      const std::int32_t x = map.centreX - a + j * s, y = map.centreY - r + k * s;
      const GeoPoint g = MapToGeo(map, x, y);
      if (!g.onMap) continue;
      const long double lon = g.lon < 0 ? g.lon + 360 : g.lon;
      if (dayText(g.lat, lon).find(day) == std::string::npos) canvas.SetPixel(x, y, clFuchsia);
    }
  }
}

long double HeightAboveEllipsoid(long double distance, long double latitude) {
  const long double s = std::sin(latitude * kDegToRad);
  return distance - (1 - s * s * kShadowEarthFlattening) * kShadowEarthRadius;
}

void DrawGlobeSatellite(TMapW& map, Canvas& canvas, int slot, long double distance, long double lat,
                        long double lon, std::uint8_t illumination, bool largeScale) {
  if (slot < 1 || slot > kGlobePixelSlots) return;
  map.slotHeight[slot - 1] = HeightAboveEllipsoid(distance, lat);
  const MapPixel p = GeoToPixel(map, lon, lat);
  map.slotX[slot - 1] = p.x;
  map.slotY[slot - 1] = p.y;
  const int half = largeScale ? kLargeSatelliteIconHalf : kSatelliteIconHalf;
  QPainter painter(&canvas.Image());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(p.x - half, p.y - half, 2 * half + 1, 2 * half + 1),
                    illumination == kLit ? map.ImageSal : map.ImageSat);
}

QImage SatelliteIcon(bool lit) {
  QImage icon(kSatelliteIconSize, kSatelliteIconSize, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  const QColor panel = lit ? QColor(30, 90, 255) : QColor(40, 40, 70);
  const QColor frame = lit ? QColor(255, 255, 255) : QColor(110, 110, 110);
  const QColor body = lit ? QColor(255, 220, 0) : QColor(90, 90, 90);
  // Two panels on a boom, the body in the middle, an antenna dish on top.
  p.setPen(QPen(frame, 1));
  p.drawLine(2, 12, 22, 12);
  p.setBrush(panel);
  p.drawRect(0, 8, 7, 8);
  p.drawRect(17, 8, 7, 8);
  p.setPen(QPen(frame, 1));
  p.drawLine(3, 8, 3, 16);
  p.drawLine(20, 8, 20, 16);
  p.setBrush(body);
  p.setPen(QPen(lit ? QColor(160, 110, 0) : QColor(20, 20, 20), 1));
  p.drawRect(8, 7, 8, 10);
  p.setPen(QPen(frame, 1));
  p.drawLine(12, 7, 12, 3);
  p.setBrush(lit ? QColor(255, 255, 255) : QColor(120, 120, 120));
  p.drawEllipse(9, 0, 6, 4);
  if (!lit) {
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(6, 21, 18, 21);
  }
  return icon;
}

void GlobeReadoutFields(GlobeReadoutTexts& texts, const std::string& label, long double longitude,
                        long double latitude) {
  texts.field16 = CentreText(label, 7);
  const SplitAngle sb = SplitAngleDMS(longitude * kDegToRad);
  texts.field17 = IntToZeroStr(sb.whole, 3) + " " + IntToZeroStr(sb.minutes, 2) + " " +
                  RealToZeroStr(sb.seconds, 4, 1) + "  ";
  const SplitAngle sa = SplitAngleDMS(latitude * kDegToRad);
  texts.field18.assign(1, sa.sign);
  texts.field18 += IntToZeroStr(sa.whole, 2) + " " + IntToZeroStr(sa.minutes, 2) + " " +
                   RealToZeroStr(sa.seconds, 4, 1) + " ";
}

GlobeReadoutTexts GlobeReadout(TMapW& map, std::int32_t x, std::int32_t y, const PixelRect& chartArea,
                               bool globeSitePicked, GlobeSatellites& globe, const DayTextAt& dayText) {
  GlobeReadoutTexts t;
  if (globeSitePicked) {
    t.field20 = CentreText(map.pickName, 18);
    GlobeReadoutFields(t, std::string("пункт  "_cp), map.pickLon, map.pickLat);
  } else {
    std::string label = std::string("центр"_cp);
    long double lat = 0, lon = kCentralMeridian;
    std::string name;
    if (StrictlyInside(chartArea, x, y)) {
      const GeoPoint g = MapToGeo(map, x, y);
      lat = g.lat;
      lon = g.lon < 0 ? g.lon + 360 : g.lon;
      if (g.onMap) label = std::string("курсор "_cp);
      // Over a site's mark the readout is the site's own place.
      for (const SiteMark& m : map.siteMarks)
        if (std::abs(m.x - x) <= 1 && std::abs(m.y - y) <= 1) {
          name = m.name;
          lat = m.lat;
          lon = m.lon;
        }
    }
    t.field20 = CentreText(name, 18);
    map.pickName = name.size() < 4 ? std::string("Пункт"_cp) : name;
    map.pickLat = lat;
    map.pickLon = lon;
    GlobeReadoutFields(t, label, lon, lat);
  }
  map.pickDayText = CentreText(dayText ? dayText(map.pickLat, map.pickLon) : std::string(), 8);
  t.field21 = map.pickDayText;
  t.field1 = CentreText(VisibleSatellitesText(globe, map.pickLat, map.pickLon), 17);
  return t;
}

PickResult PickPoint(TMapW& map, std::int32_t x, std::int32_t y, bool& globeSitePicked) {
  PickResult result;
  const GeoPoint g = MapToGeo(map, x, y);
  if (globeSitePicked) {
    globeSitePicked = false;
    result.dropped = true;
  }
  if (!g.onMap) return result;
  globeSitePicked = true;
  result.picked = true;
  result.lat = g.lat;
  result.lon = g.lon < 0 ? g.lon + 360 : g.lon;
  map.pickX = x;
  map.pickY = y;
  map.pickLat = result.lat;
  map.pickLon = result.lon;
  map.pickName = std::string("Пункт"_cp);
  for (const SiteMark& m : map.siteMarks)
    if (std::abs(m.x - x) <= 1 && std::abs(m.y - y) <= 1) {
      // A site picked is that site: its own place, not the pixel's, is shown and used.
      result.siteNumber = m.siteNumber;
      map.pickName = m.name;
      result.lat = map.pickLat = m.lat;
      result.lon = map.pickLon = m.lon;
      map.pickX = m.x;
      map.pickY = m.y;
    }
  return result;
}

void NamePickedPoint(TMapW& map, const std::string& currentSiteName) { map.pickName = currentSiteName; }

namespace {

std::string Compact(long double value, int width, int decimals) {
  std::string s = RealToText(value, width, decimals);
  DeleteBlanks(s);
  return s;
}

}  // namespace

GlobeInfo GlobeInfoAt(const TMapW& map, const GlobeSatellites& globe, std::int32_t x, std::int32_t y,
                      long double moment) {
  GlobeInfo info;
  const int n = std::clamp(globe.count, 0, kGlobePixelSlots);
  for (int k = 1; k <= n + 2; ++k) {
    if (std::abs(x - map.slotX[k - 1]) > 3 || std::abs(y - map.slotY[k - 1]) > 3) continue;
    info.object = k;
    if (k == n + 1) {
      info.lines = {std::string(" Солнце в зените"_cp)};
    } else if (k == n + 2) {
      info.lines = {std::string(" Луна в зените"_cp)};
    } else {
      const TElementSet& set = globe.sets[k - 1];
      info.lines.push_back(" " + set.Name);
      if (globe.illumination[k - 1] == kPenumbra) info.lines.push_back(std::string(" полутень"_cp));
      if (globe.illumination[k - 1] == kShadow) info.lines.push_back(std::string(" тень Земли"_cp));
      info.lines.push_back(std::string(" высота "_cp) + Compact(map.slotHeight[k - 1], 12, 3) +
                           std::string(" км"_cp));
      info.lines.push_back(" n " + Compact(set.MeanMotion, 12, 6) + std::string(" об./сутки"_cp));
      info.lines.push_back(" e " + Compact(set.Eccentricity, 12, 6));
      info.lines.push_back(" i " + Compact(set.Inclination, 12, 4) + std::string(" градусы"_cp));
      if (moment != 0 && ElementSetAged(set, moment))
        info.lines.push_back(ElementAgeBoxLine(ElementAgeDays(set, moment)));
    }
    return info;
  }
  // The objects keep their pixels when the box hides: moving back onto one shows its box again without a redraw.
  return info;
}

}  // namespace zen
