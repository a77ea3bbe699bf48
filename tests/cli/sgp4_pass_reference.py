#!/usr/bin/python3
"""Writes tests/cli/Sgp4PassReference.h: what python3-sgp4 (Debian), run as an independent reference, gives for
the site Zvenigorod (the program's built-in site) and sets of data/visual.tle: the rise, culmination and set moments
of GPS BIIR-2 at 10 degrees of geometric elevation, and azimuth, elevation and range of MOLNIYA 2-14 and
METEOSAT-8 at moments of a designation table. TEME is turned to the Earth by the IAU 1982 mean sidereal time (UT1 =
UTC, no polar motion); the position is taken one light time earlier, as the program does.

    /usr/bin/python3 tests/cli/sgp4_pass_reference.py > tests/cli/Sgp4PassReference.h
"""
import math
import os

from sgp4.api import WGS72, Satrec

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = (2886.365206, 2155.941870, 5245.817642)  # km, as the report's site line prints it
LAT, LON = math.radians(55.6993055569), math.radians(36.7575277783)  # geodetic, zenivard-cli geodetic of SITE
UP = (math.cos(LAT) * math.cos(LON), math.cos(LAT) * math.sin(LON), math.sin(LAT))
EAST = (-math.sin(LON), math.cos(LON), 0.0)
NORTH = (-math.sin(LAT) * math.cos(LON), -math.sin(LAT) * math.sin(LON), math.cos(LAT))

def satellite(number):
    lines = [l.rstrip('\r\n') for l in open(os.path.join(HERE, '..', '..', 'data', 'visual.tle'), encoding='cp1251')]
    for i, line in enumerate(lines):
        if line.startswith('1 ') and int(line[2:7]) == number:
            return Satrec.twoline2rv(line, lines[i + 1], WGS72)
    raise SystemExit('no set %d' % number)

def gmst(jd):
    t = (jd - 2451545.0) / 36525
    seconds = -6.2e-6 * t ** 3 + 0.093104 * t * t + (876600 * 3600 + 8640184.812866) * t + 67310.54841
    return math.radians((seconds / 240.0) % 360)

def topocentric(sat, jd):
    def earth_fixed(at):
        error, r, _ = sat.sgp4(int(at), at - int(at))
        assert error == 0
        g = gmst(jd)
        c, s = math.cos(g), math.sin(g)
        p = (c * r[0] + s * r[1], -s * r[0] + c * r[1], r[2])
        return [p[i] - SITE[i] for i in range(3)]
    d = earth_fixed(jd)
    rho = math.sqrt(sum(x * x for x in d))
    d = earth_fixed(jd - rho / 299792.458 / 86400)
    rho = math.sqrt(sum(x * x for x in d))
    dot = lambda a: sum(d[i] * a[i] for i in range(3))
    return math.degrees(math.atan2(dot(EAST), dot(NORTH))) % 360, math.degrees(math.asin(dot(UP) / rho)), rho

def bisect(f, a, b):
    fa = f(a)
    for _ in range(60):
        m = (a + b) / 2
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2

def pass_events(sat, start, days, limit):
    step = 30 / 86400
    elevation = lambda t: topocentric(sat, t)[1] - limit
    slope = lambda t: topocentric(sat, t + 1 / 86400)[1] - topocentric(sat, t - 1 / 86400)[1]
    events = []
    t = start
    while t < start + days:
        a, b = elevation(t), elevation(t + step)
        if (a < 0) != (b < 0):
            events.append((bisect(elevation, t, t + step), 'R' if b > 0 else 'S'))
        if slope(t) > 0 >= slope(t + step):
            c = bisect(slope, t, t + step)
            if elevation(c) > 0:
                events.append((c, 'C'))
        t += step
    return sorted(events)

def main():
    print('// Written by tests/cli/sgp4_pass_reference.py from python3-sgp4 (WGS-72, improved mode); do not edit.')
    print('#pragma once\n\nnamespace zen {\n')
    print('struct Sgp4PassEvent {\n  double jd;  // UTC\n  char kind;  // R rise, C culmination, S set\n};\n')
    print('// GPS BIIR-2 (24876) from 2018-01-20T21:36 for two days, 10 degrees of geometric elevation.')
    print('inline constexpr Sgp4PassEvent kGpsPassEvents[] = {')
    for jd, kind in pass_events(satellite(24876), 2458139.4, 2.0, 10.0):
        print("    {%.9f, '%s'}," % (jd, kind))
    print('};\n')
    print('struct Sgp4LookRow {\n  int number;\n  double jd;\n  double azimuth, elevation, range;  // degrees (geometric), km\n};\n')
    print('inline constexpr Sgp4LookRow kHighOrbitLooks[] = {')
    for number, step in ((8195, 300), (27509, 600)):
        sat = satellite(number)
        for k in range(0, 12, 3):
            jd = 2458139.5 + k * step / 86400
            az, el, rho = topocentric(sat, jd)
            print('    {%d, %.9f, %.6f, %.6f, %.6f},' % (number, jd, az, el, rho))
    print('};\n\n}  // namespace zen')

main()
