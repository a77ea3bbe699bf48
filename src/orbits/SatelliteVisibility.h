// Satellites as the observer sees them: light time, the horizon vector, the illuminated fraction and brightness,
// the satellite entries of the chart object list, centring the chart on a satellite, the shadow of the satellite
// looked from, and the globe satellites with the text of how many a point of the Earth sees.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frames/ChartObject.h"
#include "frames/ChartProjection.h"
#include "frames/FrameState.h"
#include "frames/Site.h"
#include "orbits/ElementSet.h"
#include "solarsystem/BodyMagnitude.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// Earliest moment for which satellites are computed (JD 2436117.0, 1957 October 4.5).
inline constexpr long double kFirstSatelliteMoment = 2436117.0L;

struct LightTimeResult {
  Vec3 position;  // geocentric, at the retarded moment, km, true of date
  Vec3 fromObserver;  // observer -> satellite, km
};

// LightTimePosition: the satellite where the light that reaches the observer at t left it.
//   set, theory  the element set and its theory state
//   observer     the observer's position, km, true equator of date
//   t            UTC JD
// One correction: the position at t - |P(t) - observer| / c.
LightTimeResult LightTimePosition(const TElementSet& set, const TOrbitTheory& theory, const Vec3& observer,
                                  long double t);

// SatelliteHorizonAndPosition: the observer -> satellite vector in the horizon frame and the retarded geocentric
// position. Rebuilds frames for the site and t (ObserverFrames, view viewState; in view 'L' the observer is *look).
struct HorizonAndPosition {
  Vec3 horizon;   // km, horizon frame (north, west, zenith)
  Vec3 position;  // km, geocentric, true of date, at the retarded moment
};
HorizonAndPosition SatelliteHorizonAndPosition(FrameState& frames, const TElementSet& set, const TSite& site,
                                               long double t, char viewState = 'S',
                                               const LookObserver* look = nullptr);
// The horizon vector alone.
Vec3 SatelliteHorizonVector(FrameState& frames, const TElementSet& set, const TSite& site, long double t,
                            char viewState = 'S', const LookObserver* look = nullptr);

// SatellitePhase: illuminated fraction (1 + cos a) / 2, a the angle at the satellite between the observer and the
// Sun. observerToSatellite and observerToSun in one frame; 1 when either direction is undefined (zero vector).
float SatellitePhase(const Vec3& observerToSatellite, const Vec3& observerToSun);

// SatelliteMagnitude: apparent magnitude 2.5 log10(d^2 / k) + M0 - 15.75 (M0 the standard magnitude at 1412.5 km,
// full phase); 99 when M0 >= 50, k <= 0.01 or d not above 0.
float SatelliteMagnitude(float phase, long double distanceKm, float standardMagnitude);

// The session values the satellite entries of a chart read.
struct SatelliteSky {
  long double currentMoment = 0;  // UTC JD; frames must be ObserverFrames of this moment and view
  char viewState = 'S';
  bool refractionOn = true;
  ChartProjection chart;  // centre direction (degrees), pixel centre and half-sizes of the chart
  // View 'L': the satellite looked from, the nadir direction in the chart frame, the angular radius of the Earth's
  // disc (degrees) and the distance of its limb (km).
  const TElementSet* lookSatellite = nullptr;
  Vec3 nadirInChart;
  long double limbAngle = 0;
  long double limbDistance = 0;
  // Threads that share the work (0: one per processor); the entries are the same for any number.
  unsigned threads = 0;
};

// ComputeChartSatellites: one chart entry per element set of the list, after the bodies.
//   list       entries appended (nothing past its capacity); firstSatelliteObject set to the entry of the first
//              set appended
//   elements   the element list (its cached theory states are used)
//   ephemeris  for the Sun (phase) and the Earth's shadow; without it every phase is 1 and every state 0
// For each set: light-time position, azimuth and elevation (refraction in view 'S' when on), distance, phase,
// magnitude, shadow state, in-field test (within 60 degrees of the chart centre; in view 'L' also off the Earth's
// disc or in front of it), pixel (PlaneToPixel; -30000, -30000 outside the field), drawn = InPlotBox. In view
// 'L' the set named as the satellite looked from is passed over and the one after it taken. A set that cannot be
// propagated at the moment (PropagationFault) gets no entry and is counted in list.unpropagatedSatellites. Nothing
// before kFirstSatelliteMoment. Returns the number of entries appended.
int ComputeChartSatellites(ChartObjectList& list, ElementListState& elements, EphemerisState& ephemeris,
                           const FrameState& frames, const SatelliteSky& sky);

// LookSatelliteShadow: shadow state (0 lit, 1 penumbra, 2 shadow) of the satellite looked from at the moment.
std::uint8_t LookSatelliteShadow(EphemerisState& ephemeris, const TElementSet& lookSatellite, long double moment);

// The part of the session CentreOnSatellite may change.
struct SatelliteChartCentre {
  long double currentMoment = 0;
  long double centreAzimuth = 0;
  long double centreElevation = 0;
};

// CentreOnSatellite: moves the chart to the chosen satellite. In view 'L' the centre becomes its direction now;
// otherwise the first moment from now, in steps of a twentieth of its revolution up to 1.2 days ahead, with the
// satellite above the horizon becomes the current moment and the centre its place there, raised to
// fieldHalfHeight - 1 when lower. Returns false (nothing changed) when it stays below the horizon. The frames are
// left as ObserverFrames of the (new) current moment.
bool CentreOnSatellite(FrameState& frames, const TElementSet& chosenSatellite, const TSite& site, char viewState,
                       bool refractionOn, long double fieldHalfHeight, SatelliteChartCentre& chart,
                       const LookObserver* look = nullptr);

// The satellites of the globe view: up to ten slots.
inline constexpr int kGlobeSatelliteSlots = 10;
struct GlobeSatellites {
  int count = 0;  // globeSatelliteCount
  std::array<TElementSet, kGlobeSatelliteSlots> sets{};
  std::array<Vec3, kGlobeSatelliteSlots> earthFixed{};          // km
  std::array<std::uint8_t, kGlobeSatelliteSlots> illumination{};  // 0 lit, 1 penumbra, 2 shadow
  std::array<long double, kGlobeSatelliteSlots> elevation{};     // degrees, from the last VisibleSatellitesText point
  std::array<Spherical, kGlobeSatelliteSlots> place{};           // longitude, latitude (degrees), distance (km)
};

// PlaceGlobeSatellites: the Earth-fixed position, sub-satellite place and illumination of each globe slot at the
// moment, against the Sun's Earth-fixed position (km). Before kFirstSatelliteMoment the globe has no satellites.
void PlaceGlobeSatellites(GlobeSatellites& globe, const Vec3& sunEarthFixed, long double moment);

// VisibleSatellitesText: how many globe satellites stand above the plane perpendicular to the geocentric radius
// of a point of the Earth (height 0; latitude, east longitude in degrees). Fills the slots' elevations. Windows-1251.
std::string VisibleSatellitesText(GlobeSatellites& globe, long double latitude, long double longitude);

}  // namespace zen
