// The intermediate orbit of the generalized problem of two fixed centres: constants, the per-satellite theory
// state and its initialisation.
//
// The Earth's field is that of two fixed centres of complex-conjugate masses at complex-conjugate points of the
// polar axis; the motion separates in spheroidal coordinates of focal distance c whose centre lies c*sigma above the
// Earth's centre, which carries the second and third zonal harmonics in closed form. The series are taken to second
// order in gamma^2 = (c/p)^2 with first-order terms in sigma*gamma (Aksenov, Grebenikov and Demin's intermediate
// orbit). Lengths km, time s, angles rad, everything in long double.
#pragma once

#include "orbits/SatelliteTheory.h"
#include "orbits/Sgp4.h"

namespace zen {

struct TElementSet;

inline constexpr long double kEarthMu = 398600.448L;               // km^3/s^2
inline constexpr long double kTheoryEarthRadius = 6378.137L;       // km
inline constexpr long double kFocalDistance = 209.728850857L;      // km
inline constexpr long double kSigma = -0.0355889244242L;

// Double-precision copies of the coefficients the position routine's first solve of the anomaly equations takes
// (SatellitePosition.cpp), named as the members of TOrbitTheory they copy.
struct TheoryDoubles {
  double KeplerEcc = 0, K01 = 0, RadialRoot = 0, HalfAngleRatio = 0;
  double K09 = 0, K10 = 0, K11 = 0, K12 = 0, K16 = 0, K17 = 0, K19 = 0, K20 = 0, K22 = 0, K23 = 0, K24 = 0, K25 = 0,
         K26 = 0, K30 = 0, K31 = 0, K32 = 0, K33 = 0, K34 = 0, K35 = 0;
};

// State of the theory for one satellite.
struct TOrbitTheory {
  long double Mu = kEarthMu;
  long double EarthRadius = kTheoryEarthRadius;
  long double FocalDistance = kFocalDistance;
  long double Sigma = kSigma;
  long double Alpha1 = 0;  // energy constant -(mu n)^(2/3)
  long double Alpha2 = 0;  // second integral
  long double Alpha3 = 0;  // polar angular momentum, sign of cos i
  long double SemiAxis = 0;
  long double Ecc = 0;
  long double SinIncl = 0;
  long double CosIncl = 0;
  long double Root1 = 0;  // first root of the latitude motion, about sin i
  long double Root2 = 0;  // second root, about -sin i
  long double K01 = 0, K02 = 0, K03 = 0, K04 = 0, K05 = 0, K06 = 0, K07 = 0, K08 = 0, K09 = 0, K10 = 0, K11 = 0,
              K12 = 0, K13 = 0, K14 = 0, K15 = 0, K16 = 0, K17 = 0;
  long double KeplerEcc = 0;  // eccentricity of the Kepler equation: -a e alpha1 / mu
  long double K18 = 0, K19 = 0, K20 = 0, K21 = 0, K22 = 0, K23 = 0, K24 = 0, K25 = 0, K26 = 0;
  long double MeanMotionRad = 0;  // rad/s
  long double K27 = 0, K28 = 0, K29 = 0;  // secular rates of mean anomaly, perigee, node, rad/s
  long double K30 = 0, K31 = 0, K32 = 0, K33 = 0, K34 = 0, K35 = 0;
  // Derived from K01 for the position at a moment, so that it is not recomputed at every call.
  long double RadialRoot = 0;      // sqrt(1 - K01^2): dv/dE = RadialRoot / (1 - K01 cos E)
  long double HalfAngleRatio = 0;  // K01 / (1 + RadialRoot): tan((v - E)/2) = ratio sin E / (1 - ratio cos E)
  // Added to the set's node (rad): for SGP4 mean elements (TEME, true equator and mean equinox of the epoch) taken by
  // this theory, the equation of the equinoxes at the epoch, which turns them to the true equinox of the epoch; 0
  // for the program's own formats, whose angles are true of date already.
  long double NodeTurn = 0;
  // Filled by ComputeTheoryCoefficients from the members above: a state changed by hand is passed through it again.
  TheoryDoubles Doubles;
  // The theory SatellitePosition takes with this state: for Sgp4 the model initialised in Sgp4 (the members above
  // still hold the program theory's state of the set, which the readers' usability test needs).
  SatelliteTheory Kind = SatelliteTheory::FixedCentres;
  Sgp4State Sgp4;
};

// Theory state of an element set: mean motion (rev/day), inclination (deg) and eccentricity are used. When the
// set's Theory is Sgp4 (and it has Sgp4Elements) the state also carries the SGP4 model of the set and says so in
// Kind. The root
// iteration of the latitude motion runs four passes, then the series coefficients are computed. The focal distance
// and sigma are those of the state (the constants by default); passing c = sigma = 0 gives the two-body limit.
TOrbitTheory InitOrbitTheory(const TElementSet& set, long double focalDistance = kFocalDistance,
                             long double sigma = kSigma);

// The SGP4 mean elements of a two-line or OMM set: its fields as the source gives them (angles of TEME at the epoch,
// Kozai mean motion).
Sgp4MeanElements Sgp4ElementsOf(const TElementSet& set);

// Series coefficients K01..K35 (and RadialRoot, HalfAngleRatio, Doubles) of a state whose mu, c, sigma, alpha3 (its sign), a, e, sin i and n are set.
void ComputeTheoryCoefficients(TOrbitTheory& theory);

// The parameters of an intermediate orbit, as the two ways to it (from an element set, from the integrals of a
// state vector) find them.
struct TheoryOrbit {
  long double semiAxis = 0;       // km
  long double ecc = 0;
  long double sinIncl = 0;
  long double cosIncl = 0;        // kappa0, the sign of alpha3
  long double root1 = 0;          // the roots of the latitude motion, about sin i and -sin i
  long double root2 = 0;
  long double meanMotionRad = 0;  // rad/s
};

// FillTheoryOrbit: the orbit's parameters stored in a state whose Mu, FocalDistance, Sigma and Alpha1..Alpha3 are
// set, KeplerEcc = -a e alpha1 / mu derived, and the series coefficients computed (ComputeTheoryCoefficients).
void FillTheoryOrbit(TOrbitTheory& theory, const TheoryOrbit& orbit);

// True when every member of the state is finite.
bool TheoryIsFinite(const TOrbitTheory& theory);

}  // namespace zen
