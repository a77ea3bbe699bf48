#!/usr/bin/python3
"""Reference moments of one ISS pass over Zvenigorod from SGP4 (python3-sgp4), for PassCrossCheckTest.

Independent of the program: SGP4 positions in TEME, turned to the Earth-fixed frame by the IAU 1982 GMST (the
equation of the equinoxes, below 1.1 s of time, is left out), the site on the WGS 84 ellipsoid, the elevation
above the plane normal to the geodetic vertical, no refraction, no light time. Crossings of 10 degrees by
bisection, the culmination by golden-section search. Prints rise, culmination, set (UTC JD) and the highest
elevation (degrees).
"""
import math
from sgp4.api import Satrec

# ISS (ZARYA) as in data/visual.tle.
L1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992"
L2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"
sat = Satrec.twoline2rv(L1, L2)

# The built-in site Zvenigorod: longitude 2h27m01.8067s east, latitude +55 41 57.500, height 198 m.
LAT = math.radians(55 + 41 / 60 + 57.5 / 3600)
LON = math.radians((2 + 27 / 60 + 1.8067 / 3600) * 15)
H = 0.198  # km
A, F = 6378.137, 1 / 298.257223563


def gmst(jd):
    t = (jd - 2451545.0) / 36525
    s = 67310.54841 + (876600 * 3600 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t ** 3
    return math.radians((s % 86400) / 240.0)


def site_ecef(lat, lon, h):
    e2 = F * (2 - F)
    n = A / math.sqrt(1 - e2 * math.sin(lat) ** 2)
    return ((n + h) * math.cos(lat) * math.cos(lon), (n + h) * math.cos(lat) * math.sin(lon),
            (n * (1 - e2) + h) * math.sin(lat))


def elevation(jd, lat, lon, site):
    e, r, v = sat.sgp4(math.floor(jd), jd - math.floor(jd))
    g = gmst(jd)
    x = r[0] * math.cos(g) + r[1] * math.sin(g)
    y = -r[0] * math.sin(g) + r[1] * math.cos(g)
    d = (x - site[0], y - site[1], r[2] - site[2])
    up = (math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat))
    return math.degrees(math.asin(sum(a * b for a, b in zip(d, up)) / math.sqrt(sum(a * a for a in d))))


def main():
    lat, lon = LAT, LON
    site = site_ecef(lat, lon, H)
    el = lambda t: elevation(t, lat, lon, site)
    t = 2458139.39808844  # the epoch; the first pass above 10 degrees after it
    step = 10 / 86400
    while el(t) > 10:
        t -= step
    while el(t + step) < 10:
        t += step
    def cross(a, b, up):
        for _ in range(60):
            m = (a + b) / 2
            if (el(m) < 10) == up:
                a = m
            else:
                b = m
        return (a + b) / 2
    rise = cross(t, t + step, True)
    u = rise + step
    while el(u) > 10:
        u += step
    set_ = cross(u - step, u, False)
    a, b = rise, set_
    g = (math.sqrt(5) - 1) / 2
    for _ in range(80):
        c, d = b - g * (b - a), a + g * (b - a)
        if el(c) > el(d):
            b = d
        else:
            a = c
    cul = (a + b) / 2
    print("%.8f %.8f %.8f %.4f" % (rise, cul, set_, el(cul)))


main()
