#include "ephemeris/SatelliteEvents.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/LimbListing.h"
#include "frames/ChartObject.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "solarsystem/BodyMagnitude.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

// Heights at which the search starts and refinements are accepted, km.
constexpr long double kStartClearance = 10;
constexpr long double kLimbTolerance = 1;
constexpr int kStartStepsBack = 50;
constexpr int kFineSteps = 100;
constexpr int kTableMoments = 20;
constexpr int kTableAfterSet = 10;
constexpr int kTableBeforeRise = 9;
// The Earth's rotation rate, rad/s.
constexpr long double kEarthRotationRate = 7.292115e-5L;

long double LatitudeDeg(long double sinLatitude) {
  const long double c = std::sqrt(std::fmax(0.0L, 1 - sinLatitude * sinLatitude));
  return QuadrantAngle(c, sinLatitude) * kRadToDeg;
}

long double SurfaceHeight(const Vec3& v) {
  const long double r = VecNorm(v);
  const long double s = r > 0 ? v.z / r : 0;
  return r - kLimbEarthRadius * (1 - kLimbFlattening * s * s);
}

std::string B(long double value, int width, int decimals) { return RealToText(value, width, decimals); }
std::string Z(long double value, int width, int decimals) { return RealToZeroStr(value, width, decimals); }

// The moment where the height crosses zero between two samples a fine step apart.
long double Interpolate(long double t, long double fine, long double h, long double hPrev) {
  if (h == hPrev) return t;
  return t - fine * h / (h - hPrev);
}

struct OneEvent {
  bool found = false;
  EventRecord record;
};

// One set-and-rise pair from x on.
OneEvent FindEvent(SightLine& line, EphemerisState& ephemeris, const EventRequest& request, long double x) {
  OneEvent result;
  const long double a = 0.01L * request.period;
  const long double fine = a / kFineSteps;
  long double h = HeightOfP(line, ephemeris, x);
  while (h >= 0 && x < request.finish) {
    x += a;
    h = HeightOfP(line, ephemeris, x);
  }
  if (h >= 0) return result;

  // The set: the height falls through zero within the last coarse step.
  long double b = x - a;
  long double hb = HeightOfP(line, ephemeris, b), hPrev = hb;
  for (int i = 0; hb > 0 && i <= 2 * kFineSteps; ++i) {
    hPrev = hb;
    b += fine;
    hb = HeightOfP(line, ephemeris, b);
  }
  const long double set = Interpolate(b, fine, hb, hPrev);
  if (std::fabs(HeightOfP(line, ephemeris, set)) > kLimbTolerance) return result;
  result.record.setMoment = set;
  result.record.setLatitude = LatitudeDeg(line.sinLatitude);

  long double y = set + a;
  h = HeightOfP(line, ephemeris, y);
  while (h <= 0 && y < request.finish) {
    y += a;
    h = HeightOfP(line, ephemeris, y);
  }
  if (!(h > 0)) return result;

  b = y - a;
  hb = HeightOfP(line, ephemeris, b);
  hPrev = hb;
  for (int i = 0; hb < 0 && i <= 2 * kFineSteps; ++i) {
    hPrev = hb;
    b += fine;
    hb = HeightOfP(line, ephemeris, b);
  }
  const long double rise = Interpolate(b, fine, hb, hPrev);
  if (std::fabs(HeightOfP(line, ephemeris, rise)) > kLimbTolerance) return result;
  result.record.riseMoment = rise;
  result.record.riseLatitude = LatitudeDeg(line.sinLatitude);
  result.found = true;
  return result;
}

}  // namespace

SightLine MakeSightLine(const EventRequest& request) {
  SightLine line;
  line.satellite = request.satellite;
  line.otherSatellite = request.otherSatellite;
  line.satelliteTheory = InitOrbitTheory(request.satellite);
  if (request.observedKind == 'S') line.otherTheory = InitOrbitTheory(request.otherSatellite);
  line.observedKind = request.observedKind;
  line.observedBody = request.observedBody;
  return line;
}

