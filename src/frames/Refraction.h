// Astronomical refraction of an exponential atmosphere with the refractivity of moist air after Owens (1967).
#pragma once

namespace zen {

// The atmosphere the program assumes; set once and not changed while it runs.
struct RefractionParameters {
  long double wavelength = 0.5931L;     // micrometres
  long double temperature = 0;          // degrees Celsius
  long double pressure = 99325.158L;    // pascals (745 mm of mercury)
  long double relativeHumidity = 0.9L;  // 0..1
};

// RefractionModel: refraction of a ray arriving at a zenith distance.
//   z                 true zenith distance, radians
//   relativeHumidity  0..1
//   pressure          pascals
//   temperature       degrees Celsius
//   wavelength        micrometres
// Returns the refraction in radians (the amount by which the apparent elevation exceeds the true one).
// Model: refractivity of moist air after Owens (1967); exponential atmosphere, the refraction integral by a
// 23-term polynomial in 1 - 7.5/(x + 3.75), x = |cos z| / sqrt(2 H).
long double RefractionModel(long double z, long double relativeHumidity, long double pressure,
                            long double temperature, long double wavelength);

// How far below the horizon refraction is carried on, degrees: a ray from lower never reaches the observer.
inline constexpr long double kRefractionTaperDepth = 2;

// Refraction: refraction for a true elevation, in the program's atmosphere.
//   elevation  degrees; from the horizon up the model itself; below it a cubic continuation that starts with
//              the model's value and slope at the horizon and falls smoothly to zero (and zero slope) at
//              kRefractionTaperDepth below it; nothing lower
// Returns degrees (NaN for NaN).
long double Refraction(long double elevation, const RefractionParameters& atmosphere = {});

// ApparentHorizonTrueElevation: the true elevation that refraction lifts to the horizon (elevation + Refraction =
// 0) in the program's atmosphere, degrees (about -0.575). The apparent elevation grows with the true one, so a
// point is seen above the horizon exactly when its true elevation exceeds this.
long double ApparentHorizonTrueElevation();

}  // namespace zen
