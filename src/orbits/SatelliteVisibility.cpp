#include "orbits/SatelliteVisibility.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "base/UsableCores.h"
#include "frames/EarthFigure.h"
#include "frames/Topocentric.h"
#include "orbits/SatellitePosition.h"
#include "solarsystem/BodyPlace.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EarthShadow.h"
#include "text/Cp1251.h"
#include "time/NumberText.h"

namespace zen {

/*
 * LightTimePosition: retarded position of a satellite.
 *
 * set, theory  element set and its theory state
 * observer     km, true equator of date
 * t            UTC JD
 * Returns the geocentric position at t - d/c (d the distance at t) and the vector from the observer to it, km.
 */
LightTimeResult LightTimePosition(const TElementSet& set, const TOrbitTheory& theory, const Vec3& observer,
                                  long double t) {
  LightTimeResult r;
  r.position = SatellitePosition(set, theory, t);
  const long double d = VecNorm(r.position - observer);
  r.position = SatellitePosition(set, theory, t - d / kSpeedOfLight / 86400);
  r.fromObserver = r.position - observer;
  return r;
}

HorizonAndPosition SatelliteHorizonAndPosition(FrameState& frames, const TElementSet& set, const TSite& site,
                                               long double t, char viewState, const LookObserver* look) {
  ObserverFrames(frames, site, t, kJ2000, viewState, look);
  const LightTimeResult lt = LightTimePosition(set, InitOrbitTheory(set), frames.observerPosition, t);
  return {MatMulVec(frames.horizonMatrix, lt.fromObserver), lt.position};
}

Vec3 SatelliteHorizonVector(FrameState& frames, const TElementSet& set, const TSite& site, long double t,
                            char viewState, const LookObserver* look) {
  return SatelliteHorizonAndPosition(frames, set, site, t, viewState, look).horizon;
}

float SatellitePhase(const Vec3& observerToSatellite, const Vec3& observerToSun) {
  const Vec3 a = -observerToSatellite;
  const Vec3 b = observerToSun - observerToSatellite;
  const long double na = VecNorm(a), nb = VecNorm(b);
  if (!(na > 0) || !(nb > 0)) return 1;
  return static_cast<float>((1 + VecDot(a, b) / (na * nb)) / 2);
}

float SatelliteMagnitude(float phase, long double distanceKm, float standardMagnitude) {
  if (standardMagnitude >= 50 || phase <= 0.01f || !(distanceKm > 0)) return kNoMagnitude;
  return static_cast<float>(2.5L * Log10(distanceKm * distanceKm / phase) + (standardMagnitude - 15.75L));
}

/*
 * ComputeChartSatellites: satellite entries of the chart object list.
 *
 * Light time (one correction), the horizon frame of the frame state, refraction in view 'S' when on, the
 * illuminated fraction against the Sun's apparent vector (light time, no aberration), the magnitude from the
 * standard magnitude, and the Earth's shadow at the retarded position.
 */
int ComputeChartSatellites(ChartObjectList& list, ElementListState& elements, EphemerisState& ephemeris,
                           const FrameState& frames, const SatelliteSky& sky) {
  if (sky.currentMoment < kFirstSatelliteMoment) return 0;
  const bool lookView = sky.viewState == 'L' && sky.lookSatellite != nullptr;
  const Vec3 observer = lookView ? SatellitePosition(*sky.lookSatellite, sky.currentMoment) : frames.observerPosition;

  // The Sun as seen by the observer of the frames.
  Vec3 sun;
  bool haveSun = false;
  if (ephemeris.ephemerisAvailable) {
    const ObserverPlace place =
        ObserverPlaceAt(ephemeris, sky.currentMoment, frames.observerPosition, frames.celestialToTrueMatrix);
    if (ephemeris.ephemerisRecordOk) {
      sun = BodyHorizonVector(ephemeris, frames, place, kBodySun, false);
      haveSun = ephemeris.ephemerisRecordOk;
    }
  }
  // The geocentric Sun of the shadow test is the same for every satellite of the chart (SatelliteShadow's).
  Vec3 shadowSun;
  if (haveSun) {
    shadowSun = MatMulVec(frames.celestialToTrueMatrix, BodyGeocentric(ephemeris, kBodySun, sky.currentMoment));
    haveSun = ephemeris.ephemerisRecordOk;
  }
  const bool refract = sky.viewState == 'S' && sky.refractionOn;
  const Vec3 centre = HorizonToJ2000(frames, sky.chart.centreElevation, sky.chart.centreAzimuth).horizon;
  const long double cosLimb = std::cos(sky.limbAngle * kDegToRad);

  // The sets taken, in order: in view 'L' the satellite looked from gives its place to the set after it.
  std::vector<int> numbers;
  numbers.reserve(static_cast<std::size_t>(elements.ElementCount));
  for (int i = 1; i <= elements.ElementCount; ++i) {
    if (lookView && ElementAt(elements, i).Name == sky.lookSatellite->Name) {
      ++i;
      if (i > elements.ElementCount) break;
    }
    numbers.push_back(i);
  }
  // Each entry depends on its own set alone (and writes only that set's theory cache), so the entries are
  // computed in slices on several threads and appended in order afterwards: the list is the serial one.
  std::vector<ChartObject> objects(numbers.size());
  // A set that cannot be propagated at the moment (its position the zero vector) is left out and counted.
  std::vector<char> propagated(numbers.size(), 1);
  auto compute = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      // The records and theory states of the sets a few ahead are fetched while this one is computed: each set's
      // two kilobytes lie apart in memory, where the processor does not foresee the reads.
      constexpr std::size_t kAhead = 6;
      if (k + kAhead < to) {
        const std::size_t ahead = static_cast<std::size_t>(numbers[k + kAhead] - 1);
        const char* record = reinterpret_cast<const char*>(&elements.ElementList[ahead]);
        const char* cache = reinterpret_cast<const char*>(&elements.theoryCache[ahead]);
        for (std::size_t line = 0; line < sizeof(TElementSet); line += 64) __builtin_prefetch(record + line);
        for (std::size_t line = 0; line < sizeof(OrbitTheoryCache); line += 64) __builtin_prefetch(cache + line);
      }
      const int i = numbers[k];
      const TElementSet& set = ElementAt(elements, i);
      const TOrbitTheory& theory = ElementTheory(elements, i);
      const LightTimeResult lt = LightTimePosition(set, theory, observer, sky.currentMoment);
      if (VecNorm(lt.position) == 0) {
        propagated[k] = 0;
        continue;
      }
      const Vec3 r = MatMulVec(frames.horizonMatrix, lt.fromObserver);
      const AzElPoint place = HorizonToAzEl(r, refract);
      const float phase = haveSun ? SatellitePhase(r, sun) : 1.0f;
      ChartObject& object = objects[k];
      object.number = i;
      object.kind = 'S';
      object.name = ReportName(set.Name);
      object.azimuth = place.azimuth;
      object.elevation = place.elevation;
      object.distance = place.length;
      object.phase = phase;
      object.magnitude = SatelliteMagnitude(phase, place.length, set.Magnitude);
      object.state = haveSun ? SatelliteShadowWithSun(lt.position, shadowSun) : kLit;
      const long double c = place.length > 0 ? VecCosAngle(r, centre) : -1;
      bool inField = c > 0.5L;
      if (inField && lookView)
        inField = VecCosAngle(r, sky.nadirInChart) < cosLimb || place.length < sky.limbDistance;
      object.x = object.y = kOutsideConePixel;
      if (inField) {
        const PlanePoint plane = HorizonToPlane(sky.chart, place.elevation, place.azimuth);
        const ChartPixel pixel = PlaneToPixel(sky.chart, plane.xi, plane.eta);
        object.x = pixel.x;
        object.y = pixel.y;
      }
      object.aboveHorizon = place.elevation > 0;
      object.drawn = InPlotBox(sky.chart, object.x, object.y);
    }
  };
  const unsigned hardware = UsableCores();
  const std::size_t threads = std::min<std::size_t>(sky.threads > 0 ? sky.threads : hardware,
                                                    std::max<std::size_t>(1, numbers.size() / 500));
  if (threads <= 1) {
    compute(0, numbers.size());
  } else {
    std::vector<std::thread> workers;
    const std::size_t slice = (numbers.size() + threads - 1) / threads;
    for (std::size_t from = slice; from < numbers.size(); from += slice)
      workers.emplace_back(compute, from, std::min(numbers.size(), from + slice));
    compute(0, std::min(numbers.size(), slice));
    for (std::thread& w : workers) w.join();
  }

  int appended = 0;
  list.unpropagatedSatellites = 0;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    if (!propagated[k]) {
      ++list.unpropagatedSatellites;
      continue;
    }
    if (!AppendObject(list, std::move(objects[k]))) break;
    if (appended == 0) list.firstSatelliteObject = list.objectCount;
    ++appended;
  }
  if (!numbers.empty()) elements.WorkElementSet = ElementAt(elements, numbers.back());
  return appended;
}