long double HeightOfP(SightLine& line, EphemerisState& ephemeris, long double t) {
  FrameState frames;
  const CelestialMatrices m = CelestialFrames(frames, t, kJ2000);
  line.celestialToTrue = m.celestialToTrue;
  line.earthRotation = m.earthRotation;
  const Vec3 s = SatellitePosition(line.satellite, line.satelliteTheory, t);
  line.satellitePosition = s;
  if (line.observedKind == 'S') {
    line.objectPosition = SatellitePosition(line.otherSatellite, line.otherTheory, t);
    line.objectKnown = true;
  } else {
    const Vec3 body = BodyGeocentric(ephemeris, line.observedBody, t);
    line.objectKnown = ephemeris.ephemerisRecordOk && ValidBody(line.observedBody);
    line.objectPosition = MatMulVec(m.celestialToTrue, body);
  }
  line.sight = line.objectPosition - s;
  line.recomputed = false;
  const long double c = VecNorm(s);
  const long double d = VecNorm(line.sight);
  if (!line.objectKnown || !(c > 0) || !(d > 0)) return c;
  const long double k = VecDot(s * -1.0L, line.sight) / (c * d);
  if (!(k >= 0 && d >= c)) return c;
  const long double e = c * k;
  line.p = s + line.sight * (e / d);
  if (line.observedKind != 'S') line.diameter = 2 * BodyRadius(line.observedBody) * e / d;
  const long double pLength = c * std::sqrt(std::fmax(0.0L, 1 - k * k));
  line.sinLatitude = pLength > 0 ? line.p.z / pLength : 0;
  line.recomputed = true;
  return pLength - kLimbEarthRadius * (1 - kLimbFlattening * line.sinLatitude * line.sinLatitude);
}

std::vector<EventRecord> SearchEvents(const EventRequest& request, EphemerisState& ephemeris) {
  std::vector<EventRecord> records;
  if (!(request.period > 0) || !(request.finish >= request.start)) return records;
  SightLine line = MakeSightLine(request);
  long double x = request.start;
  for (int i = 0; i < kStartStepsBack && HeightOfP(line, ephemeris, x) < kStartClearance; ++i)
    x -= 0.01L * request.period;
  for (;;) {
    const OneEvent event = FindEvent(line, ephemeris, request, x);
    if (!event.found) break;
    records.push_back(event.record);
    const long double next = request.observedKind == 'S' ? event.record.riseMoment + 0.01L * request.period
                                                         : event.record.setMoment + 0.9L * request.period;
    // The search must move on; a degenerate geometry that would find the same event again ends it.
    if (!(next > x) || next > request.finish) break;
    x = next;
  }
  return records;
}

std::vector<std::string> EventHeaderLines() {
  static constexpr std::string_view kLines[] = {
      " из центра Земли опущен перпендикуляр"_cp,
      " на линию, соединяющую спутник и небесное тело"_cp,
      " точка P - точка пересечения перпендикуляра и этой линии"_cp,
      "  "_cp,
      " год      I4"_cp,
      " месяц    I3"_cp,
      " день     I3"_cp,
      " часть дня , секунды  F8.1"_cp,
      " положение точки P  в земной системе отсчёта :"_cp,
      " расстояние точки   P   от поверхности Земли (метры) F12.1"_cp,
      " широта  проекции точки на поверхность Земли (град.)  F9.3"_cp,
      " долгота проекции точки на поверхность Земли (град.)  F9.3"_cp,
      " положение спутника в земной системе отсчёта :"_cp,
      " расстояние спутника    от поверхности Земли  (км)   F11.3"_cp,
      " широта  проекции спут. на поверхность Земли (град.)  F9.3"_cp,
      " долгота проекции спут. на поверхность Земли (град.)  F9.3"_cp,
      " небесное тело в орбитальной системе отсчёта :"_cp,
      " зенитное расстояние объекта                 (град.)  F9.3"_cp,
      " азимут объекта в орбитальной системе        (град.)  F9.3"_cp,
      " для Солнца, Луны и планет дана величина :"_cp,
      " проекция диаметра объекта на перпендикуляр   (км)    F8.3"_cp,
      " для Луны, планет и спутников дана величина :"_cp,
      " фаза, как мера освещённости объекта Солнцем (б.р.)   F7.3"_cp,
      " для планет Солнечной системы"_cp,
      " приводится звёздная величина объекта по формату      F5.1"_cp,
      "  "_cp,
  };
  return {std::begin(kLines), std::end(kLines)};
}

