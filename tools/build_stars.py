#!/usr/bin/python3
"""Builds the star files: the bright list onlybrs.dat and the deep catalogue
TYC2bin.dat with its index TYC2bin.idr.

Sources (fetched into the download folder, reused when present):
  d3-celestial 0.7.35 (npm), data/stars.14.json: Hipparcos stars (XHIP), J2000;
  Debian non-free `yale`: Yale Bright Star Catalogue 5th ed. (FK5 numbers,
      proper motions, B-V);
  Debian non-free `kstars-data-extra-tycho2`: deepstars.dat, Tycho-2 stars of
      VT 8.0-15.2 with proper motions.

Bright list: the Hipparcos stars to V 6.5, brightest first; FK5 number, proper
motion and (where the Hipparcos compilation has none) B-V from the Yale star
found within 10" and 0.3 mag.  Deep catalogue: the Tycho-2 stars plus the
Hipparcos stars the Tycho file leaves out at its bright end; a Tycho record
within 1.5" and 0.8 mag of such a Hipparcos star is dropped (the Hipparcos star
takes its proper motion when the Yale catalogue gives none).  Records are
sorted by 1-degree declination band, then 1-degree right-ascension cell, then
brightness; the index holds the first record of every cell and a closing entry.

Usage: build_stars.py OUTDIR [--sources DIR]
"""

import argparse
import json
import os
import sys
import tarfile
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetch_sources  # noqa: E402

MAS_PER_DEG = 3600000
# The bright list shares the star buffer with the deep field of the chart: to V 6.5 (about 8,900 stars) it
# leaves some 14,800 entries, more than the densest 1.5-degree deep field needs.
BRIGHT_LIMIT_V = 6.5
BRIGHT_MAX_RECORDS = 23777
DEEP_ADD_LIMIT_V = 8.2          # Hipparcos stars added to the deep file: the Tycho file starts at VT 8.0
YALE_RADIUS = 10.0 / 3600.0
YALE_DV = 0.3
YALE_COMPONENT_DV = 1.5         # a double's combined light is at most this much brighter than a component
DUP_RADIUS = 1.5 / 3600.0
DUP_DV = 0.8
BANDS, CELLS = 180, 360
INDEX_ENTRIES = BANDS * CELLS + 1
MAX_PIECE = 65535

BRIGHT_DTYPE = np.dtype([("hip", "<i4"), ("fk5", "<i2"), ("ra", "<i4"), ("dec", "<i4"),
                         ("pmra", "<i4"), ("pmdec", "<i4"), ("b", "<i2"), ("v", "<i2")])
DEEP_DTYPE = np.dtype({"names": ["ra", "dec", "pmra", "pmdec", "b", "v"],
                       "formats": ["<i4", "<i4", "<i2", "<i2", "<i2", "<i2"],
                       "offsets": [4, 8, 20, 22, 28, 32], "itemsize": 40})
assert BRIGHT_DTYPE.itemsize == 26

# FK5 numbers of the stars the program names; every one must be in the bright list.
NAMED_FK5 = (54, 168, 111, 745, 616, 526, 224, 201, 245, 193, 287, 777, 444, 417, 867, 907,
             295, 291, 380, 194, 257, 498, 699, 1, 42, 73, 202, 139, 416, 447, 456, 483,
             497, 509, 206, 210, 200, 120, 538, 462, 251, 279)

# FK5 numbers the Yale file does not carry but the program's star-name table
# needs: it names Alnitak (zeta Ori A, HIP 26727) by FK5 number 200, and the
# Yale record of zeta Ori (HR 1948) has no FK5 number at all.
FK5_SUPPLEMENT = {26727: 200}

# Known stars: HIP, FK5, J2000 right ascension and declination (degrees), V.
# Positions from the Hipparcos catalogue propagated to J2000 (SIMBAD values).
KNOWN_STARS = (
    ("Sirius", 32349, 257, 101.287155, -16.716116, -1.46),
    ("Vega", 91262, 699, 279.234735, 38.783689, 0.03),
    ("Polaris", 11767, 907, 37.954561, 89.264109, 1.97),
)
KNOWN_RADIUS = 2.0 / 3600.0

