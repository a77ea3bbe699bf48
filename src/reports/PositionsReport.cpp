#include "reports/PositionsReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "base/FileSaving.h"
#include "ephemeris/LimbListing.h"
#include "frames/ChartObject.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/ElementFields.h"
#include "orbits/SatellitePosition.h"
#include "orbits/SatelliteVisibility.h"
#include "orbits/TwoBody.h"
#include "sites/Sites.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

constexpr long double kEarthRotationRate = 7.292115e-5L;  // rad/s

std::string Z(long double value, int width, int decimals) { return RealToZeroStr(value, width, decimals); }

const PositionsCaptions kPositionsCaptions{
    "Положения светил"_cp,
    "Международная опорная система отсчёта"_cp,
    {"топоцентрические экваториальные координаты"_cp, "гелиоцентрические эклиптические координаты"_cp,
     "барицентрические галактические координаты"_cp}};
const PositionsCaptions kStateVectorCaptions{
    " Вектор состояния"_cp,
    "Момент пересечения восходящего узла орбиты"_cp,
    {"земная (относительная, вращающаяся) система"_cp, "небесная (абсолютная, эпоха J2000.0) система"_cp,
     "кеплеровские элементы орбиты (истинный экватор)"_cp}};

std::string Shade(std::uint8_t state) {
  if (state == 1) return std::string(" полутень"_cp);
  if (state == 2) return std::string(" тень"_cp);
  return {};
}

std::string CountLine(int count, std::string_view label) { return "  " + std::to_string(count) + "  " + std::string(label); }

}  // namespace

const PositionsCaptions& PositionsCaptionsOf(char mode) {
  return mode == 'P' ? kStateVectorCaptions : kPositionsCaptions;
}

NodeCrossings FindNodeCrossings(const TElementSet& set, long double moment) {
  NodeCrossings result;
  if (!(set.MeanMotion > 0) || !IsUsableElementSet(set)) return result;
  const TOrbitTheory theory = InitOrbitTheory(set);
  const long double period = 1 / set.MeanMotion;
  const long double interval = 0.05L * period;
  const long double fine = 0.0005L * period;
  auto z = [&](long double t) { return SatellitePosition(set, theory, t).z; };
  for (long double t = moment - 2 * period;
       t < moment + 19 * period && static_cast<int>(result.entries.size()) < kNodeCrossingCapacity;
       t += interval) {
    const long double z0 = z(t);
    if (z0 > 0) continue;
    const long double z1 = z(t + interval);
    if (z1 < 0) continue;
    long double crossing = t;
    if (z1 - z0 > 0.0001L) {
      long double tau = t, zt = z0, tauPrev = t, zPrev = z0;
      const long double end = t + interval - fine - 1e-8L;
      do {
        tauPrev = tau;
        zPrev = zt;
        tau += fine;
        zt = z(tau);
      } while (!(zt > 0) && tau <= end);
      crossing = zt != zPrev ? tauPrev - zPrev / (zt - zPrev) * fine : tauPrev;
    }
    const SatelliteStateVector state = SatelliteState(set, theory, crossing);
    result.entries.push_back({crossing, state.position, state.velocity});
    t += 0.9L * period;
  }
  return result;
}

