#!/usr/bin/python3
"""Builds the planetary ephemeris file EphemAll.jpl from the casacore DE200 table.

The program reads records of 745 little-endian doubles: the TDB Julian date at
which a 32-day record starts, then the 744 Chebyshev coefficients of the eleven
bodies in the JPL DE200 layout (the nutation block is left out).  The casacore
table already stores the JPL records without their two date words, so the body
of each record is x[0:744] of the table row.

The table's layout is verified before anything is written, and the series are
evaluated at J2000.0 against published DE200 values, so that a table of another
layout or a damaged copy never produces a silently wrong file.

Usage: build_ephemeris.py OUTPUT [--table DIR]
Run with Debian's /usr/bin/python3 (python3-casacore, numpy).
"""

import argparse
import os
import sys

import numpy as np

DEFAULT_TABLE = "/usr/share/casacore/data/ephemerides/DE200"

ROWS = 1143
RECORD_DAYS = 32.0
FIRST_MJD = 36912.0                      # JD 2436912.5, 1959-12-10
MJD_TO_JD = 2400000.5
BODY_WORDS = 744                         # coefficients kept per record
RECORD_DOUBLES = 1 + BODY_WORDS
EMRAT = 81.300587

# JPL 1-based start word, coefficients per component and sub-intervals per
# record for Mercury..Pluto, Moon, Sun, nutation: the DE200 layout the reader
# is written for.
EXPECTED_LAYOUT = (
    (3, 147, 183, 273, 303, 330, 354, 378, 396, 414, 702, 747),
    (12, 12, 15, 10, 9, 8, 8, 6, 6, 12, 15, 10),
    (4, 1, 2, 1, 1, 1, 1, 1, 1, 8, 1, 4),
)

# DE200 at JD 2451545.0 TDB, km, mean equator and equinox of J2000.0.
CHECK_JD = 2451545.0
CHECK_EARTH = (-27567043.06, 132362135.97, 57418939.29)
CHECK_MOON = (-291608.34, -266716.88, -76102.53)
CHECK_TOLERANCE_KM = 1.0


class BuildError(Exception):
    pass


def read_table(path):
    """Returns (mjd[1143], x[1143, 826]) after checking the table's layout."""
    try:
        from casacore.tables import table
    except ImportError as exc:
        raise BuildError("python3-casacore is missing (run with /usr/bin/python3): %s" % exc)
    if not os.path.isdir(path):
        raise BuildError("no DE200 table at %s (package casacore-data-jpl-de200)" % path)
    t = table(path, ack=False)
    try:
        kw = t.getkeywords()
        if kw.get("DENUM") != 200.0:
            raise BuildError("%s is not DE200 (DENUM = %r)" % (path, kw.get("DENUM")))
        if kw.get("dMJD") != RECORD_DAYS:
            raise BuildError("record spacing is %r days, expected 32" % kw.get("dMJD"))
        if kw.get("EMRAT") != EMRAT:
            raise BuildError("Earth-Moon mass ratio is %r, expected %r" % (kw.get("EMRAT"), EMRAT))
        if t.nrows() != ROWS:
            raise BuildError("table has %d rows, expected %d" % (t.nrows(), ROWS))
        ck = t.getcolkeywords("x")
        desc = np.asarray(ck.get("Description", []), dtype=np.int64).ravel()
        if ck.get("Rows") != 3 or ck.get("Columns") != 13 or desc.size != 39:
            raise BuildError("coefficient Description of column x is not 3 x 13")
        layout = desc.reshape(3, 13)[:, :12]
        if tuple(map(tuple, layout.tolist())) != EXPECTED_LAYOUT:
            raise BuildError("coefficient layout differs from DE200:\n%s" % layout)
        mjd = np.asarray(t.getcol("MJD"), dtype=np.float64)
        x = np.asarray(t.getcol("x"), dtype=np.float64)
    finally:
        t.close()
    if x.ndim != 2 or x.shape[0] != ROWS or x.shape[1] < BODY_WORDS:
        raise BuildError("column x has shape %s, expected (%d, >= %d)" % (x.shape, ROWS, BODY_WORDS))
    if mjd[0] != FIRST_MJD:
        raise BuildError("first record starts at MJD %r, expected %r" % (mjd[0], FIRST_MJD))
    steps = np.diff(mjd)
    if not np.all(steps == RECORD_DAYS):
        bad = int(np.argmax(steps != RECORD_DAYS))
        raise BuildError("records are not 32 days apart (row %d to %d)" % (bad, bad + 1))
    if not np.all(np.isfinite(x[:, :BODY_WORDS])):
        raise BuildError("non-finite coefficients in the table")
    return mjd, x


def body_position(records, body, jd):
    """Position (km) of body 1..11 at TDB jd from records of 745 doubles.

    Body 3 is the Earth-Moon barycentre, body 10 the geocentric Moon.
    """
    first = EXPECTED_LAYOUT[0][body - 1] - 2          # element index, element 0 = date
    n = EXPECTED_LAYOUT[1][body - 1]
    subs = EXPECTED_LAYOUT[2][body - 1]
    start = records[0, 0]
    k = min(int((jd - start) // RECORD_DAYS), records.shape[0] - 1)
    rec = records[k]
    length = RECORD_DAYS / subs
    s = int((jd - rec[0]) / length - 1e-10)
    s = max(0, min(s, subs - 1))
    tau = 2.0 * (jd - (rec[0] + s * length)) / length - 1.0
    t = np.empty(n)
    t[0] = 1.0
    t[1] = tau
    for i in range(2, n):
        t[i] = 2.0 * tau * t[i - 1] - t[i - 2]
    base = first + 3 * n * s
    coeffs = rec[base:base + 3 * n].reshape(3, n)
    return coeffs @ t


def self_check(records):
    moon = body_position(records, 10, CHECK_JD)
    emb = body_position(records, 3, CHECK_JD)
    earth = emb - moon / (1.0 + EMRAT)
    d_earth = float(np.linalg.norm(earth - np.array(CHECK_EARTH)))
    d_moon = float(np.linalg.norm(moon - np.array(CHECK_MOON)))
    if d_earth > CHECK_TOLERANCE_KM or d_moon > CHECK_TOLERANCE_KM:
        raise BuildError("J2000.0 check failed: Earth off by %.3f km, Moon off by %.3f km"
                         % (d_earth, d_moon))
    return d_earth, d_moon


def build(table_path, output):
    mjd, x = read_table(table_path)
    records = np.empty((ROWS, RECORD_DOUBLES), dtype="<f8")
    records[:, 0] = mjd + MJD_TO_JD
    records[:, 1:] = x[:, :BODY_WORDS]
    d_earth, d_moon = self_check(records)
    data = records.tobytes()
    if len(data) != ROWS * RECORD_DOUBLES * 8:
        raise BuildError("internal size error")
    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, output)
    return len(data), d_earth, d_moon, records[0, 0], records[-1, 0] + RECORD_DAYS


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("output")
    ap.add_argument("--table", default=DEFAULT_TABLE)
    args = ap.parse_args()
    try:
        size, de, dm, jd0, jd1 = build(args.table, args.output)
    except (BuildError, OSError) as exc:
        print("build_ephemeris: %s" % exc, file=sys.stderr)
        return 1
    print("%s: %d bytes, %d records, JD %.1f-%.1f TDB, J2000 check Earth %.1f m, Moon %.1f m"
          % (os.path.basename(args.output), size, ROWS, jd0, jd1, de * 1000, dm * 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())