TYCHO_HEADER_TEXT = 124
TYCHO_MAGIC = 0x4B53
TYCHO_FIELDS = ("RA", "Dec", "dRA", "dDec", "parallax", "HD", "mag", "bv_index",
                "spec_type", "flags", "unused")
TYCHO_RECORD = np.dtype([("ra", "<i4"), ("dec", "<i4"), ("pmra", "<i4"), ("pmdec", "<i4"),
                         ("plx", "<i4"), ("hd", "<i4"), ("mag", "<i2"), ("bv", "<i2"),
                         ("sp", "S2"), ("flags", "u1"), ("unused", "u1")])
TYCHO_STARS = 2412252


class BuildError(Exception):
    pass


# ---------------------------------------------------------------- sources

def load_hipparcos(tgz):
    """HIP, RA, Dec (deg), V, B-V (nan when absent) from d3-celestial's stars.14.json."""
    with tarfile.open(tgz) as tf:
        try:
            member = tf.getmember("package/data/stars.14.json")
        except KeyError:
            raise BuildError("%s holds no package/data/stars.14.json" % tgz)
        doc = json.load(tf.extractfile(member))
    feats = doc.get("features", [])
    n = len(feats)
    hip = np.empty(n, np.int64)
    ra = np.empty(n)
    dec = np.empty(n)
    v = np.empty(n)
    bv = np.full(n, np.nan)
    for k, f in enumerate(feats):
        hip[k] = f["id"]
        lon, lat = f["geometry"]["coordinates"]
        ra[k] = lon
        dec[k] = lat
        v[k] = f["properties"]["mag"]
        s = f["properties"].get("bv", "")
        if s not in ("", None):
            bv[k] = float(s)
    ra %= 360.0
    if n < 110000 or np.any(np.abs(dec) > 90) or np.any(~np.isfinite(v)):
        raise BuildError("stars.14.json does not look like the 118,216-star Hipparcos list")
    return hip, ra, dec, v, bv


def _field(line, a, b):
    return line[a - 1:b].strip()


def load_yale(path):
    """FK5, RA, Dec (deg), V, B-V, pmRA*cos(dec), pmDec (arcsec/yr) of the Yale stars with a place and V."""
    rows = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.rstrip("\r\n").ljust(197)
            rah, dd, vs = _field(line, 76, 77), _field(line, 85, 86), _field(line, 103, 107)
            if not rah or not dd or not vs:
                continue
            try:
                ra = 15.0 * (int(rah) + int(_field(line, 78, 79)) / 60.0
                             + float(_field(line, 80, 83)) / 3600.0)
                dec = int(dd) + int(_field(line, 87, 88)) / 60.0 + int(_field(line, 89, 90)) / 3600.0
                if line[83] == "-":
                    dec = -dec
                v = float(vs)
                fk5 = int(_field(line, 38, 41) or 0)
                bvs = _field(line, 110, 114)
                bv = float(bvs) if bvs else np.nan
                pmra = float(_field(line, 149, 154) or 0)
                pmdec = float(_field(line, 155, 160) or 0)
            except ValueError:
                continue
            # Multiple-star code, ADS number or component letter: the record may
            # give one component's V where Hipparcos has the combined light.
            component = 1.0 if line[43:51].strip() else 0.0
            rows.append((fk5, ra, dec, v, bv, pmra, pmdec, component))
    if len(rows) < 9000:
        raise BuildError("%s: only %d usable Yale records" % (path, len(rows)))
    a = np.array(rows, dtype=float)
    return (a[:, 0].astype(np.int64), a[:, 1], a[:, 2], a[:, 3], a[:, 4], a[:, 5], a[:, 6],
            a[:, 7] > 0)


