// The frame chain from the J2000.0 catalogue frame to the observer's horizon, and the conversions that read it.
//
// FrameState holds the matrices of one moment and one observer. ObserverFrames overwrites it for every moment;
// whoever needs the frames of another moment or site makes them afresh (or keeps a copy).
#pragma once

#include "frames/Nutation.h"
#include "frames/Site.h"
#include "frames/Vector.h"

namespace zen {

// J2000.0 as a Julian date: the epoch of the catalogue frame.
inline constexpr long double kJ2000 = 2451545.0L;

struct FrameState {
  Mat3 precessionMatrix;       // P: mean of J2000.0 to mean equator and equinox of date
  Mat3 nutationMatrix;         // N: mean of date to true equator and equinox of date
  Mat3 meanEclipticMatrix;     // R1(eps0): mean equator of date to mean ecliptic of date
  Mat3 celestialToTrueMatrix;  // N P: J2000.0 to true of date
  Mat3 earthRotationMatrix;    // R3(GAST): true of date to Earth-fixed (no polar motion)
  Mat3 horizonMatrix;          // true of date to the observer's horizon, rows north, west, zenith
  Vec3 observerPosition;       // the observer in the true-of-date frame, km from the Earth's centre
  NutationAngles nutation{};   // the angles the matrices were built from
  long double gast = 0;        // Greenwich apparent sidereal time, radians, [0, 2 pi)
};

struct CelestialMatrices {
  Mat3 celestialToTrue;  // N P
  Mat3 earthRotation;    // R3(GAST)
  long double gast;      // radians, [0, 2 pi)
};

// CelestialFrames: precession, nutation and Earth rotation of a moment.
//   frames  receives precessionMatrix, nutationMatrix, meanEclipticMatrix, nutation and gast
//   jd      UTC Julian date of the moment (also used as the dynamical time and as UT1)
//   epoch   Julian date of the catalogue epoch, always kJ2000
// Returns N P and R3(GAST), with GAST = GMST(IAU 1982) + dpsi cos eps0.
// Model: IAU 1976 precession, IAU 1980 nutation, N = R1(-eps) R3(-dpsi) R1(eps0).
CelestialMatrices CelestialFrames(FrameState& frames, long double jd, long double epoch);

// The observer of the view from a satellite: its position (true of date, km) and its orbital-frame matrix (rows:
// the frame's three axes in the order the orbit code gives them).
struct LookObserver {
  Vec3 position;
  Mat3 orbitalFrame;
};

// ObserverFrames: the whole frame state for one moment and one observer.
//   frames     the state to set
//   site       the observing site (Earth-fixed metres, geodetic latitude and east longitude in degrees)
//   jd         UTC Julian date of the moment
//   epoch      kJ2000
//   viewState  'S' sky or 'W' globe: observer at the site; 'L' view from a satellite: observer is *look, whose
//              orbital-frame rows are taken in the order second, third, first; any other view state (or 'L'
//              without a satellite): only celestialToTrueMatrix and earthRotationMatrix are set
// Model: the horizon frame is right-handed with x north, y west, z to the geodetic zenith.
void ObserverFrames(FrameState& frames, const TSite& site, long double jd, long double epoch, char viewState,
                    const LookObserver* look = nullptr);

// SetSiteHorizon: observerPosition and horizonMatrix of a site on the ground, from the earthRotationMatrix
// already in frames and the GAST it was built from (radians).
void SetSiteHorizon(FrameState& frames, const TSite& site, long double gast);

struct HorizonDirection {
  Vec3 horizon;        // unit vector in the horizon frame
  long double ra = 0;  // J2000.0 right ascension, degrees, [0, 360)
  long double dec = 0; // J2000.0 declination, degrees
};

// HorizonToJ2000: the J2000.0 direction of a point of the observer's sky (no refraction removed).
//   frames     the frame state of the moment
//   elevation, azimuth  degrees, azimuth from north through east
HorizonDirection HorizonToJ2000(const FrameState& frames, long double elevation, long double azimuth);

// EquatorToEcliptic: a vector in the mean equator of date turned into the mean ecliptic of date.
Vec3 EquatorToEcliptic(const FrameState& frames, const Vec3& v);

// The mean obliquity of J2000.0 of the IAU 1976 expression the frames use, 84381.448", radians.
inline constexpr long double kObliquityJ2000 = 84381.448L * 4.848136811095359935899141023579479759e-6L;

// J2000EquatorToEcliptic: a vector of the mean equator of J2000.0 turned into the mean ecliptic of J2000.0
// (R1 of the J2000.0 obliquity), for catalogue and ephemeris vectors, which are J2000.0 vectors.
Vec3 J2000EquatorToEcliptic(const Vec3& v);

// The J2000.0 equatorial-to-galactic rotation.
extern const Mat3 kGalacticMatrix;

// EquatorToGalactic: a J2000.0 equatorial vector in galactic components.
Vec3 EquatorToGalactic(const Vec3& v);

}  // namespace zen
