#!/usr/bin/python3
"""Reads the data files back from disk, decoding them as the program does, and
checks a few known values.  Exit 0 when every present file passes; files that
are absent are reported and skipped unless --all is given.

Usage: check_data.py DATA_DIR [--all]
"""

import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_ephemeris as eph  # noqa: E402
import build_stars as stars    # noqa: E402
import make_visual_tle as tle  # noqa: E402


def check_ephemeris(path):
    rec = np.fromfile(path, dtype="<f8")
    assert rec.size % eph.RECORD_DOUBLES == 0, "size is not a multiple of 745 doubles"
    rec = rec.reshape(-1, eph.RECORD_DOUBLES)
    assert rec.shape[0] == eph.ROWS, "%d records" % rec.shape[0]
    assert np.all(np.diff(rec[:, 0]) == 32.0), "records not 32 days apart"
    eph.self_check(rec)
    return "%d records" % rec.shape[0]


def check_bright(path):
    b = np.fromfile(path, dtype=stars.BRIGHT_DTYPE)
    assert os.path.getsize(path) == b.size * 26
    for name, hip, fk5, ra, dec, v in stars.KNOWN_STARS:
        r = b[b["hip"] == hip]
        assert len(r) == 1 and r[0]["fk5"] == fk5, name
        assert abs(r[0]["ra"] / 3.6e6 - ra) * np.cos(np.radians(dec)) < 2 / 3600.0, name + " RA"
        assert abs(r[0]["dec"] / 3.6e6 - 90.0 - dec) < 2 / 3600.0, name + " Dec"
        assert abs(r[0]["v"] / 1000.0 - v) < 0.1, name + " V"
    missing = [f for f in stars.NAMED_FK5 if f not in set(b["fk5"].tolist())]
    assert not missing, "named FK5 numbers missing: %s" % missing
    return "%d records" % b.size


def check_deep(dat, idr):
    d = np.memmap(dat, dtype=stars.DEEP_DTYPE, mode="r")
    idx = np.fromfile(idr, dtype="<i4")
    assert idx.size == stars.INDEX_ENTRIES, "%d index entries" % idx.size
    assert idx[0] == 0 and idx[-1] == d.size and np.all(np.diff(idx) >= 0), "index"
    for name, hip, fk5, ra, dec, v in stars.KNOWN_STARS:
        k = int(dec + 90.0) * 360 + int(ra)
        cell = d[idx[k]:idx[k + 1]]
        near = (np.abs(cell["ra"] / 3.6e6 - ra) * np.cos(np.radians(dec)) < 2 / 3600.0) & \
               (np.abs(cell["dec"] / 3.6e6 - 90.0 - dec) < 2 / 3600.0)
        assert np.count_nonzero(near) == 1, name + " in its cell"
    return "%d records, %d index entries" % (d.size, idx.size)


def check_sites(path):
    raw = open(path, "rb").read()
    assert raw[:1] == b"i", "first character"
    n = 0
    for line in raw.decode("cp1251").splitlines()[1:]:
        if line[:1] != "z":
            continue
        f = line[15:].split()
        assert len(f) >= 7, line
        int(f[0])
        lat, lon, h = map(float, f[1:4])
        assert -90 <= lat <= 90 and 0 <= lon < 360 and -500 < h < 6000, line
        [int(x) for x in f[4:7]]
        n += 1
    return "%d sites" % n


def check_tle(path):
    lines = open(path, "rb").read().decode("cp1251").splitlines()
    assert len(lines) % 3 == 0
    for k in range(0, len(lines), 3):
        name, l1, l2 = lines[k:k + 3]
        assert len(name) <= 16 and not name.startswith("1 "), name
        assert tle.checksum_ok(l1) and tle.checksum_ok(l2) and l1[2:7] == l2[2:7], name
    return "%d element sets" % (len(lines) // 3)


def check_coast(path):
    pts = np.loadtxt(path, ndmin=2)
    assert pts.shape[1] == 3 and len(pts) <= 3113, "%d points" % len(pts)
    starts = np.nonzero(pts[:, 0] == 0)[0]
    assert starts[0] == 0 and starts[-1] == len(pts) - 1, "polygon starts and the closing line"
    assert len(starts) - 1 <= 255 and np.diff(starts).max() <= 1111, "polygon limits"
    assert np.all((pts[:, 2] >= -135) & (pts[:, 2] <= 225)) and np.all(np.abs(pts[:, 1]) <= 90)
    # The order the globe's palette is made for: the ice sheets first (silver), then the three largest land
    # masses (lime), and no polygon after them larger than the third.
    rings = [pts[a + 1:b] for a, b in zip(starts[:-1], starts[1:])]

    def sphere_area(r):
        x, y = np.radians(r[:, 2]), np.sin(np.radians(r[:, 1]))
        return 0.5 * abs(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))

    assert rings[0][:, 1].min() < -80 and rings[1][:, 1].mean() > 60, "ice sheets at 1 and 2"
    natural = [3, 4, 5, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31, 32, 34]  # lime and green
    land = {k + 1: sphere_area(r) for k, r in enumerate(rings) if k >= 2 and k != 36}
    largest = sorted(land, key=land.get, reverse=True)[:len(natural)]
    assert largest[:3] == [3, 4, 5], "the great land masses at 3, 4 and 5"
    assert sorted(largest) == natural, "the largest land masses lime and green"
    return "%d points, %d polygons" % (len(pts), len(starts) - 1)


def main():
    ap = argparse.ArgumentParser(description="Checks the data files.")
    ap.add_argument("data_dir")
    ap.add_argument("--all", action="store_true", help="a missing file is a failure")
    ap.add_argument("--only", help="check this product only (its name as printed)")
    args = ap.parse_args()
    j = lambda n: os.path.join(args.data_dir, n)  # noqa: E731
    checks = (("EphemAll.jpl", [j("EphemAll.jpl")], check_ephemeris),
              ("onlybrs.dat", [j("onlybrs.dat")], check_bright),
              ("TYC2bin", [j("TYC2bin.dat"), j("TYC2bin.idr")], check_deep),
              ("statfirs.txt", [j("statfirs.txt")], check_sites),
              ("visual.tle", [j("visual.tle")], check_tle),
              ("linemaps.txt", [j("linemaps.txt")], check_coast))
    failed = 0
    for name, paths, fn in checks:
        if args.only and name != args.only:
            continue
        if not all(os.path.isfile(p) for p in paths):
            print("%s: absent" % name)
            failed += args.all
            continue
        try:
            print("%s: ok, %s" % (name, fn(*paths)))
        except (AssertionError, ValueError, eph.BuildError, OSError) as exc:
            print("%s: FAILED %s" % (name, exc))
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
