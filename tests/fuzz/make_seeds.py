#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<Name>/) from the project's data files.

Each seed is a small piece of a real file, so that the fuzzers start from inputs the readers take whole. Run from
anywhere: python3 tests/fuzz/make_seeds.py [DATA_DIR]. Files not present (the generated ones) are left out.
"""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
corpus = os.path.join(here, "corpus")


def read(name, limit=None):
    path = os.path.join(data, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read() if limit is None else f.read(limit)


def lines(name, count):
    text = read(name)
    return None if text is None else b"".join(text.splitlines(keepends=True)[:count])


def seed(target, name, payload):
    if payload is None:
        return
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(payload)


moments = struct.pack("<QQQ", 1 << 62, 1 << 63, 3 << 62)  # a quarter, half and three quarters of the span

tle = lines("visual.tle", 9)
seed("ElementFiles", "three-line.tle", tle)
seed("ElementFiles", "bom-tabs-blank-lines.tle",
     None if tle is None else b"\xef\xbb\xbf" + tle.replace(b"\n1 ", b"\n\n1 ").replace(b" ", b"\t", 3))
seed("ElementFiles", "two-line.tle", None if tle is None else b"".join(tle.splitlines(keepends=True)[1:3]))
seed("ElementFiles", "sample.irv", read("sample.irv"))
seed("ElementFiles", "sample-relative.txt", read("sample-relative.txt"))
seed("ElementFiles", "sample.elm", read("sample.elm"))
seed("SiteFile", "statfirs.txt", lines("statfirs.txt", 12))
sites = lines("statfirs.txt", 12)
seed("SiteFile", "statfirs-cr.txt", None if sites is None else sites.replace(b"\r\n", b"\r").replace(b"\n", b"\r"))
seed("Coastlines", "linemaps.txt", lines("linemaps.txt", 60))
seed("HelpPage", "HelZen11.txt", read("HelZen11.txt"))
seed("HelpPage", "HelZen21.txt", read("HelZen21.txt"))
seed("IniFile", "Zenivard.ini", read("Zenivard.ini"))
seed("CodePage", "HelZen11.txt", read("HelZen11.txt"))
seed("CodePage", "utf8.txt", "Звёздное время, Луна — «ночь» ½ €".encode("utf-8"))
ephemeris = read("EphemAll.jpl", 2 * 5960)
seed("Ephemeris", "two-records.jpl", None if ephemeris is None else moments + ephemeris)
bright = read("onlybrs.dat", 40 * 26)
seed("BrightList", "forty-stars.dat", None if bright is None else moments + bright)
dat = read("TYC2bin.dat", 64 * 40)
idr = read("TYC2bin.idr", 2048)
if dat is not None and idr is not None:
    # The consistent index: 64 stars in the first cell (counts are taken modulo 8: eight cells of 8).
    seed("DeepCatalogue", "counts.bin", b"\x00" + moments + struct.pack("<Q", 0) + bytes([8] * 8) + bytes(248) + dat)
    seed("DeepCatalogue", "raw-index.bin", b"\x01" + moments + idr + dat)