std::vector<std::string> StateVectorReport(const TElementSet& set, const NodeCrossings& crossings, int frame) {
  frame = std::clamp(frame, 0, 2);
  const PositionsCaptions& captions = kStateVectorCaptions;
  std::vector<std::string> lines;
  lines.push_back(" " + std::string(captions.window));
  lines.push_back("  " + std::string(captions.group));
  lines.push_back("  " + std::string(captions.buttons[static_cast<std::size_t>(frame)]));
  const auto& e = crossings.entries;
  if (e.size() < 3) return lines;
  for (std::size_t i = 1; i + 1 < e.size(); ++i) {
    const NodeCrossing& c = e[i];
    lines.emplace_back("  ");
    lines.push_back("  " + CatalogueNumberText(set.CatalogueNumber) + "  " + ReportName(set.Name) +
                    std::string(frame == 0 ? "    спутник"_cp : "  спутник"_cp));
    lines.push_back("  " + DateText(c.moment + 0.125L) + std::string("      дата день месяц год"_cp));
    lines.push_back("  " + TimeText(c.moment + 0.125L) + std::string("    московское декретное зимнее время"_cp));
    auto sixLines = [&](const Vec3& r, const Vec3& v) {
      lines.push_back("  " + Z(r.x, 7, 3) + std::string("      x положение км"_cp));
      lines.push_back("  " + Z(r.y, 7, 3) + std::string("      y положение км"_cp));
      lines.push_back("  " + Z(r.z, 7, 3) + std::string("      z положение км"_cp));
      lines.push_back("  " + Z(v.x, 7, 6) + std::string("      x скорость  км/с"_cp));
      lines.push_back("  " + Z(v.y, 7, 6) + std::string("      y скорость  км/с"_cp));
      lines.push_back("  " + Z(v.z, 7, 6) + std::string("      z скорость  км/с"_cp));
    };
    if (frame == 2) {
      const KeplerianSet k = KeplerianElements(c.position, c.velocity);
      lines.push_back("  " + Z(k.semiAxis, 8, 3) + std::string("    большая полуось  км"_cp));
      lines.push_back("  " + Z(k.eccentricity, 8, 6) + std::string("    эксцентриситет"_cp));
      lines.push_back("  " + Z(k.inclination, 8, 5) + std::string("    угол наклонения  градусы"_cp));
      lines.push_back("  " + Z(k.node, 8, 5) + std::string("    долгота восходящего узла  градусы"_cp));
      lines.push_back("  " + Z(k.argPerigee, 8, 5) + std::string("    аргумент перигея  градусы"_cp));
      lines.push_back("  " + Z(k.meanAnomaly, 8, 5) + std::string("    средняя аномалия  градусы"_cp));
    } else {
      FrameState frames;
      const CelestialMatrices m = CelestialFrames(frames, c.moment, kJ2000);
      if (frame == 0) {
        const Vec3 rf = MatMulVec(m.earthRotation, c.position);
        Vec3 vf = MatMulVec(m.earthRotation, c.velocity);
        vf.x += kEarthRotationRate * rf.y;
        vf.y -= kEarthRotationRate * rf.x;
        sixLines(rf, vf);
      } else {
        sixLines(MatTMulVec(m.celestialToTrue, c.position), MatTMulVec(m.celestialToTrue, c.velocity));
      }
    }
    const long double period = (e[i + 1].moment - c.moment) * 1440;
    const long double previous = (c.moment - e[i - 1].moment) * 1440;
    lines.push_back("  " + Z(period, 10, 6) + std::string("     драконический период минуты"_cp));
    lines.push_back("  " + Z(period - previous, 10, 8) + std::string("    изменение периода минуты за оборот"_cp));
  }
  return lines;
}

std::string RaDecText(long double ra, long double dec) {
  const SplitAngle a = SplitAngleHMS(ra);
  const SplitAngle d = SplitAngleDMS(dec);
  std::string text = IntToZeroStr(a.whole, 2) + ' ' + IntToZeroStr(a.minutes, 2) + ' ' + Z(a.seconds, 5, 2) + "  ";
  text += d.sign;
  text += IntToZeroStr(d.whole, 2) + ' ' + IntToZeroStr(d.minutes, 2) + ' ' + Z(d.seconds, 4, 1);
  return text;
}