bool EventLine(SightLine& line, EphemerisState& ephemeris, long double t, long double limit, std::string& text) {
  text.clear();
  const long double h = HeightOfP(line, ephemeris, t);
  if (!line.recomputed || std::fabs(h) > limit) return false;
  const Spherical p = CartToSphDeg(MatMulVec(line.earthRotation, line.p));
  text = DateDaySecondsText(t) + B(h * 1000, 12, 1) + B(p.latitude, 9, 3) + B(p.longitude, 9, 3);
  const SatelliteStateVector state = SatelliteState(line.satellite, line.satelliteTheory, t);
  const Spherical s = CartToSphDeg(MatMulVec(line.earthRotation, state.position));
  text += B(SurfaceHeight(state.position), 11, 3) + B(s.latitude, 9, 3) + B(s.longitude, 9, 3);
  const AzElPoint orbital = HorizonToAzZd(MatMulVec(OrbitalFrame(state.position, state.velocity), line.sight));
  text += B(orbital.elevation, 9, 3) + B(orbital.azimuth, 9, 3);
  if (line.observedKind != 'S') {
    text += B(line.diameter, 8, 3);
    if (line.observedBody != kBodyEarth && line.observedBody != kBodySun) {
      const Vec3 sun = MatMulVec(line.celestialToTrue, BodyGeocentric(ephemeris, kBodySun, t)) - state.position;
      FrameState frames;
      CelestialFrames(frames, t, kJ2000);
      Mat3 identity;
      identity.m = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
      const PhaseMagnitude pm = PhaseAndMagnitude(line.observedBody, line.sight, sun, t, frames.precessionMatrix,
                                                  frames.nutationMatrix, identity);
      text += B(pm.fraction, 7, 3);
      if (pm.magnitude < 25) text += B(pm.magnitude, 5, 1);
    }
  } else {
    const Vec3 sun = MatMulVec(line.celestialToTrue, BodyGeocentric(ephemeris, kBodySun, t)) - line.objectPosition;
    const Vec3 toObserver = state.position - line.objectPosition;
    float phase = 1;
    if (VecNorm(sun) > 0 && VecNorm(toObserver) > 0)
      phase = static_cast<float>((1 + VecCosAngle(toObserver, sun)) / 2);
    text += B(phase, 7, 3);
  }
  return true;
}

EventListing ComputeEvents(const EventRequest& request, EphemerisState& ephemeris) {
  EventListing listing;
  listing.records = SearchEvents(request, ephemeris);
  listing.lines = EventHeaderLines();
  SightLine line = MakeSightLine(request);
  std::string text;
  auto print = [&](long double t) {
    if (EventLine(line, ephemeris, t, request.limit, text)) listing.lines.push_back(text);
  };
  // Moments t0, t0 + dir step, ... while the height does not exceed the limit, at most kTableMoments of them.
  auto run = [&](long double t0, long double direction) {
    std::vector<long double> moments;
    for (int j = 0; j < kTableMoments; ++j) {
      const long double t = t0 + direction * j * request.step;
      if (HeightOfP(line, ephemeris, t) > request.limit) break;
      moments.push_back(t);
    }
    return moments;
  };
  for (const EventRecord& record : listing.records) {
    ++listing.lineCount;
    listing.lines.emplace_back("  ");
    listing.lines.push_back(B((record.riseMoment - record.setMoment) * 86400, 18, 1) +
                            std::string("  продолжительность события в секундах"_cp));
    listing.lines.emplace_back("  ");
    if (request.visibility) {
      print(record.setMoment);
      print(record.riseMoment);
      continue;
    }
    std::vector<long double> before = run(record.setMoment, -1);
    std::reverse(before.begin(), before.end());
    for (long double t : before) print(t);
    for (int j = 1; j <= kTableAfterSet; ++j) print(record.setMoment + j * request.step);
    for (int j = kTableBeforeRise; j >= 0; --j) print(record.riseMoment - j * request.step);
    const std::vector<long double> after = run(record.riseMoment + request.step, +1);
    for (long double t : after) print(t);
  }
  return listing;
}