std::uint8_t LookSatelliteShadow(EphemerisState& ephemeris, const TElementSet& lookSatellite, long double moment) {
  FrameState frames;
  const CelestialMatrices c = CelestialFrames(frames, moment, kJ2000);
  return SatelliteShadow(ephemeris, SatellitePosition(lookSatellite, moment), moment, c.celestialToTrue);
}

/*
 * CentreOnSatellite: chart centre (and, outside view 'L', moment) on the chosen satellite.
 */
bool CentreOnSatellite(FrameState& frames, const TElementSet& chosen, const TSite& site, char viewState,
                       bool refractionOn, long double fieldHalfHeight, SatelliteChartCentre& chart,
                       const LookObserver* look) {
  if (viewState == 'L') {
    const AzElPoint p = HorizonToAzEl(SatelliteHorizonVector(frames, chosen, site, chart.currentMoment, viewState, look), false);
    chart.centreAzimuth = p.azimuth;
    chart.centreElevation = p.elevation;
    return true;
  }
  const bool refract = RefractionApplies(refractionOn, viewState);
  const TOrbitTheory theory = InitOrbitTheory(chosen);
  const long double step = chosen.MeanMotion > 0 ? 1 / (20 * chosen.MeanMotion) : 0.05L;
  const long double last = chart.currentMoment + 1.2L;
  // The steps are counted, not summed, so that rounding cannot add or drop one.
  for (long long k = 0;; ++k) {
    const long double t = chart.currentMoment + k * step;
    ObserverFrames(frames, site, t, kJ2000, viewState, look);
    const LightTimeResult lt = LightTimePosition(chosen, theory, frames.observerPosition, t);
    const AzElPoint p = HorizonToAzEl(MatMulVec(frames.horizonMatrix, lt.fromObserver), refract);
    if (p.elevation > 0) {
      chart.currentMoment = t;
      chart.centreAzimuth = p.azimuth;
      chart.centreElevation = std::max(p.elevation, fieldHalfHeight - 1);
      return true;
    }
    if (t > last) break;
  }
  ObserverFrames(frames, site, chart.currentMoment, kJ2000, viewState, look);
  return false;
}