std::vector<std::string> PositionsReport(const PositionsInput& input, EphemerisState& ephemeris, int frame) {
  frame = std::clamp(frame, 0, 2);
  std::vector<std::string> lines;
  lines.push_back(UtcDateTimeText(input.moment));
  int stars = 0, satellites = 0;
  const int count = input.objects != nullptr ? input.objects->objectCount : 0;
  const FrameState* frames = input.frames;
  FrameState fallback;
  if (frames == nullptr) {
    ObserverFrames(fallback, input.site, input.moment, kJ2000, 'S');
    frames = &fallback;
  }
  auto at = [&](std::size_t index) { return lines.begin() + static_cast<std::ptrdiff_t>(std::min(index, lines.size())); };

  if (frame == 0) {
    lines.push_back(SiteTextRectangular(input.site));
    lines.push_back(SiteTextGeodetic(input.site));
  }
  for (int n = 0; n < count; ++n) {
    const ChartObject& object = input.objects->objects[static_cast<std::size_t>(n)];
    if (object.kind == '*') {
      if (!object.drawn || input.stars == nullptr || !StarBuffer::Holds(object.number)) continue;
      const StarRecord& star = (*input.stars)[object.number];
      if (frame == 1 && star.MagV > kEclipticMagnitudeLimit) continue;
      const Vec3 direction = StarDirection(star.RaDeg, star.DecDeg, star.PmRa, star.PmDec, input.moment);
      const Spherical place = CartToSph(direction);
      std::string line = "  " + RaDecText(place.longitude, place.latitude);
      if (frame == 0) {
        line += "  " + IntToZeroStr(star.TycNumber != 0 ? star.TycNumber : star.TrcNumber, 7);
      } else {
        const Spherical other =
            CartToSphDeg(frame == 1 ? J2000EquatorToEcliptic(direction) : EquatorToGalactic(direction));
        line += "  ";
        AzElText(line, other.longitude, other.latitude);
      }
      line += "  " + IntToZeroStr(star.HipNumber, 6) + "  " + IntToZeroStr(star.Fk5Number, 4) +
              StarTail(star.MagV, star.Fk5Number, place.longitude, place.latitude);
      lines.push_back(line);
      ++stars;
    } else if (object.kind == 'S' && frame == 0) {
      if (!object.drawn || input.elements == nullptr || object.number < 1 ||
          object.number > input.elements->ElementCount)
        continue;
      const TElementSet& set = ElementAt(*input.elements, object.number);
      const TOrbitTheory theory = InitOrbitTheory(set);
      const LightTimeResult look = LightTimePosition(set, theory, frames->observerPosition, input.moment);
      const Spherical place = CartToSph(MatTMulVec(frames->celestialToTrueMatrix, look.fromObserver));
      std::string line = "  " + RaDecText(place.longitude, place.latitude) + "  " + Z(place.length, 10, 3) + "  " +
                         IntToZeroStr(set.DesignatorCode, 7) + "  " + ReportName(set.Name) + Shade(object.state);
      if (input.objectChosen && input.chosenKind == 'S' && set.DesignatorCode == input.chosenDesignator)
        line += std::string("  центр поля"_cp);
      lines.insert(at(3), line);
      ++satellites;
    } else if (object.kind == 'P' && frame == 1) {
      const int body = object.number;
      if (body == kBodyEarth || body == kBodySun || !ValidBody(body)) continue;
      const long double tdb = TTToTDB(UtcToTT(input.moment).jd);
      const BodyState sun = EphemerisBody(ephemeris, kBodySun, tdb);
      if (!ephemeris.ephemerisRecordOk) continue;
      auto helioLine = [&](const Vec3& v) {
        const Spherical s = CartToSphDeg(J2000EquatorToEcliptic(v));
        std::string line = "  ";
        AzElText(line, s.longitude, s.latitude);
        return line + "  " + Z(s.length / kAstronomicalUnitKm, 8, 5);
      };
      if (body == kBodyMoon) {
        const Vec3 earth = EarthBarycentric(ephemeris, tdb).position - sun.position;
        const Vec3 moon = EphemerisBody(ephemeris, kBodyMoon, tdb).position + earth;
        lines.insert(at(1), helioLine(earth) + "  " + std::string("Земля"_cp));
        lines.insert(at(1), helioLine(moon) + "  " + std::string("Луна"_cp));
      } else {
        const Vec3 v = EphemerisBody(ephemeris, body, tdb).position - sun.position;
        lines.insert(at(1), helioLine(v) + "  " + Z(object.magnitude, 6, 3) + "  " + BodyName(body));
      }
    }
  }
  if (frame == 0) {
    lines.insert(at(3), CountLine(stars, "количество звёзд"_cp));
    lines.insert(at(3), CountLine(satellites, "количество спутников"_cp));
  } else {
    lines.insert(at(1), CountLine(stars, "количество звёзд"_cp));
  }
  lines.insert(lines.begin(), "  " + std::string(kPositionsCaptions.buttons[static_cast<std::size_t>(frame)]));
  return lines;
}

bool SaveReportReplacing(const std::string& path, const std::vector<std::string>& lines) {
  return ReplaceFileContents(path, JoinCrLfLines(lines)).empty();
}

bool SaveReportAppending(const std::string& path, const std::vector<std::string>& lines) {
  return AppendToFile(path, JoinCrLfLines(lines)).empty();
}

}  // namespace zen
