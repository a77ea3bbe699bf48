// GCC 12 warns falsely (-Wrestrict, its bug 105329) on "literal" + std::string temporaries, which these lines
// are built from.
#pragma GCC diagnostic ignored "-Wrestrict"

#include "ephemeris/LimbListing.h"

#include <cmath>

#include "frames/ChartObject.h"
#include "frames/Constellations.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "orbits/SatellitePosition.h"
#include "orbits/TwoBody.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/Ephemeris.h"
#include "stars/StarCatalogue.h"
#include "stars/StarNames.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "time/NumberText.h"

namespace zen {
namespace {

constexpr long double kEarthRadiusSquared = 40680669.8596L;

std::string Z(long double value, int width, int decimals) { return RealToZeroStr(value, width, decimals); }

// The field of the limb listing: limit degrees either side of the track, limit degrees up from the limb.
bool InLimbField(long double azimuth, long double elevation, long double limbElevation, long double limit) {
  if (azimuth > 180) azimuth -= 360;
  const long double rise = elevation - limbElevation;
  return std::fabs(azimuth) < limit && rise > 0 && rise < limit;
}

long double SurfaceHeight(long double distance, long double latitudeDeg) {
  const long double s = std::sin(latitudeDeg * kDegToRad);
  return distance - kAimEarthRadius * (1 - kAimFlattening * s * s);
}

}  // namespace

AimingPoint AimingPointOf(const Vec3& u, const Vec3& e, const Mat3& orbital, const Mat3& earth, bool scatter) {
  AimingPoint result;
  const long double uu = VecDot(u, u);
  const long double k = uu > 0 ? VecDot(e, u) / uu : 0;
  const Vec3 p = u * k - e;
  if (scatter) {
    const long double a = VecNorm(p);
    if (a < kAimThresholdRadius) {
      result.scatteringAngle = kNoScatteringAngle;
    } else {
      const Vec3 t = (p * (kAimEarthRadius / a) + e) * -1.0L;
      const Vec3 w = t + u;
      const long double c = VecCosAngle(w, t);
      result.scatteringAngle = QuadrantAngle(c, std::sqrt(std::fabs(1 - c * c))) * kRadToDeg;
    }
  }
  const Spherical s = CartToSphDeg(MatMulVec(earth, MatTMulVec(orbital, p)));
  result.longitude = s.longitude;
  result.latitude = s.latitude;
  result.height = SurfaceHeight(s.length, s.latitude);
  return result;
}

void AzElText(std::string& text, long double first, long double second) {
  const SplitAngle a = SplitAngleDMS(first * kDegToRad);
  text += IntToZeroStr(a.whole, 3) + ' ' + IntToZeroStr(a.minutes, 2) + ' ' + RealToZeroStr(a.seconds, 4, 1);
  const SplitAngle b = SplitAngleDMS(second * kDegToRad);
  text += "  ";
  text += b.sign;
  text += IntToZeroStr(b.whole, 2) + ' ' + IntToZeroStr(b.minutes, 2) + ' ' + RealToZeroStr(b.seconds, 4, 1);
}

std::string StarTail(float magV, std::int16_t fk5, long double ra, long double dec) {
  std::string text = "  " + RealToZeroStr(magV, 6, 3) + std::string("  * ");
  if (const ConstellationName* name = FindConstellationName(ConstellationOf(ra, dec, 2000))) text += name->russian;
  text += ' ';
  if (fk5 != 0) text += StarNameByFk5(fk5);
  return text;
}

void LimbListing(std::vector<std::string>& lines, const LimbListingInput& input, EphemerisState& ephemeris) {
  const std::string heading(" взгляд со спутника на точку лимба по курсу"_cp);
  if (lines.empty()) {
    lines.push_back(heading);
  } else {
    lines.insert(lines.end() - 1, heading);
  }
  static constexpr std::string_view kFormatLines[] = {
      " выходные параметры на текущий момент времени"_cp,
      " 1x,i4,1x,i2,1x,i2,2x,i2,1x,i2,1x,f6.3"_cp,
      " год месяц день час минуты секунды"_cp,
      " спутник  географические координаты"_cp,
      " 1x,f10.6,2x,f10.6,2x,f10.3,2x,f10.3"_cp,
      " долгота широта (градусы) расстояние высота (км)"_cp,
      " Солнце   орбитальные координаты"_cp,
      " 1x,f7.3,2x,f7.3,2x,f13.3"_cp,
      " азимут зенитное расстояние (градусы) расстояние (км)"_cp,
      " Солнце прицельный параметр  географические координаты"_cp,
      " 1x,f7.3,2x,f7.3,2x,f13.3"_cp,
      " долгота широта (градусы) высота (км)"_cp,
      " Солнце"_cp,
      " 1x,f7.3"_cp,
      " угол рассеяния (градусы)"_cp,
      " точка лимба  орбитальные координаты"_cp,
      " 1x,f10.6,2x,f10.6,2x,f10.3"_cp,
      " азимут зенитное расстояние (градусы) расстояние (км)"_cp,
      " точка лимба  географические координаты"_cp,
      " 1x,f10.6,2x,f10.6"_cp,
      " долгота широта (градусы)"_cp,
      " 1x,i3  количество звёзд"_cp,
      " далее для каждой звезды"_cp,
      " 1x,f6.3,2x,f7.3,2x,f7.3,2x,f7.3,2x,f8.3,2x,i4,2x,i8,2x,f6.3"_cp,
      " орбитальные  азимут зенитное расстояние (градусы)"_cp,
      " прицельный параметр географические координаты"_cp,
      " долгота широта (градусы) высота (км)"_cp,
      " два номера звезды ФК5 Хиппаркос звёздная величина"_cp,
      " 1x,i3  количество светил (Солнце, Луна, планеты)"_cp,
      " далее для каждого объекта"_cp,
      " 1x,f6.3,2x,f7.3,2x,f7.3,2x,f7.3,2x,f8.3,2x,f15.3"_cp,
      " орбитальные  азимут зенитное расстояние (градусы)"_cp,
      " прицельный параметр географические координаты"_cp,
      " долгота широта (градусы) высота расстояние (км)"_cp,
      " 1x,i3  количество спутников"_cp,
      " далее для каждого спутника"_cp,
      " 1x,f6.3,2x,f7.3,2x,f7.3,2x,f7.3,2x,f8.3,2x,f10.3"_cp,
      " орбитальные  азимут зенитное расстояние (градусы)"_cp,
      " прицельный параметр географические координаты"_cp,
      " долгота широта (градусы) высота расстояние (км)"_cp,
  };
  for (std::string_view line : kFormatLines) lines.emplace_back(line);

  const TOrbitTheory lookTheory = InitOrbitTheory(input.lookSatellite);
  std::vector<TOrbitTheory> theories;
  if (input.elements != nullptr) {
    theories.reserve(static_cast<std::size_t>(input.elements->ElementCount));
    for (int i = 1; i <= input.elements->ElementCount; ++i)
      theories.push_back(InitOrbitTheory(ElementAt(*input.elements, i)));
  }

  FrameState frames;
  for (int k = 0; k < kLimbBlockCount; ++k) {
    const long double t = input.moment + k * input.step;
    lines.emplace_back();
    lines.push_back(" " + DateTimeText(t) + std::string("  год месяц день час минуты секунды"_cp));

    const SatelliteStateVector state = SatelliteState(input.lookSatellite, lookTheory, t);
    const LookObserver look{state.position, OrbitalFrame(state.position, state.velocity)};
    ObserverFrames(frames, input.site, t, kJ2000, 'L', &look);
    const Mat3& c = frames.celestialToTrueMatrix;
    const Mat3& e = frames.earthRotationMatrix;
    const Mat3& o = frames.horizonMatrix;
    const Vec3 s = frames.observerPosition;
    const Vec3 toCentre = MatMulVec(o, s * -1.0L);
    EarthVelocityForAberration(ephemeris, t);

    // The satellite's own place.
    const Spherical sat = CartToSphDeg(MatMulVec(e, s));
    lines.push_back(" " + Z(sat.longitude, 10, 6) + "  " + Z(sat.latitude, 10, 6) + "  " + Z(sat.length, 10, 3) +
                    "  " + Z(SurfaceHeight(sat.length, sat.latitude), 10, 3) +
                    std::string("  спутник долг. шир. расст. выс."_cp));

    // The Sun, its aiming point and scattering angle.
    // Bodies as the stars below: the apparent direction of the frame moving with the Earth (light time, annual
    // aberration; the Moon with its geocentric light time needs none), then the satellite's parallax.
    auto apparent = [&](int body, const Vec3& geocentric) {
      return body == kBodyMoon || !ephemeris.ephemerisRecordOk ? geocentric
                                                               : Aberrate(geocentric, ephemeris.earthVelocity);
    };
    const Vec3 sunGeocentric = apparent(kBodySun, BodyGeocentric(ephemeris, kBodySun, t));
    const Vec3 sunU = MatMulVec(o, MatMulVec(c, sunGeocentric) - s);
    const AzElPoint sun = HorizonToAzEl(sunU, false);
    lines.push_back(" " + Z(sun.azimuth, 7, 3) + "  " + Z(90 - sun.elevation, 7, 3) + "  " + Z(sun.length, 13, 3) +
                    std::string("  Солнце азимут зенит. расст. орбит."_cp));
    const AimingPoint sunAim = AimingPointOf(sunU, toCentre, o, e, true);
    lines.push_back(" " + Z(sunAim.longitude, 7, 3) + "  " + Z(sunAim.latitude, 7, 3) + "  " +
                    Z(sunAim.height, 13, 3) + std::string("  Солнце парам."_cp) +
                    std::string("  географ. долг. шир. выс."_cp));
    // Behind the Earth the Sun's light scatters nowhere: the field says so instead of printing the marker value.
    const std::string angle = sunAim.scatteringAngle == kNoScatteringAngle ? std::string("    нет"_cp)
                                                                           : Z(sunAim.scatteringAngle, 7, 3);
    lines.push_back(" " + angle + std::string("  Солнце угол рассеяния"_cp));

    // The limb straight ahead. A satellite below the surface has no limb: its distance is taken as 0.
    const long double b = std::sqrt(std::fmax(0.0L, VecDot(s, s) - kEarthRadiusSquared));
    const long double eta = QuadrantAngle(b, kAimEarthRadius) * kRadToDeg;
    const long double limbElevation = eta - 90;
    lines.push_back(" " + Z(0, 10, 6) + "  " + Z(90 - limbElevation, 10, 6) + "  " + Z(b, 10, 3) +
                    std::string("  точка лимба азимут зенит. расст. орбит."_cp));
    const Vec3 limbVector{b * std::cos(limbElevation * kDegToRad), 0, b * std::sin(limbElevation * kDegToRad)};
    const Spherical limb = CartToSphDeg(MatMulVec(e, MatTMulVec(o, limbVector) + s));
    lines.push_back(" " + Z(limb.longitude, 10, 6) + "  " + Z(limb.latitude, 10, 6) +
                    std::string("  точка лимба географические долгота широта"_cp));

    auto objectLine = [&](const Vec3& u, const AzElPoint& place) {
      const AimingPoint aim = AimingPointOf(u, toCentre, o, e, false);
      long double azimuth = place.azimuth;
      if (azimuth > 180) azimuth -= 360;
      return " " + Z(azimuth, 6, 3) + "  " + Z(90 - place.elevation, 7, 3) + "  " + Z(aim.longitude, 7, 3) + "  " +
             Z(aim.latitude, 7, 3) + "  " + Z(aim.height, 8, 3);
    };

    // Stars. The Hipparcos number is written in the 8 digits its format line announces.
    std::vector<std::string> found;
    if (input.stars != nullptr) {
      const int count = std::min(input.starCount, StarBuffer::Capacity());
      for (int n = 1; n <= count; ++n) {
        const StarRecord& star = (*input.stars)[n];
        if (!(star.MagV < input.magnitudeLimit)) continue;
        const Vec3 direction =
            Aberrate(StarDirection(star.RaDeg, star.DecDeg, star.PmRa, star.PmDec, input.moment),
                     ephemeris.earthVelocity);
        const Vec3 u = MatMulVec(o, MatMulVec(c, direction));
        const AzElPoint place = HorizonToAzEl(u, false);
        if (!InLimbField(place.azimuth, place.elevation, limbElevation, input.limit)) continue;
        found.push_back(objectLine(u, place) + "  " +
                        WordToZeroStr(static_cast<std::uint16_t>(star.Fk5Number), 4) + "  " +
                        IntToZeroStr(star.HipNumber, 8) + "  " + Z(star.MagV, 6, 3));
      }
    }
    lines.push_back(" " + WordToZeroStr(static_cast<std::uint16_t>(found.size()), 3) +
                    std::string("  количество звёзд"_cp) + std::string("  орбит. коорд. , парам. , зв. вел."_cp));
    lines.insert(lines.end(), found.begin(), found.end());

    // Solar-system bodies.
    found.clear();
    for (int body = 1; body <= kBodyCount; ++body) {
      if (body == kBodyEarth) continue;
      const Vec3 geocentric = body == kBodySun ? sunGeocentric : BodyGeocentric(ephemeris, body, t);
      if (!ephemeris.ephemerisRecordOk) continue;
      const Vec3 seen = body == kBodySun ? geocentric : apparent(body, geocentric);
      const Vec3 u = MatMulVec(o, MatMulVec(c, seen) - s);
      const AzElPoint place = HorizonToAzEl(u, false);
      if (!InLimbField(place.azimuth, place.elevation, limbElevation, input.limit)) continue;
      found.push_back(objectLine(u, place) + "  " + Z(place.length, 15, 3) + "  " + BodyName(body));
    }
    lines.push_back(" " + WordToZeroStr(static_cast<std::uint16_t>(found.size()), 3) +
                    std::string("  количество светил"_cp) + std::string("  орб. к. , парам. , расст."_cp));
    lines.insert(lines.end(), found.begin(), found.end());

    // Other satellites; the look-from satellite is within 10 km of itself and drops out.
    found.clear();
    if (input.elements != nullptr) {
      for (int i = 1; i <= input.elements->ElementCount; ++i) {
        const TElementSet& set = ElementAt(*input.elements, i);
        const Vec3 relative = SatellitePosition(set, theories[static_cast<std::size_t>(i - 1)], t) - s;
        if (!(VecNorm(relative) > 10)) continue;
        const Vec3 u = MatMulVec(o, relative);
        const AzElPoint place = HorizonToAzEl(u, false);
        if (!InLimbField(place.azimuth, place.elevation, limbElevation, input.limit)) continue;
        found.push_back(objectLine(u, place) + "  " + Z(place.length, 10, 3) + "  " + ReportName(set.Name));
      }
    }
    lines.push_back(" " + WordToZeroStr(static_cast<std::uint16_t>(found.size()), 3) +
                    std::string("  количество спутников"_cp) + std::string("  орб. к. , парам. , расст."_cp));
    lines.insert(lines.end(), found.begin(), found.end());
  }
}

int InsertFieldObjects(std::vector<std::string>& lines, std::size_t index, const FieldObjectsInput& input) {
  if (index > lines.size()) index = lines.size();
  const auto at = [&] { return lines.begin() + static_cast<std::ptrdiff_t>(index); };
  int stars = 0, bodies = 0, satellites = 0;
  auto shade = [](std::uint8_t state) {
    if (state == 1) return std::string(" полутень"_cp);
    if (state == 2) return std::string(" тень"_cp);
    return std::string();
  };
  if (input.objects != nullptr) {
    const int count = input.objects->objectCount;
    for (int n = 0; n < count; ++n) {
      const ChartObject& object = input.objects->objects[static_cast<std::size_t>(n)];
      if (!object.drawn) continue;
      if (!(input.rect.left < object.x && object.x < input.rect.right && input.rect.top < object.y &&
            object.y < input.rect.bottom))
        continue;
      std::string line = "  ";
      AzElText(line, object.azimuth, object.elevation);
      line += "  ";
      if (object.kind == '*') {
        if (input.stars == nullptr || !StarBuffer::Holds(object.number)) continue;
        const StarRecord& star = (*input.stars)[object.number];
        const std::int32_t deep = star.TycNumber != 0 ? star.TycNumber : star.TrcNumber;
        const Spherical place =
            CartToSph(StarDirection(star.RaDeg, star.DecDeg, star.PmRa, star.PmDec, input.moment));
        line += IntToZeroStr(deep, 7) + "  " + IntToZeroStr(star.HipNumber, 6) + "  " +
                IntToZeroStr(star.Fk5Number, 4) + StarTail(star.MagV, star.Fk5Number, place.longitude,
                                                           place.latitude);
        ++stars;
      } else if (object.kind == 'P') {
        if (object.number == kBodyMoon) {
          line += RealToZeroStr(object.distance, 10, 3);
        } else {
          line += RealToZeroStr(object.distance / kAstronomicalUnitKm, 10, 6);
        }
        line += "  " + object.name + shade(object.state);
        ++bodies;
      } else if (object.kind == 'S') {
        const TElementSet* set = nullptr;
        if (input.elements != nullptr && object.number >= 1 && object.number <= input.elements->ElementCount)
          set = &ElementAt(*input.elements, object.number);
        const std::int32_t designator = set != nullptr ? set->DesignatorCode : 0;
        line += RealToZeroStr(object.distance, 10, 3) + "  " + IntToZeroStr(designator, 7) + "  " +
                (set != nullptr ? set->Name : object.name) + shade(object.state);
        if (input.objectChosen && input.chosenKind == 'S' && set != nullptr &&
            designator == input.chosenDesignator)
          line += std::string("  центр поля"_cp);
        ++satellites;
      } else {
        continue;
      }
      lines.insert(at(), line);
    }
  }
  lines.insert(at(), "  " + std::to_string(stars) + std::string("  количество звёзд"_cp));
  lines.insert(at(), "  " + std::to_string(bodies) + std::string("  количество планет"_cp));
  lines.insert(at(), "  " + std::to_string(satellites) + std::string("  количество спутников"_cp));
  const long double boxWidth = std::max<std::int32_t>(1, input.chart.plotBox.Width());
  const long double boxHeight = std::max<std::int32_t>(1, input.chart.plotBox.Height());
  std::string size = "  ";
  AzElText(size, (input.rect.right - input.rect.left) / boxWidth * input.chart.fieldHalfWidth,
           (input.rect.bottom - input.rect.top) / boxHeight * input.chart.fieldHalfHeight);
  lines.insert(at(), size + std::string("  размер выбранного поля"_cp));
  return stars + bodies + satellites;
}

}  // namespace zen
