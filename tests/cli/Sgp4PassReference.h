// Written by tests/cli/sgp4_pass_reference.py from python3-sgp4 (WGS-72, improved mode); do not edit.
#pragma once

namespace zen {

struct Sgp4PassEvent {
  double jd;  // UTC
  char kind;  // R rise, C culmination, S set
};

// GPS BIIR-2 (24876) from 2018-01-20T21:36 for two days, 10 degrees of geometric elevation.
inline constexpr Sgp4PassEvent kGpsPassEvents[] = {
    {2458139.489457916, 'R'},
    {2458139.539705137, 'C'},
    {2458139.588856010, 'S'},
    {2458140.000690448, 'R'},
    {2458140.108979949, 'C'},
    {2458140.211249113, 'S'},
    {2458140.486609904, 'R'},
    {2458140.536855803, 'C'},
    {2458140.586005504, 'S'},
    {2458140.997836178, 'R'},
    {2458141.106128893, 'C'},
    {2458141.208399193, 'S'},
};

struct Sgp4LookRow {
  int number;
  double jd;
  double azimuth, elevation, range;  // degrees (geometric), km
};

inline constexpr Sgp4LookRow kHighOrbitLooks[] = {
    {8195, 2458139.500000000, 84.257673, 43.577519, 29155.716606},
    {8195, 2458139.510416667, 88.047189, 41.745827, 27260.160870},
    {8195, 2458139.520833333, 92.052942, 39.202759, 25210.341669},
    {8195, 2458139.531250000, 96.250418, 35.645823, 23009.404953},
    {27509, 2458139.500000000, 173.689837, 31.871011, 38446.215442},
    {27509, 2458139.520833333, 173.676871, 31.637886, 38467.014361},
    {27509, 2458139.541666667, 173.678172, 31.314599, 38495.667903},
    {27509, 2458139.562500000, 173.694821, 30.907093, 38531.745923},
};

}  // namespace zen
