#!/usr/bin/python3
"""Writes tests/orbits/Sgp4ReferenceTable.h: TEME states of python3-sgp4 (Debian), run as an independent reference
for the program's SGP4/SDP4, for some sets of data/visual.tle at random times from the epoch (improved mode), and
for every set of the verification file SGP4-VER.TLE at the start, middle and end of its span in the mode of the
operational program ('a', which the published verification output does not cover), and for the sample OMM message
python3-sgp4 ships (sample_omm.xml, the same set as sample_omm.csv) at some times from its epoch.

    /usr/bin/python3 tests/orbits/sgp4_reference.py > tests/orbits/Sgp4ReferenceTable.h
"""
import os
import random

from sgp4 import omm
from sgp4.api import WGS72, Satrec
from sgp4.earth_gravity import wgs72
from sgp4.io import twoline2rv
from sgp4.propagation import sgp4

VERIFICATION = '/usr/lib/python3/dist-packages/sgp4/SGP4-VER.TLE'

HERE = os.path.dirname(os.path.abspath(__file__))
NUMBERS = [25544, 24876, 27509, 41105, 8195]  # ISS, GPS BIIR-2, METEOSAT-8, ELEKTRO-L 2, MOLNIYA 2-14

def sets():
    lines = [l.rstrip('\r\n') for l in open(os.path.join(HERE, '..', '..', 'data', 'visual.tle'), encoding='cp1251')]
    for i, line in enumerate(lines):
        if line.startswith('1 ') and i + 1 < len(lines) and lines[i + 1].startswith('2 '):
            yield line, lines[i + 1]

def main():
    random.seed(17)
    found = {}
    for l1, l2 in sets():
        number = int(l1[2:7])
        if number in NUMBERS and number not in found:
            found[number] = (l1, l2)
    assert sorted(found) == sorted(NUMBERS), found.keys()
    print('// Written by tests/orbits/sgp4_reference.py from python3-sgp4 (WGS-72, improved mode); do not edit.')
    print('#pragma once\n\nnamespace zen {\n\nstruct Sgp4ReferenceRow {\n  int number;\n  double minutes;\n'
          '  double r[3], v[3];  // TEME, km and km/s\n};\n\ninline constexpr Sgp4ReferenceRow kSgp4ReferenceRows[] = {')
    for number in NUMBERS:
        sat = Satrec.twoline2rv(*found[number], WGS72)
        for _ in range(10):
            minutes = round(random.uniform(-3 * 1440, 10 * 1440), 6)
            error, r, v = sat.sgp4_tsince(minutes)
            assert error == 0, (number, minutes, error)
            print('    {%d, %.6f, {%.9f, %.9f, %.9f}, {%.12f, %.12f, %.12f}},' % ((number, minutes) + tuple(r) + tuple(v)))
    print('};\n')
    print('// Operational mode: index of the set in SGP4-VER.TLE (from 0), minutes, TEME km and km/s.')
    print('struct Sgp4AfspcRow {\n  int set;\n  double minutes;\n  double r[3], v[3];\n};\n')
    print('inline constexpr Sgp4AfspcRow kSgp4AfspcRows[] = {')
    lines = open(VERIFICATION).read().splitlines()
    pairs = [(l, lines[i + 1]) for i, l in enumerate(lines) if l.startswith('1 ') and lines[i + 1].startswith('2 ')]
    for k, (l1, l2) in enumerate(pairs):
        start, stop, _ = map(float, l2[69:].split())
        sat = twoline2rv(l1, l2[:69], wgs72, 'a')
        for minutes in (start, (start + stop) / 2, stop):
            r, v = sgp4(sat, minutes)
            if sat.error != 0 or r is None or r[0] is None:
                continue
            print('    {%d, %.9f, {%.9f, %.9f, %.9f}, {%.12f, %.12f, %.12f}},' % ((k, minutes) + tuple(r) + tuple(v)))
    print('};\n')
    print('// The sample OMM message (VANGUARD 1): minutes from its epoch, TEME km and km/s.')
    print('struct Sgp4OmmRow {\n  double minutes;\n  double r[3], v[3];\n};\n')
    print('inline constexpr Sgp4OmmRow kSgp4OmmRows[] = {')
    with open('/usr/lib/python3/dist-packages/sgp4/sample_omm.xml') as f:
        fields = next(omm.parse_xml(f))
    sat = Satrec()
    omm.initialize(sat, fields)
    for minutes in (0.0, 100.0, -500.0, 1440.0, 10000.0):
        error, r, v = sat.sgp4_tsince(minutes)
        assert error == 0
        print('    {%.1f, {%.9f, %.9f, %.9f}, {%.12f, %.12f, %.12f}},' % ((minutes,) + tuple(r) + tuple(v)))
    print('};\n\n}  // namespace zen')

main()
