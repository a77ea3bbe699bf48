#!/usr/bin/python3
"""The comparison figure for bench-PassBench: PyEphem's next_pass loop for the ISS over site 1872 (Zvenigorod),
five days from the element set's epoch, passes above 10 degrees, and the designations of those passes at 15 s
steps. Run with Debian's python3-ephem (a general astronomy library): /usr/bin/python3 bench/pyephem_passes.py"""
import math
import time

import ephem

LINES = ("ISS (ZARYA)",
         "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614")


def observer():
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = "55.699305557", "36.757527778", 198.0
    o.horizon = "10"
    o.pressure = 0  # no refraction model of PyEphem's own in the crossing test
    return o


def pass_list(days=5.0):
    sat = ephem.readtle(*LINES)
    o = observer()
    start = ephem.Date("2018/1/20 21:33:14")  # the epoch 18020.89808844
    finish = start + days
    o.date = start
    passes = []
    while o.date < finish:
        rise, _, top, _, set_, _ = o.next_pass(sat)
        if rise is None or set_ is None:
            break
        passes.append((rise, top, set_))
        o.date = set_ + ephem.minute
    return passes


def designations(passes):
    """The two tables at 15 s steps through each pass, as text, as the program prints them: date and time,
    azimuth, elevation, range (lines above 10 degrees), then x, y, z in the horizon frame (every step), each line
    with the sky state (the Sun's altitude) and the satellite's illumination."""
    sat = ephem.readtle(*LINES)
    sun = ephem.Sun()
    o = observer()
    spherical, rectangular = [], []
    for rise, _, set_ in passes:
        t = rise
        while t <= set_:
            o.date = t
            sat.compute(o)
            sun.compute(o)
            sky = "day" if sun.alt > -0.0047 else ("twilight" if sun.alt > math.radians(-6) else "night")
            lit = "shadow" if sat.eclipsed else ""
            y, mo, d, h, mi, sec = ephem.Date(t).tuple()
            stamp = f"{y:04d} {mo:02d} {d:02d}  {h:02d} {mi:02d} {sec:06.3f}"
            if sat.alt > math.radians(10):
                spherical.append(f"{stamp}     {math.degrees(sat.az):08.4f}    {math.degrees(sat.alt):07.4f}   "
                                 f"{sat.range / 1000:10.3f}  {sky}  {lit}")
            r = sat.range / 1000
            x = r * math.cos(sat.alt) * math.cos(sat.az)
            yy = -r * math.cos(sat.alt) * math.sin(sat.az)
            z = r * math.sin(sat.alt)
            rectangular.append(f"{stamp}  {x:11.3f}  {yy:11.3f}  {z:11.3f}  {sky}  {lit}")
            t += 15 * ephem.second
    return len(spherical) + len(rectangular)


def best_of(f, runs=20):
    best = float("inf")
    for _ in range(runs):
        t0 = time.perf_counter()
        result = f()
        best = min(best, time.perf_counter() - t0)
    return best, result


if __name__ == "__main__":
    t_list, passes = best_of(pass_list)
    t_table, lines = best_of(lambda: designations(pass_list()))
    print(f"pass list: {len(passes)} passes in {t_list * 1000:.1f} ms (best of 20)")
    print(f"designation tables at 15 s: {lines} lines in {t_table * 1000:.1f} ms (best of 20, search included)")