void PlaceGlobeSatellites(GlobeSatellites& globe, const Vec3& sunEarthFixed, long double moment) {
  if (moment < kFirstSatelliteMoment) globe.count = 0;
  globe.count = std::clamp(globe.count, 0, kGlobeSatelliteSlots);
  FrameState frames;
  const CelestialMatrices c = CelestialFrames(frames, moment, kJ2000);
  for (int i = 0; i < globe.count; ++i) {
    const Vec3 e = MatMulVec(c.earthRotation, SatellitePosition(globe.sets[i], moment));
    globe.earthFixed[i] = e;
    globe.place[i] = CartToSphDeg(e);
    globe.illumination[i] = SatelliteShadowWithSun(e, sunEarthFixed);
  }
}

std::string VisibleSatellitesText(GlobeSatellites& globe, long double latitude, long double longitude) {
  const Vec3 w = -0.001L * GeodeticToGeocentric(0, longitude, latitude);
  const int count = std::clamp(globe.count, 0, kGlobeSatelliteSlots);
  int visible = 0;
  for (int j = 0; j < count; ++j) {
    const Vec3 v = globe.earthFixed[j] + w;
    const long double c = std::clamp(VecCosAngle(v, w), -1.0L, 1.0L);
    globe.elevation[j] = QuadrantAngleDeg(c, std::sqrt(1 - c * c)) - 90;
    if (globe.elevation[j] > 0) ++visible;
  }
  if (count == 0) return std::string("нет спутников"_cp);
  const std::string n = std::to_string(visible);
  if (visible == 0) return std::string("нет видимости"_cp);
  if (visible == 1) return std::string("виден "_cp) + n + std::string(" спутник"_cp);
  if (visible <= 4) return std::string("видно "_cp) + n + std::string(" спутника"_cp);
  if (visible <= 8) return std::string("видно "_cp) + n + std::string(" спут-ков"_cp);
  return n;
}

}  // namespace zen
