// The Sun, the Moon and the planets as the observer sees them: apparent directions, the bodies of the chart,
// day/twilight/night at a site, sub-body points and centring the chart on a body.
//
// These routines read (and some rebuild) the frame state of the moment; the ephemeris state supplies the bodies
// and the Earth's velocity for aberration.
#pragma once

#include <cstdint>

#include "frames/ChartObject.h"
#include "frames/FrameState.h"
#include "frames/Topocentric.h"
#include "solarsystem/BodyMagnitude.h"
#include "solarsystem/BodyPosition.h"
#include "solarsystem/Ephemeris.h"

namespace zen {

// BodyHorizonVector: the observer-to-body vector in the horizon frame of the frame state, km.
//   observer    the observer of the frame state's moment (ObserverPlaceAt)
//   aberrate    apply annual aberration with ephemeris.earthVelocity (the caller has refreshed it for the moment);
//               never to the Moon, whose geocentric light time already gives its place as seen from the Earth
// Light time (BodyLightTime), then aberration, then celestialToTrueMatrix and horizonMatrix. Valid only while
// ephemeris.ephemerisRecordOk.
Vec3 BodyHorizonVector(EphemerisState& ephemeris, const FrameState& frames, const ObserverPlace& observer, int body,
                       bool aberrate);

// The session values the body computations of a chart read.
struct BodySky {
  long double currentMoment = 0;  // UTC JD; the frame state must be ObserverFrames of this moment
  char viewState = 'S';
  bool refractionOn = true;
  ChartProjection chart;          // centre direction (degrees), pixel centre and half-sizes of the chart
};

// ComputeBodies: the body entries of the chart object list.
//   list        the entries are appended to it (nothing past its capacity)
//   sky         moment, view, refraction switch and the chart layout
// For each body 1-11 except the Earth: apparent horizon vector B (with aberration), phase and magnitude against
// the Sun's vector S (light time, no aberration), azimuth, elevation (refraction as HorizonToAzEl), distance, the
// eclipse state (the Moon only), above-horizon flag, drawn flag = within 60 degrees of the chart centre, and the
// pixel of the chart (-30000, -30000 outside the cone, -10, -10 outside the angular box). The entries are
// appended farthest first (stable for equal distances). Refreshes the Earth's velocity for aberration. Without
// ephemeris data for the moment nothing is appended; a body whose data fail alone is left out.
// Returns the number of entries appended.
int ComputeBodies(ChartObjectList& list, EphemerisState& ephemeris, const FrameState& frames, const BodySky& sky);

// The chart pixel of a direction of the chart frame: HorizonToPlane, then PlaneToPixel (frames/ChartProjection.h):
// tangent-plane coordinates about the chart centre scaled to the half-sizes, rounded half to even; (-10, -10)
// outside the angular box.
ChartPixel BodyChartPixel(const ChartProjection& chart, long double elevation, long double azimuth);

struct SunStateResult {
  char state = 'N';           // 'D' day, 'T' twilight, 'N' night
  long double elevation = 0;  // degrees, as HorizonToAzEl gives it (refraction included when it applies)
  long double trueElevation = 0;  // degrees, the centre without refraction (what the state is decided on)
  long double distance = 0;   // km
  bool ok = false;            // the ephemeris answered
};

// SunState: day, twilight or night for the observer of the frame state at its moment utcJD.
//   refract  refraction applies (RefractionApplies of the switch and the view)
// The Sun's apparent place (light time and annual aberration, as the chart shows it; it had no aberration before,
// 20" off the Sun drawn); 'D' while its upper limb is seen up (refracted when refraction
// applies), 'T' while its true centre is above -6 degrees, 'N' below, and 'N' without the ephemeris
// (SunStateFromElevation).
SunStateResult SunState(EphemerisState& ephemeris, const FrameState& frames, long double utcJD, bool refract);

// SunStateForChart: rebuilds the frame state for the site and moment (view 'S') and gives SunState with the
// Sun's elevation for the chart header.
SunStateResult SunStateForChart(EphemerisState& ephemeris, FrameState& frames, const TSite& site,
                                long double currentMoment, bool refractionOn);

// SunStateText: the state text ("  день  ", "сумерки ", "  ночь  ") for a point of the Earth at height 0.
//   latitude, longitude  geodetic, east, degrees; utcJD the moment
// Overwrites the frame state with that point's frames; "  ночь  " without the ephemeris.
std::string SunStateText(EphemerisState& ephemeris, FrameState& frames, long double latitude, long double longitude,
                         long double utcJD, bool refractionOn);

struct SubBodyResult {
  Vec3 earthFixed;            // the geocentric body in the Earth-fixed frame, km
  long double longitude = 0;  // east, degrees, [0, 360)
  long double latitude = 0;   // degrees
  bool ok = false;
};

// SubBodyPoint: where on the Earth a body stands in the zenith at the moment (its apparent geocentric place: light
// time, and annual aberration for every body but the Moon). Rebuilds celestialToTrueMatrix and earthRotationMatrix of the frame state for the moment.
SubBodyResult SubBodyPoint(EphemerisState& ephemeris, FrameState& frames, int body, long double currentMoment);

struct BodyAzEl {
  AzElPoint place;  // azimuth, elevation (degrees), distance (km)
  Vec3 horizon;     // the apparent horizon vector, km
  bool ok = false;
};

// BodyAzElAt: a body's apparent azimuth and elevation from the site at a moment: rebuilds the frame state for the
// site (or, in view 'L', the satellite look) and the moment and refreshes the Earth's velocity first.
BodyAzEl BodyAzElAt(EphemerisState& ephemeris, FrameState& frames, const TSite& site, int body, long double utcJD,
                    char viewState, bool refractionOn, const LookObserver* look = nullptr);

// The part of the session CentreOnBody may change.
struct ChartMomentAndCentre {
  long double currentMoment = 0;    // UTC JD
  long double centreAzimuth = 0;    // degrees
  long double centreElevation = 0;  // degrees
};

// CentreOnBody: moves the chart to the chosen body.
//   objectNumber  the chosen chart object's number; only 1-11 (a body) is acted on
//   viewState     in 'L' the chart centre becomes the body's direction at the current moment; otherwise the
//                 first moment from now, in steps of 30 minutes up to 30 hours ahead, with the body above the
//                 horizon becomes the current moment and the centre the body's place there, raised to
//                 fieldHalfHeight - 1 when lower
// Returns true when done; false (nothing changed) when the body stays down or the ephemeris fails.
bool CentreOnBody(EphemerisState& ephemeris, FrameState& frames, const TSite& site, int objectNumber,
                  char viewState, bool refractionOn, long double fieldHalfHeight, ChartMomentAndCentre& chart,
                  const LookObserver* look = nullptr);

}  // namespace zen