std::vector<std::string> ViewBlockLines(const ViewBlockInput& input) {
  std::vector<std::string> lines;
  lines.emplace_back("  ");
  lines.emplace_back("  взгляд со спутника"_cp);
  lines.push_back("  " + input.sunElevationText);
  lines.push_back(UtcDateTimeText(input.moment));
  const SatelliteStateVector state = SatelliteState(input.satellite, input.moment);
  auto vectorLines = [&](const Vec3& r, const Vec3& v) {
    lines.push_back("  " + Z(r.x, 11, 3) + "  " + Z(r.y, 11, 3) + "  " + Z(r.z, 11, 3) + std::string("  км"_cp));
    lines.push_back("    " + Z(v.x, 9, 6) + "    " + Z(v.y, 9, 6) + "    " + Z(v.z, 9, 6) +
                    std::string("  км/с"_cp));
  };
  lines.emplace_back("  истинный экватор , положения и скорости"_cp);
  vectorLines(state.position, state.velocity);
  Mat3 earth;
  earth.m = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Mat3 orbital = earth;
  if (input.frames != nullptr) {
    earth = input.frames->earthRotationMatrix;
    orbital = input.frames->horizonMatrix;
  }
  const Vec3 rf = MatMulVec(earth, state.position);
  Vec3 vf = MatMulVec(earth, state.velocity);
  vf.x += kEarthRotationRate * rf.y;
  vf.y -= kEarthRotationRate * rf.x;
  lines.emplace_back("  гринвичский меридиан , положения и скорости"_cp);
  vectorLines(rf, vf);
  const Spherical g = CartToSphDeg(rf);
  lines.emplace_back("  географические сферические координаты"_cp);
  lines.push_back("  " + Z(g.longitude, 10, 6) + std::string("  долгота градусы"_cp));
  lines.push_back("  " + Z(g.latitude, 10, 6) + std::string("  широта  градусы"_cp));
  lines.push_back("  " + Z(g.length, 10, 3) + std::string("  расстояние км"_cp));

  const ChartObject* sun = nullptr;
  if (input.objects != nullptr) {
    const int count = input.objects->objectCount;
    for (int n = 0; n < count && sun == nullptr; ++n) {
      const ChartObject& object = input.objects->objects[static_cast<std::size_t>(n)];
      if (object.kind == 'P' && object.number == kBodySun) sun = &object;
    }
  }
  const Vec3 nadir = input.nadirInChart;
  if (sun != nullptr) {
    lines.emplace_back("  ");
    lines.push_back(std::string("  орбитальная система , "_cp) + sun->name);
    lines.push_back("  " + Z(sun->azimuth, 7, 3) + std::string("  азимут"_cp));
    lines.push_back("  " + Z(90 - sun->elevation, 7, 3) + std::string("  зенитное расстояние"_cp));
    const Vec3 u = SphToCartWest(sun->distance, sun->elevation, sun->azimuth);
    const AimingPoint aim = AimingPointOf(u, nadir, orbital, earth, true);
    lines.emplace_back("  ");
    lines.push_back(std::string("  вектор параметр для объекта "_cp) + std::string("Солнце"_cp));
    lines.emplace_back("  земная (вращающаяся) система координат"_cp);
    lines.push_back("     " + Z(aim.longitude, 7, 3) + std::string("  географическая долгота градусы"_cp));
    lines.push_back("     " + Z(aim.latitude, 7, 3) + std::string("  географическая широта  градусы"_cp));
    lines.push_back("  " + Z(aim.height, 10, 3) + std::string("  расстояние от поверхности Земли км"_cp));
    if (aim.scatteringAngle > -90)
      lines.push_back("     " + Z(aim.scatteringAngle, 7, 3) + std::string("  угол рассеяния  градусы"_cp));
  }
  const long double limbAngle = input.limbAngle;
  const long double limbDistance = input.limbDistance;
  const long double hL = limbAngle - 90;
  const Spherical limb =
      CartToSphDeg(MatMulVec(earth, MatTMulVec(orbital, SphToCartWest(limbDistance, hL, 0) - nadir)));
  lines.emplace_back("  ");
  lines.emplace_back("  орбитальная система , точка лимба по курсу"_cp);
  lines.push_back("  " + Z(0, 7, 3) + std::string("  азимут градусы"_cp));
  lines.push_back("  " + Z(90 - hL, 7, 3) + std::string("  зенитное расстояние градусы"_cp));
  lines.emplace_back("  ");
  lines.emplace_back("  земная система , точка лимба по курсу"_cp);
  lines.push_back("  " + Z(limb.longitude, 7, 3) + std::string("  географическая долгота градусы"_cp));
  lines.push_back("  " + Z(limb.latitude, 7, 3) + std::string("  географическая широта градусы"_cp));
  return lines;
}

}  // namespace zen