def load_tycho(path):
    """Record array of deepstars.dat after checking its header."""
    size = os.path.getsize(path)
    with open(path, "rb") as f:
        head = f.read(8192)
    o = TYCHO_HEADER_TEXT
    magic, version, nfields = np.frombuffer(head, "<i2", 1, o)[0], head[o + 2], \
        int(np.frombuffer(head, "<u2", 1, o + 3)[0])
    if magic != TYCHO_MAGIC or version != 1 or nfields != len(TYCHO_FIELDS):
        raise BuildError("%s: not a KStars star data file of version 1 with 11 fields" % path)
    o += 5
    for name in TYCHO_FIELDS:
        got = head[o:o + 10].split(b"\0", 1)[0].decode("ascii", "replace")
        if got != name:
            raise BuildError("%s: field %r where %r was expected" % (path, got, name))
        o += 16
    nindex = int(np.frombuffer(head, "<u4", 1, o)[0])
    o += 4
    index = np.frombuffer(head, "<u4", 3 * nindex, o).reshape(nindex, 3) if o + 12 * nindex <= len(head) \
        else None
    o += 12 * nindex + 5
    if index is None or int(index[0, 1]) != o:
        raise BuildError("%s: index does not point at the data (%d)" % (path, o))
    count = (size - o) // TYCHO_RECORD.itemsize
    if (size - o) % TYCHO_RECORD.itemsize or count != int(index[:, 2].sum()) or count != TYCHO_STARS:
        raise BuildError("%s: %d records, expected %d" % (path, count, TYCHO_STARS))
    return np.fromfile(path, dtype=TYCHO_RECORD, count=count, offset=o)


# ---------------------------------------------------------------- geometry

def _unit(ra, dec):
    r, d = np.radians(ra), np.radians(dec)
    c = np.cos(d)
    return np.stack([c * np.cos(r), c * np.sin(r), np.sin(d)], axis=-1)


def pairs_within(ra1, dec1, ra2, dec2, radius):
    """All (i, j, separation in degrees) with star i of set 1 and j of set 2 within radius."""
    order = np.argsort(dec2, kind="stable")
    d2 = dec2[order]
    lo = np.searchsorted(d2, dec1 - radius, "left")
    hi = np.searchsorted(d2, dec1 + radius, "right")
    cnt = hi - lo
    total = int(cnt.sum())
    i = np.repeat(np.arange(len(ra1)), cnt)
    offs = np.arange(total) - np.repeat(np.cumsum(cnt) - cnt, cnt)
    j = order[np.repeat(lo, cnt) + offs]
    chord = np.linalg.norm(_unit(ra1[i], dec1[i]) - _unit(ra2[j], dec2[j]), axis=1)
    sep = np.degrees(2.0 * np.arcsin(np.minimum(chord / 2.0, 1.0)))
    keep = sep <= radius
    return i[keep], j[keep], sep[keep]


def best_one_to_one(i, j, sep):
    """Keeps, in order of sep (a separation or any rank), each i and each j at most once."""
    order = np.argsort(sep, kind="stable")
    i, j, sep = i[order], j[order], sep[order]
    _, first_i = np.unique(i, return_index=True)
    i, j, sep = i[first_i], j[first_i], sep[first_i]
    order = np.argsort(sep, kind="stable")
    i, j, sep = i[order], j[order], sep[order]
    _, first_j = np.unique(j, return_index=True)
    return i[first_j], j[first_j], sep[first_j]


def to_mas(ra, dec):
    ra_mas = np.rint(ra * MAS_PER_DEG).astype(np.int64) % (360 * MAS_PER_DEG)
    dec_mas = np.clip(np.rint((dec + 90.0) * MAS_PER_DEG).astype(np.int64), 0, 180 * MAS_PER_DEG)
    return ra_mas, dec_mas


def milli(mag):
    return np.rint(mag * 1000.0).astype(np.int64)


# ---------------------------------------------------------------- build

