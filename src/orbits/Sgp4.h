// SGP4/SDP4: the NORAD analytical theory that two-line and OMM mean elements are made for.
//
// Near-Earth orbits (period below 225 minutes) take the SGP4 secular and periodic terms of the zonal harmonics J2,
// J3, J4 and the power-law atmospheric drag; deep-space orbits (SDP4) add the secular and long-periodic lunar and
// solar terms and the resonance of 12-hour and 24-hour orbits with the tesseral harmonics, integrated in 720-minute
// steps from the epoch. Hoots and Roehrich, Spacetrack Report No. 3 (1980), with the corrections of Vallado,
// Crawford, Hujsak and Kelso, "Revisiting Spacetrack Report #3", AIAA 2006-6753, WGS-72 constants. Everything in
// double precision, as the model's published test output is computed. Positions are in TEME (the true equator and
// the mean equinox of the moment, which SatellitePosition turns into the true equinox).
#pragma once

namespace zen {

// The two ways of the published model: the one of the operational program ('a', sidereal time at the epoch from the
// 1970 polynomial, node wrapped to [0, 2 pi) in the Lyddane step) and the improved one ('i', IAU 1982 sidereal time,
// no wrap), in which the published verification output is computed.
enum class Sgp4Mode : char { Afspc = 'a', Improved = 'i' };

// Mean elements as the two-line set gives them: epoch UTC JD, Kozai mean motion, angles of TEME at the epoch.
struct Sgp4MeanElements {
  double epochJD = 0;      // UTC
  double bstar = 0;        // 1/Earth radii
  double inclination = 0;  // rad
  double node = 0;         // rad
  double eccentricity = 0;
  double argPerigee = 0;   // rad
  double meanAnomaly = 0;  // rad
  double meanMotion = 0;   // Kozai mean motion, rad/min
};

// Result codes of the model, as the published report numbers them.
enum Sgp4Error : int {
  kSgp4Ok = 0,
  kSgp4MeanEccentricity = 1,  // mean eccentricity out of [-0.001, 1)
  kSgp4MeanMotion = 2,        // mean motion not above zero
  kSgp4PerturbedEccentricity = 3,  // eccentricity after the lunar-solar periodics out of [0, 1]
  kSgp4SemiLatusRectum = 4,   // semi-latus rectum below zero
  kSgp4Decayed = 6,           // radius below one Earth radius: the position is given but the satellite has decayed
};

// The long-periodic lunar or solar coefficients of the deep-space terms: of f2 = sin^2(zf)/2 - 1/4, f3 =
// -sin(zf) cos(zf)/2 and sin(zf) (zf the body's true anomaly) in the eccentricity, inclination, mean longitude,
// perigee-plus-node and node.
struct Sgp4BodyPeriodics {
  double e2 = 0, e3 = 0, i2 = 0, i3 = 0, l2 = 0, l3 = 0, l4 = 0, gh2 = 0, gh3 = 0, gh4 = 0, h2 = 0, h3 = 0;
};

// The initialised model of one element set. It is not changed by propagation (the resonance integration always
// starts at the epoch), so one state serves any number of threads.
struct Sgp4State {
  Sgp4MeanElements elements;
  Sgp4Mode mode = Sgp4Mode::Improved;
  int initError = kSgp4Ok;
  bool deepSpace = false;
  bool simpleDrag = false;  // perigee below 220 km: the drag terms of higher order are left out
  int resonance = 0;        // 0 none, 1 one day (24 h), 2 half day (12 h)
  double meanMotion = 0;    // Brouwer (un-Kozai'd) mean motion, rad/min
  double semiAxis = 0;      // (xke / meanMotion)^(2/3), Earth radii: the near-Earth semi-major axis before drag
  double sinIncl = 0, cosIncl = 0;  // of the mean inclination
  // Near-Earth terms.
  double aycof = 0, con41 = 0, cc1 = 0, cc4 = 0, cc5 = 0, d2 = 0, d3 = 0, d4 = 0, delmo = 0, eta = 0, argpdot = 0,
         omgcof = 0, sinmao = 0, t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0, x1mth2 = 0, x7thm1 = 0, mdot = 0,
         nodedot = 0, xlcof = 0, xmcof = 0, nodecf = 0;
  // Deep-space terms: lunar-solar periodics, secular rates and resonance coefficients.
  double gsto = 0, xfact = 0, xlamo = 0, zmol = 0, zmos = 0;
  Sgp4BodyPeriodics sun, moon;
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
         d5433 = 0, dedt = 0, del1 = 0, del2 = 0, del3 = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;
};

// Position and velocity of TEME, km and km/s, with the model's result code.
struct Sgp4Vector {
  double r[3] = {0, 0, 0};
  double v[3] = {0, 0, 0};
  int error = kSgp4Ok;
};

// WGS-72 constants of the model.
inline constexpr double kSgp4EarthRadius = 6378.135;  // km
inline constexpr double kSgp4Mu = 398600.8;           // km^3/s^2

/*
 * Sgp4Init: initialises the model for a mean element set.
 *
 * elements  the set (see Sgp4MeanElements)
 * mode      the way of the model
 * Returns the state; its initError is the code of the propagation to the epoch (kSgp4Ok when the set can be
 * propagated).
 * Model: SGP4/SDP4 initialisation (Spacetrack Report No. 3; Vallado et al. 2006).
 */
Sgp4State Sgp4Init(const Sgp4MeanElements& elements, Sgp4Mode mode = Sgp4Mode::Improved);

/*
 * Sgp4Propagate: position and velocity at a time from the epoch.
 *
 * state    from Sgp4Init
 * minutes  time since the epoch, minutes
 * Returns TEME position (km) and velocity (km/s) and the result code; on codes other than kSgp4Ok and kSgp4Decayed
 * the vectors are zero.
 * Model: SGP4/SDP4 (Spacetrack Report No. 3; Vallado et al. 2006).
 */
Sgp4Vector Sgp4Propagate(const Sgp4State& state, double minutes);

// The fields of a two-line set (degrees, revolutions per day) in the model's units.
Sgp4MeanElements Sgp4ElementsFromTwoLine(double epochJD, double bstar, double inclinationDeg, double nodeDeg,
                                         double eccentricity, double argPerigeeDeg, double meanAnomalyDeg,
                                         double meanMotionRevPerDay);

}  // namespace zen
