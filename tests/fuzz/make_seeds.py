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


# OMM messages of the first three two-line sets, in the four encodings, so that the fuzzer starts inside the OMM
# readers (their fields are the two-line fields as printed, as the catalogues write them).
def omm_fields(name, line1, line2):
    year = int(line1[18:20])
    year += 2000 if year < 57 else 1900
    day = float(line1[20:32])
    whole = int(day)
    seconds = (day - whole) * 86400.0
    import datetime
    epoch = datetime.datetime(year, 1, 1) + datetime.timedelta(days=whole - 1, seconds=seconds)

    def assumed(field):
        field = field.strip()
        mantissa, exponent = field[:-2], field[-2:]
        sign = "-" if mantissa.startswith("-") else ""
        return "%s0.%se%s" % (sign, mantissa.lstrip("+-"), exponent)

    return [("OBJECT_NAME", name.strip()), ("OBJECT_ID", "19%s-%s" % (line1[9:11], line1[11:17].strip())),
            ("CENTER_NAME", "EARTH"), ("REF_FRAME", "TEME"), ("TIME_SYSTEM", "UTC"),
            ("MEAN_ELEMENT_THEORY", "SGP4"), ("EPOCH", epoch.strftime("%Y-%m-%dT%H:%M:%S.%f")),
            ("MEAN_MOTION", line2[52:63].strip()), ("ECCENTRICITY", "0." + line2[26:33].strip()),
            ("INCLINATION", line2[8:16].strip()), ("RA_OF_ASC_NODE", line2[17:25].strip()),
            ("ARG_OF_PERICENTER", line2[34:42].strip()), ("MEAN_ANOMALY", line2[43:51].strip()),
            ("EPHEMERIS_TYPE", "0"), ("CLASSIFICATION_TYPE", "U"), ("NORAD_CAT_ID", line1[2:7].strip()),
            ("ELEMENT_SET_NO", line1[64:68].strip()), ("REV_AT_EPOCH", line2[63:68].strip()),
            ("BSTAR", assumed(line1[53:61])), ("MEAN_MOTION_DOT", line1[33:43].strip()),
            ("MEAN_MOTION_DDOT", assumed(line1[44:52]))]


if tle is not None:
    tle_lines = tle.decode("ascii").splitlines()
    sets = [omm_fields(*tle_lines[k:k + 3]) for k in range(0, 9, 3)]
    sets[1][0] = ("OBJECT_NAME", "КОСМОС 2432 (719) «Ы»")  # a name beyond the code page's and beyond 16 letters
    kvn = "".join("CCSDS_OMM_VERS = 3.0\nCREATION_DATE = 2020-10-14T00:00:00\nORIGINATOR = 18 SPCS\n" +
                  "".join("%s = %s\n" % kv for kv in s) for s in sets)
    seed("ElementFiles", "omm.kvn", kvn.encode("utf-8"))
    xml = '<?xml version="1.0" encoding="UTF-8"?>\n<ndm>\n' + "".join(
        '<omm id="CCSDS_OMM_VERS" version="3.0"><header><CREATION_DATE/></header><body><segment><metadata>' +
        "".join("<%s>%s</%s>" % (k, v, k) for k, v in s[:6]) + "</metadata><data><meanElements>" +
        "".join("<%s>%s</%s>" % (k, v, k) for k, v in s[6:13]) + "</meanElements><tleParameters>" +
        "".join("<%s>%s</%s>" % (k, v, k) for k, v in s[13:]) + "</tleParameters></data></segment></body></omm>\n"
        for s in sets) + "</ndm>\n"
    seed("ElementFiles", "omm.xml", xml.encode("utf-8"))
    import json
    records = [dict(s) for s in sets]
    seed("ElementFiles", "omm.json", json.dumps(records, ensure_ascii=False).encode("utf-8"))
    # One record that does not parse (a number beyond a double) among good ones.
    bad = json.dumps(records[:2], ensure_ascii=False)[:-1] + ', {"MEAN_MOTION": 1e400, "EPOCH": "x"}]'
    seed("ElementFiles", "omm-bad-record.json", bad.encode("utf-8"))
    keys = [k for k, _ in sets[0]]
    csv = ",".join(keys) + "\r\n" + "".join(
        ",".join('"%s"' % v if "," in v or " " in v else v for _, v in s) + "\r\n" for s in sets)
    seed("ElementFiles", "omm.csv", csv.encode("utf-8"))
    # Names as the providers write them: "0 NAME" lines of a three-line file.
    seed("ElementFiles", "zero-names.tle",
         "".join(("0 " + l if k % 3 == 0 else l) + "\n" for k, l in enumerate(tle_lines)).encode("ascii"))