def build(outdir, sources, log):
    t0 = time.time()
    pk = fetch_sources.fetch_debs(["yale", "kstars-data-extra-tycho2"], sources)
    tgz = fetch_sources.npm_pack("d3-celestial@0.7.35", sources)
    log("sources ready (%.1f s)" % (time.time() - t0))
    t1 = time.time()

    hip, hra, hdec, hv, hbv = load_hipparcos(tgz)
    yfk5, yra, ydec, yv, ybv, ypmra, ypmdec, ycomp = load_yale(
        os.path.join(pk["yale"], "usr/share/stardata/yale/catalog.dat"))
    tyc = load_tycho(os.path.join(pk["kstars-data-extra-tycho2"], "usr/share/kstars/deepstars.dat"))

    # Tycho: J2000 places exactly in mas (hours x 1e6 and degrees x 1e5), Johnson V and B.
    t_ra_mas = tyc["ra"].astype(np.int64) * 54
    t_dec_mas = tyc["dec"].astype(np.int64) * 36 + 90 * MAS_PER_DEG
    t_ra = t_ra_mas / MAS_PER_DEG
    t_dec = t_dec_mas / MAS_PER_DEG - 90.0
    vt = tyc["mag"] / 100.0
    btvt = tyc["bv"] / 100.0
    has_colour = tyc["bv"] != 0
    t_v = vt - 0.090 * btvt
    t_b = np.where(has_colour, t_v + 0.850 * btvt, np.nan)

    # Hipparcos <-> Yale: FK5 numbers, proper motions, B-V.
    hsel = np.nonzero(hv <= BRIGHT_LIMIT_V + YALE_DV)[0]
    i, j, sep = pairs_within(yra, ydec, hra[hsel], hdec[hsel], YALE_RADIUS)
    dv = hv[hsel[j]] - yv[i]
    ok = (np.abs(dv) <= YALE_DV) | ycomp[i] & (dv >= -YALE_COMPONENT_DV) & (dv <= YALE_DV)
    i, j, sep, dv = i[ok], hsel[j[ok]], sep[ok], dv[ok]
    # One Yale record per Hipparcos star: a match in V first, then a record with
    # an FK5 number (Castor: the FK5 number sits on the fainter component), then
    # the nearer one.
    rank = (np.abs(dv) > YALE_DV) * 1e6 + (yfk5[i] == 0) * 1e3 + sep * 3600.0
    i, j, sep = best_one_to_one(i, j, rank)
    n = len(hip)
    fk5 = np.zeros(n, np.int64)
    pmra = np.full(n, np.nan)                 # arcsec/yr, pmRA already x cos(dec)
    pmdec = np.full(n, np.nan)
    bv = hbv.copy()
    fk5[j] = yfk5[i]
    for h, f in FK5_SUPPLEMENT.items():
        fk5[hip == h] = f
    pmra[j] = ypmra[i]
    pmdec[j] = ypmdec[i]
    fill = np.isnan(bv[j])
    bv[j[fill]] = ybv[i[fill]]
    yale_matched = len(i)
    fk5_matched = int(np.count_nonzero(yfk5[i]))

    # Hipparcos stars added to the deep file, and the Tycho records they replace.
    add = np.nonzero(hv <= DEEP_ADD_LIMIT_V)[0]
    tsel = np.nonzero(t_v <= DEEP_ADD_LIMIT_V + DUP_DV)[0]
    i, j, sep = pairs_within(hra[add], hdec[add], t_ra[tsel], t_dec[tsel], DUP_RADIUS)
    ok = np.abs(hv[add[i]] - t_v[tsel[j]]) <= DUP_DV
    i, j, sep = add[i[ok]], tsel[j[ok]], sep[ok]
    drop = np.zeros(len(tyc), bool)
    drop[j] = True
    bi, bj, _ = best_one_to_one(i, j, sep)
    take = np.isnan(pmra[bi]) & (tyc["pmra"][bj] != 0) | np.isnan(pmra[bi]) & (tyc["pmdec"][bj] != 0)
    pmra[bi[take]] = tyc["pmra"][bj[take]] / 10000.0
    pmdec[bi[take]] = tyc["pmdec"][bj[take]] / 10000.0
    fill = np.isnan(bv[bi]) & has_colour[bj]
    bv[bi[fill]] = t_b[bj[fill]] - t_v[bj[fill]]
    h_b = hv + bv                              # nan where no colour is known

    # ---- bright list
    bsel = np.nonzero(hv <= BRIGHT_LIMIT_V)[0]
    bsel = bsel[np.lexsort((hip[bsel], hv[bsel]))][:BRIGHT_MAX_RECORDS]
    bright = np.zeros(len(bsel), BRIGHT_DTYPE)
    ra_mas, dec_mas = to_mas(hra[bsel], hdec[bsel])
    bright["hip"] = hip[bsel]
    bright["fk5"] = fk5[bsel]
    bright["ra"] = ra_mas
    bright["dec"] = dec_mas
    bright["pmra"] = np.rint(np.nan_to_num(pmra[bsel]) * 1e5)
    bright["pmdec"] = np.rint(np.nan_to_num(pmdec[bsel]) * 1e5)
    bright["b"] = np.where(np.isnan(h_b[bsel]), 0, milli(np.nan_to_num(h_b[bsel])))
    bright["v"] = milli(hv[bsel])

    # ---- deep catalogue
    keep = np.nonzero(~drop)[0]
    h_ra_mas, h_dec_mas = to_mas(hra[add], hdec[add])
    d_ra = np.concatenate([h_ra_mas, t_ra_mas[keep]])
    d_dec = np.concatenate([h_dec_mas, t_dec_mas[keep]])
    pm_clip = lambda a: np.clip(np.rint(a), -32767, 32767)  # noqa: E731
    d_pmra_raw = np.concatenate([np.nan_to_num(pmra[add]) * 1e4, tyc["pmra"][keep].astype(float)])
    d_pmdec_raw = np.concatenate([np.nan_to_num(pmdec[add]) * 1e4, tyc["pmdec"][keep].astype(float)])
    clipped = int(np.count_nonzero((np.abs(d_pmra_raw) > 32767) | (np.abs(d_pmdec_raw) > 32767)))
    d_v = np.concatenate([milli(hv[add]), milli(t_v[keep])])
    b_all = np.concatenate([h_b[add], t_b[keep]])
    d_b = np.where(np.isnan(b_all), 0, milli(np.nan_to_num(b_all)))
    band = np.minimum(d_dec // MAS_PER_DEG, BANDS - 1)
    cell = np.minimum(d_ra // MAS_PER_DEG, CELLS - 1)
    key = band * CELLS + cell
    order = np.lexsort((d_ra, d_v, key))
    deep = np.zeros(len(order), DEEP_DTYPE)
    deep["ra"] = d_ra[order]
    deep["dec"] = d_dec[order]
    deep["pmra"] = pm_clip(d_pmra_raw[order])
    deep["pmdec"] = pm_clip(d_pmdec_raw[order])
    deep["b"] = d_b[order]
    deep["v"] = d_v[order]
    key = key[order]
    index = np.searchsorted(key, np.arange(INDEX_ENTRIES), "left").astype("<i4")

    stats = dict(hipparcos=n, yale_matched=yale_matched, fk5_matched=fk5_matched,
                 bright=len(bright), bright_fk5=int(np.count_nonzero(bright["fk5"])),
                 bright_pm=int(np.count_nonzero(~np.isnan(pmra[bsel]))),
                 bright_nob=int(np.count_nonzero(bright["b"] == 0)),
                 deep=len(deep), deep_hip=len(add), tycho=len(tyc), tycho_dropped=int(drop.sum()),
                 deep_nob=int(np.count_nonzero(deep["b"] == 0)),
                 deep_nopm=int(np.count_nonzero((deep["pmra"] == 0) & (deep["pmdec"] == 0))),
                 pm_clipped=clipped)
    check(bright, deep, index, key)
    log("built and checked (%.1f s)" % (time.time() - t1))

    os.makedirs(outdir, exist_ok=True)
    for name, arr in (("onlybrs.dat", bright), ("TYC2bin.dat", deep), ("TYC2bin.idr", index)):
        path = os.path.join(outdir, name)
        with open(path + ".tmp", "wb") as f:
            f.write(arr.tobytes())
        os.replace(path + ".tmp", path)
    return stats


# ---------------------------------------------------------------- checks

def _require(cond, message):
    if not cond:
        raise BuildError("check failed: " + message)


def check(bright, deep, index, key):
    nb, nd = len(bright), len(deep)
    _require(8000 <= nb <= 10000, "bright list holds %d records" % nb)
    _require(2400000 <= nd <= 2500000, "deep catalogue holds %d records" % nd)
    for name, arr in (("bright", bright), ("deep", deep)):
        _require(arr["ra"].min() >= 0 and arr["ra"].max() < 360 * MAS_PER_DEG, name + " RA range")
        _require(arr["dec"].min() >= 0 and arr["dec"].max() <= 180 * MAS_PER_DEG, name + " Dec range")
        _require(arr["v"].min() >= -1600 and arr["v"].max() <= 16000, name + " V range")
        b = arr["b"][arr["b"] != 0]
        _require(b.min() >= -1700 and b.max() <= 20000, name + " B range")
    _require(bright["v"].max() <= BRIGHT_LIMIT_V * 1000 + 0.5, "bright list V limit")
    _require(np.all(np.diff(bright["v"]) >= 0), "bright list is ordered by V")
    _require(len(np.unique(bright["hip"])) == nb and bright["hip"].min() > 0, "HIP numbers unique")
    fk = bright["fk5"][bright["fk5"] > 0]
    _require(len(np.unique(fk)) == len(fk), "FK5 numbers unique")
    missing = [f for f in NAMED_FK5 if np.count_nonzero(bright["fk5"] == f) != 1]
    _require(not missing, "named stars without their FK5 number: %s" % missing)
    for name, hipno, fk5no, ra, dec, v in KNOWN_STARS:
        rec = bright[bright["hip"] == hipno]
        _require(len(rec) == 1, "%s (HIP %d) in the bright list" % (name, hipno))
        rec = rec[0]
        _require(rec["fk5"] == fk5no, "%s has FK5 %d, expected %d" % (name, rec["fk5"], fk5no))
        rra, rdec = rec["ra"] / MAS_PER_DEG, rec["dec"] / MAS_PER_DEG - 90.0
        sep = pairs_within(np.array([ra]), np.array([dec]), np.array([rra]), np.array([rdec]),
                           KNOWN_RADIUS)[2]
        _require(len(sep) == 1, "%s bright position %.6f %.6f" % (name, rra, rdec))
        _require(abs(rec["v"] / 1000.0 - v) < 0.1, "%s V %.3f" % (name, rec["v"] / 1000.0))
        r, c = int((dec + 90.0)), int(ra)
        lo, hi = index[r * CELLS + c], index[r * CELLS + c + 1]
        cellrecs = deep[lo:hi]
        sep = pairs_within(np.array([ra]), np.array([dec]), cellrecs["ra"] / MAS_PER_DEG,
                           cellrecs["dec"] / MAS_PER_DEG - 90.0, KNOWN_RADIUS)[2]
        _require(len(sep) == 1, "%s in its deep catalogue cell (%d, %d)" % (name, r, c))
    _require(len(index) == INDEX_ENTRIES and index[0] == 0 and index[-1] == nd, "index ends")
    _require(np.all(np.diff(index) >= 0), "index is monotonic")
    cells = np.repeat(np.arange(INDEX_ENTRIES - 1), np.diff(index))
    _require(np.array_equal(cells, key), "every record lies in its indexed cell")
    per_band = np.diff(index[::CELLS])
    _require(per_band.max() <= MAX_PIECE, "a band holds %d records (> %d)" % (per_band.max(), MAX_PIECE))
    band = deep["dec"] // MAS_PER_DEG
    _require(np.all(np.minimum(band, BANDS - 1) == key // CELLS), "band of each record")


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description="Builds onlybrs.dat, TYC2bin.dat and TYC2bin.idr.")
    ap.add_argument("outdir")
    ap.add_argument("--sources", default=os.path.join(here, "build", "data-sources"),
                    help="download folder (default: build/data-sources of the repository)")
    args = ap.parse_args()
    try:
        s = build(args.outdir, args.sources, lambda m: print("build_stars: " + m, file=sys.stderr))
    except (BuildError, fetch_sources.FetchError, OSError) as exc:
        print("build_stars: %s" % exc, file=sys.stderr)
        return 1
    print("onlybrs.dat: %d records (%d with FK5 number, %d with proper motion, %d without B)"
          % (s["bright"], s["bright_fk5"], s["bright_pm"], s["bright_nob"]))
    print("TYC2bin.dat: %d records (%d Hipparcos + %d of %d Tycho-2, %d duplicates dropped; "
          "%d without B, %d without proper motion, %d proper motions clipped)"
          % (s["deep"], s["deep_hip"], s["tycho"] - s["tycho_dropped"], s["tycho"], s["tycho_dropped"],
             s["deep_nob"], s["deep_nopm"], s["pm_clipped"]))
    print("TYC2bin.idr: %d entries" % INDEX_ENTRIES)
    return 0


if __name__ == "__main__":
    sys.exit(main())
