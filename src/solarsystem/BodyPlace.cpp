#include "solarsystem/BodyPlace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frames/EarthFigure.h"
#include "frames/Refraction.h"
#include "sites/Sites.h"
#include "solarsystem/BodyTable.h"
#include "solarsystem/EarthShadow.h"
#include "solarsystem/SunState.h"
#include "time/TimeScales.h"

namespace zen {
namespace {

// Directions within 60 degrees of the chart centre are in the field.
constexpr long double kFieldCosine = 0.5L;

// Search of CentreOnBody: 30-minute steps over 30 hours.
constexpr long double kCentreStep = 1.0L / 48;
constexpr int kCentreSteps = 60;

}  // namespace

Vec3 BodyHorizonVector(EphemerisState& ephemeris, const FrameState& frames, const ObserverPlace& observer, int body,
                       bool aberrate) {
  Vec3 rho = BodyLightTime(ephemeris, body, observer);
  if (!ephemeris.ephemerisRecordOk) return {};
  // The Moon is taken from the geocentric observer with geocentric light time: that is already its place in the
  // frame moving with the Earth, so annual aberration would count the Earth's motion during the light time a
  // second time (some 20"). The other bodies come from the barycentric observer and need it.
  if (aberrate && body != kBodyMoon) rho = Aberrate(rho, ephemeris.earthVelocity);
  return MatMulVec(frames.horizonMatrix, MatMulVec(frames.celestialToTrueMatrix, rho));
}

ChartPixel BodyChartPixel(const ChartProjection& chart, long double elevation, long double azimuth) {
  const PlanePoint p = HorizonToPlane(chart, elevation, azimuth);
  return PlaneToPixel(chart, p.xi, p.eta);
}

int ComputeBodies(ChartObjectList& list, EphemerisState& ephemeris, const FrameState& frames, const BodySky& sky) {
  EarthVelocityForAberration(ephemeris, sky.currentMoment);
  const ObserverPlace observer =
      ObserverPlaceAt(ephemeris, sky.currentMoment, frames.observerPosition, frames.celestialToTrueMatrix);
  if (!ephemeris.ephemerisRecordOk) return 0;
  const Vec3 sun = BodyHorizonVector(ephemeris, frames, observer, kBodySun, false);
  if (!ephemeris.ephemerisRecordOk) return 0;
  const bool refract = RefractionApplies(sky.refractionOn, sky.viewState);
  const Vec3 centre = HorizonToJ2000(frames, sky.chart.centreElevation, sky.chart.centreAzimuth).horizon;

  std::array<ChartObject, kBodyCount> entries;
  int count = 0;
  for (int body = 1; body <= kBodyCount; ++body) {
    if (body == kBodyEarth) continue;
    const Vec3 b = BodyHorizonVector(ephemeris, frames, observer, body, true);
    if (!ephemeris.ephemerisRecordOk) continue;
    const PhaseMagnitude pm = PhaseAndMagnitude(body, b, sun, sky.currentMoment, frames.precessionMatrix,
                                                frames.nutationMatrix, frames.horizonMatrix);
    const AzElPoint place = HorizonToAzEl(b, refract);
    ChartObject& e = entries[static_cast<std::size_t>(count)];
    e.number = body;
    e.kind = 'P';
    e.name = BodyName(body);
    e.azimuth = place.azimuth;
    e.elevation = place.elevation;
    e.distance = place.length;
    e.magnitude = pm.magnitude;
    e.phase = pm.fraction;
    e.state = BodyEclipseState(ephemeris, body, sky.currentMoment, frames.celestialToTrueMatrix);
    e.aboveHorizon = place.elevation > 0;
    e.drawn = VecCosAngle(b, centre) > kFieldCosine;
    if (e.drawn) {
      const ChartPixel pixel = BodyChartPixel(sky.chart, e.elevation, e.azimuth);
      e.x = pixel.x;
      e.y = pixel.y;
    } else {
      e.x = e.y = kOutsideConePixel;
    }
    ++count;
  }
  std::stable_sort(entries.begin(), entries.begin() + count,
                   [](const ChartObject& a, const ChartObject& b) { return a.distance > b.distance; });
  int appended = 0;
  for (int i = 0; i < count; ++i)
    if (AppendObject(list, entries[static_cast<std::size_t>(i)])) ++appended;
  return appended;
}

SunStateResult SunState(EphemerisState& ephemeris, const FrameState& frames, long double utcJD, bool refract) {
  SunStateResult result;
  const ObserverPlace observer =
      ObserverPlaceAt(ephemeris, utcJD, frames.observerPosition, frames.celestialToTrueMatrix);
  if (!ephemeris.ephemerisRecordOk) return result;
  // The Sun's apparent place (light time and annual aberration), as the chart shows it; the Earth's velocity is
  // taken here for the moment rather than from the ephemeris state, which this leaves alone.
  const BodyState earth = EarthBarycentric(ephemeris, observer.tdb);
  if (!ephemeris.ephemerisRecordOk) return result;
  const Vec3 rho = Aberrate(BodyLightTime(ephemeris, kBodySun, observer), earth.velocity / 86400);
  if (!ephemeris.ephemerisRecordOk) return result;
  const Vec3 sun = MatMulVec(frames.horizonMatrix, MatMulVec(frames.celestialToTrueMatrix, rho));
  const AzElPoint place = HorizonToAzEl(sun, false);
  result.ok = true;
  result.trueElevation = place.elevation;
  result.elevation = refract && place.length > 0 ? place.elevation + Refraction(place.elevation) : place.elevation;
  result.distance = place.length;
  result.state = SunStateFromElevation(place.elevation, place.length, refract);
  return result;
}

SunStateResult SunStateForChart(EphemerisState& ephemeris, FrameState& frames, const TSite& site,
                                long double currentMoment, bool refractionOn) {
  ObserverFrames(frames, site, currentMoment, kJ2000, 'S');
  return SunState(ephemeris, frames, currentMoment, RefractionApplies(refractionOn, 'S'));
}

std::string SunStateText(EphemerisState& ephemeris, FrameState& frames, long double latitude, long double longitude,
                         long double utcJD, bool refractionOn) {
  const TSite point = SiteFromPoint("", latitude, longitude);
  ObserverFrames(frames, point, utcJD, kJ2000, 'S');
  return SunStateCaption(SunState(ephemeris, frames, utcJD, RefractionApplies(refractionOn, 'S')).state);
}

SubBodyResult SubBodyPoint(EphemerisState& ephemeris, FrameState& frames, int body, long double currentMoment) {
  SubBodyResult result;
  const CelestialMatrices c = CelestialFrames(frames, currentMoment, kJ2000);
  frames.celestialToTrueMatrix = c.celestialToTrue;
  frames.earthRotationMatrix = c.earthRotation;
  Vec3 geocentric = BodyGeocentric(ephemeris, body, currentMoment);
  if (!ephemeris.ephemerisRecordOk) return result;
  // The body as seen from the Earth: annual aberration as for its apparent place (not for the Moon, whose
  // geocentric light time already gives it).
  if (body != kBodyMoon) {
    const BodyState earth = EarthBarycentric(ephemeris, TTToTDB(UtcToTT(currentMoment).jd));
    if (!ephemeris.ephemerisRecordOk) return result;
    geocentric = Aberrate(geocentric, earth.velocity / 86400);
  }
  result.earthFixed = MatMulVec(frames.earthRotationMatrix, MatMulVec(frames.celestialToTrueMatrix, geocentric));
  const Spherical s = CartToSphDeg(result.earthFixed);
  result.longitude = s.longitude;
  result.latitude = s.latitude;
  result.ok = true;
  return result;
}

BodyAzEl BodyAzElAt(EphemerisState& ephemeris, FrameState& frames, const TSite& site, int body, long double utcJD,
                    char viewState, bool refractionOn, const LookObserver* look) {
  BodyAzEl result;
  ObserverFrames(frames, site, utcJD, kJ2000, viewState, look);
  EarthVelocityForAberration(ephemeris, utcJD);
  const ObserverPlace observer =
      ObserverPlaceAt(ephemeris, utcJD, frames.observerPosition, frames.celestialToTrueMatrix);
  if (!ephemeris.ephemerisRecordOk) return result;
  result.horizon = BodyHorizonVector(ephemeris, frames, observer, body, true);
  if (!ephemeris.ephemerisRecordOk) return result;
  result.place = HorizonToAzEl(result.horizon, RefractionApplies(refractionOn, viewState));
  result.ok = true;
  return result;
}

bool CentreOnBody(EphemerisState& ephemeris, FrameState& frames, const TSite& site, int objectNumber,
                  char viewState, bool refractionOn, long double fieldHalfHeight, ChartMomentAndCentre& chart,
                  const LookObserver* look) {
  if (!ValidBody(objectNumber)) return false;
  if (viewState == 'L') {
    const BodyAzEl b =
        BodyAzElAt(ephemeris, frames, site, objectNumber, chart.currentMoment, viewState, refractionOn, look);
    if (!b.ok) return false;
    chart.centreAzimuth = b.place.azimuth;
    chart.centreElevation = b.place.elevation;
    return true;
  }
  for (int k = 0; k <= kCentreSteps; ++k) {
    const long double t = chart.currentMoment + k * kCentreStep;
    const BodyAzEl b = BodyAzElAt(ephemeris, frames, site, objectNumber, t, viewState, refractionOn, look);
    if (!b.ok) return false;
    if (b.place.elevation > 0) {
      chart.currentMoment = t;
      chart.centreAzimuth = b.place.azimuth;
      chart.centreElevation = std::max(b.place.elevation, fieldHalfHeight - 1);
      return true;
    }
  }
  return false;
}

}  // namespace zen
