#!/usr/bin/python3
"""Writes the site list statfirs.txt (Windows-1251, CR LF).

Format: a first line beginning with "i", then one "z" line per site: "z", the
name in exactly 14 characters, then free-format numbers: site number, geodetic
latitude (deg, north +), east longitude (deg, 0..360), height (m), zone hours,
decree hours, summer-time hours.

Coordinates come from IRAF's observatory database (Debian iraf-noao,
obsdb.dat, longitudes positive WEST there) for the sites picked below, and
from a small table of Russian and former-Soviet stations.  Each picked IRAF
entry is compared with a rough expected place, because some entries of that
file are known to be damaged (one block holds two observatories, some longitudes
are east instead of west).

Time fields: zone = the whole-hour zone of the longitude, decree = the legal
standard offset minus the zone, summer = 1 only where the European summer-time
rule (last Sunday of March to last Sunday of October) is in force; elsewhere
the legal standard time is kept all year.

Zvenigorod (number 1872) is not written: the program holds it as its built-in
first site, and the file's sites are appended after it.

Usage: make_site_list.py OUTPUT [--obsdb PATH]
"""

import argparse
import math
import os
import sys

OBSDB = "/usr/lib/iraf/noao/lib/obsdb.dat"
NAME_WIDTH = 14
DEFAULT_SITE_NUMBER = 1872
CHECK_DEGREES = 0.5

# IRAF code: name, legal standard offset (h), European summer time (0/1),
# rough latitude and east longitude used only to check the entry.
FROM_OBSDB = (
    ("kpno", "Китт-Пик", -7, 0, 31.96, -111.60),
    ("ctio", "Серро-Тололо", -4, 0, -30.17, -70.81),
    ("gemini-south", "Серро-Пачон", -4, 0, -30.24, -70.74),
    ("lasilla", "Ла-Силья", -4, 0, -29.26, -70.73),
    ("lco", "Лас-Кампанас", -4, 0, -29.00, -70.70),
    ("paranal", "Паранал", -4, 0, -24.63, -70.40),
    ("casleo", "Эль-Леонсито", -3, 0, -31.80, -69.30),
    ("lna", "Пику-дус-Диас", -3, 0, -22.53, -45.58),
    ("NOV", "Мерида", -4, 0, 8.79, -70.87),
    ("lick", "Гамильтон", -8, 0, 37.34, -121.64),
    ("Palomar", "Паломар", -8, 0, 33.36, -116.86),
    ("spm", "Сан-Педро", -8, 0, 31.03, -115.49),
    ("mcdonald", "Макдональд", -6, 0, 30.67, -104.02),
    ("apo", "Апачи-Пойнт", -7, 0, 32.78, -105.82),
    ("lowell", "Лоуэлл", -7, 0, 35.10, -111.54),
    ("flwo", "Хопкинс", -7, 0, 31.68, -110.88),
    ("mgo", "Маунт-Грэм", -7, 0, 32.70, -109.89),
    ("dao", "Виктория", -8, 0, 48.52, -123.42),
    ("keck", "Мауна-Кеа", -10, 0, 19.83, -155.48),
    ("lapalma", "Ла-Пальма", 0, 1, 28.76, -17.88),
    ("ca", "Калар-Альто", 1, 1, 37.22, -2.55),
    ("osn", "Сьерра-Невада", 1, 1, 37.06, -3.38),
    ("ekar", "Азиаго", 1, 1, 45.85, 11.58),
    ("sln", "Катания", 1, 1, 37.69, 14.97),
    ("rozhen", "Рожен", 2, 1, 41.69, 24.74),
    ("tug", "ТЮБИТАК", 3, 0, 36.83, 30.33),
    ("saoras", "САО РАН", 3, 0, 43.65, 41.44),
    ("terskol", "Терскол", 3, 0, 43.27, 42.50),
    ("saao", "Сатерленд", 2, 0, -32.38, 20.81),
    ("boyden", "Бойден", 2, 0, -29.04, 27.41),
    ("lno", "Лангкави", 8, 0, 6.31, 99.78),
    ("BAO", "Синлун", 8, 0, 40.39, 117.58),
    ("sso", "Сайдинг-Спринг", 10, 0, -31.27, 149.06),
    ("mso", "Маунт-Стромло", 10, 0, -35.32, 149.01),
)

# Russian and former-Soviet stations (and Ondrejov): name, latitude, east
# longitude (deg), height (m), legal standard offset (h), European summer time.
# Published observatory coordinates, given to about 0.001 deg.
HAND_TABLE = (
    ("Пулково", 59.7719, 30.3261, 75, 3, 0),
    ("ГАИШ Москва", 55.6997, 37.5428, 190, 3, 0),
    ("Казань АОЭ", 55.8400, 48.8133, 98, 3, 0),
    ("Коуровка", 57.0367, 59.5467, 290, 5, 0),
    ("Монды", 51.6214, 100.9208, 2000, 8, 0),
    ("Уссурийск", 43.6989, 132.1656, 221, 10, 0),
    ("КГО ГАИШ", 43.7497, 42.6675, 2112, 3, 0),
    ("Симеиз", 44.4128, 33.9911, 346, 3, 0),
    ("Научный", 44.7272, 34.0153, 600, 3, 0),
    ("Голосеево", 50.3636, 30.4961, 213, 2, 1),
    ("Балдоне", 56.7736, 24.4008, 100, 2, 1),
    ("Тыравере", 58.2650, 26.4658, 80, 2, 1),
    ("Ондржейов", 49.9103, 14.7808, 528, 1, 1),
    ("Абастумани", 41.7542, 42.8194, 1650, 4, 0),
    ("Бюракан", 40.3300, 44.2900, 1405, 4, 0),
    ("Шемаха", 40.7717, 48.5847, 1435, 4, 0),
    ("Майданак", 38.6733, 66.8964, 2593, 5, 0),
    ("Санглок", 38.2594, 69.2208, 2300, 5, 0),
    ("Тянь-Шань", 43.0575, 76.9714, 2735, 5, 0),
)

