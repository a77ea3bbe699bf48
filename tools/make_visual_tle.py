#!/usr/bin/python3
"""Writes visual.tle: a start-up element file of satellites worth watching,
in the three-line form (name line of at most 16 characters, lines 1 and 2),
Windows-1251 text with CR LF.

Source: the element sets of the public US catalogue bundled with Debian's
gpredict (satellites.dat, epochs of December 2017 - January 2018).  Kept:
the International Space Station, the Hubble Space Telescope and other large
low satellites, rocket bodies in low orbit, the first-generation Iridium
satellites, the navigation satellites (GPS, GLONASS, Galileo), the
geostationary satellites and the highly eccentric orbits (Molniya and others).
Every set has both check digits verified and, when python3-sgp4 is present,
is propagated over a day to make sure it is usable.

Usage: make_visual_tle.py OUTPUT [--satdata PATH]
"""

import argparse
import os
import re
import sys

SATDATA = "/usr/share/gpredict/data/satdata/satellites.dat"
NAME_WIDTH = 16
MIN_SETS, MAX_SETS = 100, 400
REQUIRED = (25544, 20580)
MAX_IRIDIUM = 40                # enough of them to show the flaring constellation

# Large or bright low satellites, by name as the catalogue gives it.
BRIGHT_LOW = re.compile(
    r"^(ISS \(ZARYA\)|HST|TIANGONG|ENVISAT|TERRA|AQUA|SUOMI NPP|JPSS-1|METOP-|NOAA |METEOR|"
    r"RESURS|COSMOS \d+$|ERS-|SEASAT|ALOS|CALIPSO|CLOUDSAT|CRYOSAT|OKEAN|AJISAI|GENESIS|OAO |"
    r"KORONAS|MIDORI|ERBS|SERT|ISIS 1|INTERCOSMOS|SHENZHOU|FENGYUN 3|COSMO-SKYMED|ORBVIEW|"
    r"AKARI|SUZAKU|SWIFT|FGRST|NUSTAR|AGILE|WISE|RHESSI|OCO 2|GCOM-W1|TIROS N|CORIOLIS|"
    r"ASTROSAT|HXMT|DAMPE|SORCE|TIMED|SCISAT|ODIN|SWARM)")
NAVIGATION = re.compile(r"^(GPS |GSAT0|COSMOS \d+ \(\d+K?\))")


class BuildError(Exception):
    pass


def checksum_ok(line):
    if len(line) != 69 or not line[68].isdigit():
        return False
    s = sum(int(c) if c.isdigit() else 1 if c == "-" else 0 for c in line[:68])
    return s % 10 == int(line[68])


def read_satdata(path):
    sets, cur = [], None
    with open(path, encoding="latin-1") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if line.startswith("["):
                cur = {}
                sets.append(cur)
            elif cur is not None and "=" in line:
                k, v = line.split("=", 1)
                cur[k] = v
    return sets


def orbit_class(l2):
    n = float(l2[52:63])
    e = float("0." + l2[26:33].replace(" ", "0"))
    if e > 0.5:
        return "heo"
    if 0.95 < n < 1.05 and e < 0.02:
        return "geo"
    if n < 11.0:
        return "meo"
    return "leo"


def short_name(name):
    name = re.sub(r"\s*\[[^\]]*\]\s*$", "", name.strip())
    name = re.sub(r"\s+", " ", name)
    if len(name) > NAME_WIDTH:
        name = re.sub(r"\s*\([^)]*\)", "", name).strip()
    if len(name) > NAME_WIDTH:
        cut = name[:NAME_WIDTH + 1]
        name = cut[:cut.rfind(" ")] if " " in cut else name[:NAME_WIDTH]
        name = name.rstrip(" &-")
    return name


def usable(l1, l2):
    """True when SGP4 propagates the set over a day after its epoch (sgp4 absent: True)."""
    try:
        from sgp4.api import Satrec
    except ImportError:
        return True
    sat = Satrec.twoline2rv(l1, l2)
    for hours in (0.0, 6.0, 12.0, 24.0):
        err, _, _ = sat.sgp4(sat.jdsatepoch, sat.jdsatepochF + hours / 24.0)
        if err != 0:
            return False
    return True


def select(sets):
    groups = {"low": [], "rb": [], "iridium": [], "nav": [], "geo": [], "heo": []}
    seen = set()
    bad = 0
    for s in sets:
        l1, l2, name = s.get("TLE1", ""), s.get("TLE2", ""), s.get("NAME", "")
        if not (l1.startswith("1 ") and l2.startswith("2 ") and checksum_ok(l1) and checksum_ok(l2)
                and l1[2:7] == l2[2:7]):
            bad += 1
            continue
        number = int(l1[2:7])
        if number in seen:
            continue
        cls = orbit_class(l2)
        if cls == "heo":
            g = "heo"
        elif cls == "geo":
            g = "geo"
        elif NAVIGATION.match(name):
            g = "nav"
        elif cls == "leo" and "R/B" in name:
            g = "rb"
        elif cls == "leo" and name.startswith("IRIDIUM ") and number < 30000:
            g = "iridium"
        elif cls == "leo" and BRIGHT_LOW.match(name):
            g = "low"
        else:
            continue
        if not usable(l1, l2):
            bad += 1
            continue
        seen.add(number)
        groups[g].append((number, name, l1, l2))
    # ISS and HST first, then the rest of each group by catalogue number.
    order = {n: k for k, n in enumerate(REQUIRED)}
    for g in groups.values():
        g.sort(key=lambda r: (order.get(r[0], len(order)), r[0]))
    del groups["iridium"][MAX_IRIDIUM:]
    chosen = [r for g in ("low", "rb", "iridium", "nav", "geo", "heo") for r in groups[g]]
    return chosen[:MAX_SETS], {g: len(v) for g, v in groups.items()}, bad


def unique_names(chosen):
    base = [short_name(r[1]) for r in chosen]
    count = {}
    for b in base:
        count[b] = count.get(b, 0) + 1
    names = []
    for b, r in zip(base, chosen):
        if count[b] > 1:
            tail = " %d" % r[0]
            b = b[:NAME_WIDTH - len(tail)].rstrip() + tail
        names.append(b)
    return names


def main():
    ap = argparse.ArgumentParser(description="Writes the start-up element file visual.tle.")
    ap.add_argument("output")
    ap.add_argument("--satdata", default=SATDATA)
    args = ap.parse_args()
    try:
        if not os.path.isfile(args.satdata):
            raise BuildError("no %s (package gpredict)" % args.satdata)
        chosen, counts, bad = select(read_satdata(args.satdata))
        numbers = [r[0] for r in chosen]
        missing = [n for n in REQUIRED if n not in numbers]
        if missing:
            raise BuildError("element sets of %s are missing" % missing)
        if not MIN_SETS <= len(chosen) <= MAX_SETS:
            raise BuildError("%d element sets selected" % len(chosen))
        if not counts["geo"] or not counts["heo"] or not counts["nav"]:
            raise BuildError("a group is empty: %s" % counts)
        names = unique_names(chosen)
        if len(set(names)) != len(names) or max(len(n) for n in names) > NAME_WIDTH:
            raise BuildError("names are not unique or too long")
        lines = []
        for name, (_, _, l1, l2) in zip(names, chosen):
            lines += [name, l1, l2]
        data = ("\r\n".join(lines) + "\r\n").encode("cp1251")
    except (BuildError, OSError, ValueError) as exc:
        print("make_visual_tle: %s" % exc, file=sys.stderr)
        return 1
    try:
        with open(args.output + ".tmp", "wb") as f:
            f.write(data)
        os.replace(args.output + ".tmp", args.output)
    except OSError as exc:
        print("make_visual_tle: cannot write %s: %s" % (args.output, exc), file=sys.stderr)
        return 1
    print("%s: %d element sets (%s; %d invalid sets skipped)"
          % (os.path.basename(args.output), len(chosen),
             ", ".join("%s %d" % kv for kv in counts.items()), bad))
    return 0


if __name__ == "__main__":
    sys.exit(main())