LIST_FIRST = ("Пулково", "ГАИШ Москва", "САО РАН", "Терскол", "КГО ГАИШ", "Симеиз", "Научный",
              "Казань АОЭ", "Коуровка", "Монды", "Уссурийск")

FIRST_LINE = "i  Пункты наблюдений: номер, широта, долгота (в.), высота (м), пояс, декрет, летнее время"


class BuildError(Exception):
    pass


def parse_angle(text):
    """Degrees from "d:m", "d:m:s" or a decimal number; a leading minus applies to all parts."""
    text = text.strip()
    neg = text.startswith("-")
    parts = text.lstrip("+-").split(":")
    if not 1 <= len(parts) <= 3:
        raise ValueError(text)
    value = 0.0
    for k, p in enumerate(parts):
        value += float(p) / 60.0 ** k
    return -value if neg else value


def read_obsdb(path):
    """{code: {key: value}} for the codes whose blocks give every key once
    (a code may repeat with the same values)."""
    blocks, current = [], None
    damaged = set()
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if "=" not in line:
                continue
            key, value = (s.strip() for s in line.split("=", 1))
            value = value.strip("\"' ")
            if key == "observatory":
                current = {}
                blocks.append((value, current))
                continue
            if current is None:
                continue
            if key in current:
                damaged.add(blocks[-1][0])      # two observatories run together
            current[key] = value
    result = {}
    for code, block in blocks:
        if code in result and result[code] != block:
            damaged.add(code)
        result[code] = block
    return {c: b for c, b in result.items() if c not in damaged}


def zone_of(lon_east):
    lon = (lon_east + 180.0) % 360.0 - 180.0
    return int(math.floor(lon / 15.0 + 0.5))


def site_line(name, number, lat, lon_east, height, legal, summer):
    enc = name.encode("cp1251")
    if len(enc) > NAME_WIDTH:
        raise BuildError("site name %r is longer than %d characters" % (name, NAME_WIDTH))
    if not -90.0 <= lat <= 90.0:
        raise BuildError("%s: latitude %r" % (name, lat))
    lon_east %= 360.0
    zone = zone_of(lon_east)
    decree = legal - zone
    if not (-12 <= zone <= 12 and -3 <= decree <= 3 and summer in (0, 1)):
        raise BuildError("%s: time fields %d %d %d" % (name, zone, decree, summer))
    return "z%s %d %.5f %.5f %.1f %d %d %d" % (name.ljust(NAME_WIDTH), number, lat, lon_east,
                                             height, zone, decree, summer)


def collect(obsdb_path):
    db = read_obsdb(obsdb_path)
    sites = []
    for code, name, legal, summer, lat0, lon0 in FROM_OBSDB:
        b = db.get(code)
        if b is None or not all(k in b for k in ("longitude", "latitude", "altitude")):
            raise BuildError("%s: no usable entry %r" % (obsdb_path, code))
        lat = parse_angle(b["latitude"])
        lon_east = (-parse_angle(b["longitude"])) % 360.0
        dlon = (lon_east - lon0 + 180.0) % 360.0 - 180.0
        if abs(lat - lat0) > CHECK_DEGREES or abs(dlon) > CHECK_DEGREES:
            raise BuildError("%s entry %r gives %.3f %.3f, expected near %.2f %.2f"
                             % (obsdb_path, code, lat, lon_east, lat0, lon0))
        sites.append((name, lat, lon_east, float(b["altitude"]), legal, summer))
    for name, lat, lon, height, legal, summer in HAND_TABLE:
        sites.append((name, lat, lon, float(height), legal, summer))
    # The globe labels only the first sites of the list: the home stations
    # come first, the rest eastwards from Greenwich.
    first = {name: k for k, name in enumerate(LIST_FIRST)}
    sites.sort(key=lambda s: (first.get(s[0], len(first)), s[2] % 360.0))
    return sites


def main():
    ap = argparse.ArgumentParser(description="Writes the site list statfirs.txt.")
    ap.add_argument("output")
    ap.add_argument("--obsdb", default=OBSDB)
    args = ap.parse_args()
    try:
        sites = collect(args.obsdb)
        lines = [FIRST_LINE]
        names = set()
        for number, s in enumerate(sites, start=1):
            if number == DEFAULT_SITE_NUMBER or s[0] in names or s[0] == "Звенигород":
                raise BuildError("site %d %s clashes with another site" % (number, s[0]))
            names.add(s[0])
            lines.append(site_line(s[0], number, *s[1:]))
        if not 30 <= len(sites) <= 254:
            raise BuildError("%d sites" % len(sites))
        data = ("\r\n".join(lines) + "\r\n").encode("cp1251")
    except (BuildError, OSError, ValueError, UnicodeError) as exc:
        print("make_site_list: %s" % exc, file=sys.stderr)
        return 1
    try:
        with open(args.output + ".tmp", "wb") as f:
            f.write(data)
        os.replace(args.output + ".tmp", args.output)
    except OSError as exc:
        print("make_site_list: cannot write %s: %s" % (args.output, exc), file=sys.stderr)
        return 1
    print("%s: %d sites" % (os.path.basename(args.output), len(sites)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
