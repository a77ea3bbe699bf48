#!/usr/bin/python3
"""Builds the coastline file linemaps.txt for the globe from Natural Earth's
1:110m land polygons (npm world-atlas 2.0.2, land-110m.json, TopoJSON).

File: one point per line, "code latitude longitude"; code 0 starts a polygon
(the point is the polygon's first point and closes the polygon before it),
code 1 continues it; a last code-0 line closes the last polygon.  Each
polygon's first point is repeated once with code 1, so the polygon keeps its
shape also for a reader that collects only the code-1 points.

The globe's longitudes run from -135 to 225 degrees, so rings are cut at that
seam (North America) and Antarctica, which winds once round the pole, is
opened there and closed along the map's edge meridians and the south pole.
Rings are simplified by Douglas-Peucker, starting at 0.2 degrees and coarser
if needed to stay within the reader's limits: 3113 points in all, 255
polygons, 1111 points per polygon.  The Caspian Sea, a hole in Eurasia, is
written as its own polygon at sequence number 37, which the globe fills with
the sea colour.

The globe colours a polygon by its sequence number (PolygonColour in
src/chart/GlobeMap.cpp), so the order is chosen for that palette: the two ice
sheets, Antarctica and Greenland, take the two silver numbers 1 and 2; the
land masses by true area (on the sphere, not in degrees squared, where polar
islands look large) take the lime and green numbers, largest first; the
numbers of the strong colours (red, fuchsia, yellow, olive, teal, purple,
maroon) go to the smallest islands away from the poles, where a speck of
colour does not mislead; every other polygon is white.

Usage: build_coastlines.py OUTPUT [--sources DIR]
"""

import argparse
import json
import os
import sys
import tarfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fetch_sources  # noqa: E402

SEAM = -135.0
MAX_POINTS, MAX_POLYGONS, MAX_PER_POLYGON = 3113, 255, 1111
FIRST_TOLERANCE = 0.2
SEA_POLYGON_NUMBER = 37
EDGE_STEP = 5.0                  # degrees between points along the edge meridians


class BuildError(Exception):
    pass


def load_rings(tgz):
    """[(exterior, [holes])] as arrays of (lon, lat) degrees."""
    with tarfile.open(tgz) as tf:
        try:
            doc = json.load(tf.extractfile(tf.getmember("package/land-110m.json")))
        except KeyError:
            raise BuildError("%s holds no package/land-110m.json" % tgz)
    (sx, sy), (tx, ty) = doc["transform"]["scale"], doc["transform"]["translate"]
    arcs = []
    for a in doc["arcs"]:
        q = np.cumsum(np.asarray(a, dtype=float), axis=0)
        arcs.append(np.column_stack([q[:, 0] * sx + tx, q[:, 1] * sy + ty]))

    def ring(indices):
        parts = []
        for k, i in enumerate(indices):
            a = arcs[i] if i >= 0 else arcs[~i][::-1]
            parts.append(a if k == 0 else a[1:])
        r = np.vstack(parts)
        if np.allclose(r[0], r[-1]):
            r = r[:-1]
        return r

    polys = []
    for geom in doc["objects"]["land"]["geometries"]:
        if geom["type"] == "Polygon":
            geoms = [geom["arcs"]]
        elif geom["type"] == "MultiPolygon":
            geoms = geom["arcs"]
        else:
            continue
        for p in geoms:
            polys.append((ring(p[0]), [ring(h) for h in p[1:]]))
    return polys


def unwrap(lon):
    """Longitudes made continuous along the ring (no steps over 180 degrees)."""
    d = np.diff(lon)
    d = (d + 180.0) % 360.0 - 180.0
    return np.concatenate([[lon[0]], lon[0] + np.cumsum(d)])


def clip(ring, keep_east, x0):
    """Sutherland-Hodgman clip of a closed ring by the meridian lon = x0."""
    out = []
    n = len(ring)
    inside = (ring[:, 0] >= x0) if keep_east else (ring[:, 0] <= x0)
    for k in range(n):
        p, q = ring[k], ring[(k + 1) % n]
        ip, iq = inside[k], inside[(k + 1) % n]
        if ip:
            out.append(p)
        if ip != iq:
            t = (x0 - p[0]) / (q[0] - p[0])
            out.append(np.array([x0, p[1] + t * (q[1] - p[1])]))
    return np.array(out) if len(out) >= 3 else None


def to_map_range(ring):
    """Pieces of one ring with longitudes in [-135, 225], cut at the seam."""
    r = ring.copy()
    r[:, 0] = unwrap(r[:, 0])
    shift = np.floor((r[:, 0].min() - SEAM) / 360.0) * 360.0
    r[:, 0] -= shift                      # now min lon in [-135, 225)
    if r[:, 0].max() <= SEAM + 360.0:
        return [r]
    cut = SEAM + 360.0
    pieces = []
    west = clip(r, False, cut)
    east = clip(r, True, cut)
    if west is not None:
        pieces.append(west)
    if east is not None:
        east = east.copy()
        east[:, 0] -= 360.0
        pieces.extend(to_map_range(east) if east[:, 0].max() > cut else [east])
    return pieces


def polar_ring(ring):
    """Antarctica: the coast from the seam eastwards to the seam, closed along
    the edge meridians and the pole; returns (coast polyline, closing points)."""
    lon = unwrap(ring[:, 0])
    if lon[-1] + ((ring[0, 0] - ring[-1, 0] + 180.0) % 360.0 - 180.0) - lon[0] < 0:
        ring = ring[::-1]                 # go eastwards
        lon = unwrap(ring[:, 0])
    # Rotate so that the ring starts just east of the seam.
    rel = (ring[:, 0] - SEAM) % 360.0
    start = int(np.argmin(rel))
    ring = np.roll(ring, -start, axis=0)
    lon = unwrap(ring[:, 0])
    lon = lon - np.floor((lon[0] - SEAM) / 360.0) * 360.0
    prev = ring[-1]
    prev_lon = lon[0] - ((ring[0, 0] - prev[0] + 180.0) % 360.0)
    # Seam crossing between the last point (west of the seam) and the first.
    t = (SEAM - prev_lon) / (lon[0] - prev_lon) if lon[0] != prev_lon else 0.0
    lat_seam = prev[1] + t * (ring[0, 1] - prev[1])
    coast = np.vstack([[SEAM, lat_seam], np.column_stack([lon, ring[:, 1]]),
                       [SEAM + 360.0, lat_seam]])
    if coast[-2, 0] > SEAM + 360.0 or np.any(np.diff(coast[:, 0]) < -90):
        raise BuildError("Antarctica does not wind once round the pole")
    down = np.arange(np.ceil(lat_seam / EDGE_STEP) * EDGE_STEP - EDGE_STEP, -90.0, -EDGE_STEP)
    closing = [[SEAM + 360.0, la] for la in down] + [[45.0, -90.0]] + \
              [[SEAM, la] for la in down[::-1]]
    return coast, np.array(closing)


def douglas_peucker(pts, tol):
    """Indices kept of an open polyline."""
    keep = np.zeros(len(pts), bool)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        if b <= a + 1:
            continue
        seg = pts[b] - pts[a]
        rel = pts[a + 1:b] - pts[a]
        norm = np.hypot(*seg)
        if norm == 0.0:
            dist = np.hypot(rel[:, 0], rel[:, 1])
        else:
            dist = np.abs(seg[0] * rel[:, 1] - seg[1] * rel[:, 0]) / norm
        k = int(np.argmax(dist))
        if dist[k] > tol:
            m = a + 1 + k
            keep[m] = True
            stack += [(a, m), (m, b)]
    return pts[keep]


def simplify_ring(ring, tol):
    far = int(np.argmax(np.hypot(*(ring - ring[0]).T)))
    if far == 0:
        return ring[:1]
    loop = np.vstack([ring, ring[:1]])
    a = douglas_peucker(loop[:far + 1], tol)
    b = douglas_peucker(loop[far:], tol)
    return np.vstack([a, b[1:-1]])


def area(ring):
    x, y = ring[:, 0], ring[:, 1]
    return 0.5 * abs(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


def sphere_area(ring):
    """Area on the unit sphere: the shoelace in the cylindrical equal-area
    projection (x the longitude in radians, y the sine of the latitude)."""
    x, y = np.radians(ring[:, 0]), np.sin(np.radians(ring[:, 1]))
    return 0.5 * abs(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


# The globe's palette by sequence number (PolygonColour), as the ordering
# needs it: the silver, lime and green numbers, and those of strong colours.
SILVER = (1, 2)
NATURAL = (3, 4, 5, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31, 32, 34)
STRONG = (6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 23, 24, 25, 33)
POLAR_LATITUDE = 60.0             # islands beyond this mean latitude are not given a strong colour


def order_for_palette(antarctica, greenland, others):
    """The land polygons in sequence-number order (the Caspian not yet
    inserted): see the module's note on the palette."""
    count = 2 + len(others)
    numbers = [n for n in range(1, count + 2) if n != SEA_POLYGON_NUMBER][:count]
    by_area = sorted(others, key=sphere_area, reverse=True)
    slot = {1: antarctica, 2: greenland}
    natural = [n for n in NATURAL if n in numbers]
    for n in natural:
        slot[n] = by_area.pop(0)
    strong = [n for n in STRONG if n in numbers]
    low = [r for r in by_area if abs(r[:, 1].mean()) < POLAR_LATITUDE]
    if len(low) < len(strong):
        raise BuildError("too few islands away from the poles for the strong colours")
    for n, r in zip(strong, sorted(low, key=sphere_area)):
        slot[n] = r
        by_area = [q for q in by_area if q is not r]
    for n in numbers:
        if n not in slot:
            slot[n] = by_area.pop(0)
    return [slot[n] for n in numbers]


def build_polygons(polys, tol):
    antarctica, greenland, others, sea = None, None, [], []
    for ext, holes in polys:
        if ext[:, 1].min() < -84.0 and np.ptp(unwrap(ext[:, 0])) > 300.0:
            coast, closing = polar_ring(ext)
            antarctica = np.vstack([douglas_peucker(coast, tol), closing])
            continue
        for piece in to_map_range(ext):
            s = simplify_ring(piece, tol)
            if len(s) >= 3:
                others.append(s)
        for h in holes:
            for piece in to_map_range(h):
                s = simplify_ring(piece, tol)
                if len(s) >= 3:
                    sea.append(s)
    if antarctica is None:
        raise BuildError("no polygon round the south pole")
    others.sort(key=area, reverse=True)
    for k, r in enumerate(others):
        if r[:, 1].min() > 59.0 and -75.0 < r[:, 0].mean() < -10.0 and area(r) > 500.0:
            greenland = others.pop(k)
            break
    if greenland is None:
        raise BuildError("Greenland not found")
    if len(sea) != 1:
        raise BuildError("expected one inland sea (the Caspian), found %d" % len(sea))
    if 2 + len(others) < SEA_POLYGON_NUMBER - 1:
        raise BuildError("too few polygons to place the Caspian at %d" % SEA_POLYGON_NUMBER)
    result = order_for_palette(antarctica, greenland, others)
    if len(result) < SEA_POLYGON_NUMBER - 1:
        raise BuildError("too few polygons to place the Caspian at %d" % SEA_POLYGON_NUMBER)
    result.insert(SEA_POLYGON_NUMBER - 1, sea[0])
    return result


def file_lines(polygons):
    lines = []
    for r in polygons:
        pts = [(0, r[0])] + [(1, r[0])] + [(1, p) for p in r[1:]]
        lines += ["%d %.3f %.3f" % (code, p[1], p[0]) for code, p in pts]
    lines.append("0 %.3f %.3f" % (polygons[-1][0][1], polygons[-1][0][0]))
    return lines


def check(polygons, lines):
    if len(polygons) > MAX_POLYGONS:
        raise BuildError("%d polygons" % len(polygons))
    if len(lines) > MAX_POINTS:
        raise BuildError("%d points" % len(lines))
    biggest = max(len(r) + 1 for r in polygons)
    if biggest > MAX_PER_POLYGON:
        raise BuildError("a polygon of %d points" % biggest)
    for r in polygons:
        if r[:, 0].min() < SEAM - 1e-6 or r[:, 0].max() > SEAM + 360.0 + 1e-6:
            raise BuildError("longitude outside -135..225")
        if np.abs(r[:, 1]).max() > 90.0:
            raise BuildError("latitude outside -90..90")


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description="Builds the coastline file linemaps.txt.")
    ap.add_argument("output")
    ap.add_argument("--sources", default=os.path.join(here, "build", "data-sources"))
    args = ap.parse_args()
    try:
        polys = load_rings(fetch_sources.npm_pack("world-atlas@2.0.2", args.sources))
        tol = FIRST_TOLERANCE
        while True:
            polygons = build_polygons(polys, tol)
            lines = file_lines(polygons)
            if len(lines) <= MAX_POINTS and max(len(r) + 1 for r in polygons) <= MAX_PER_POLYGON:
                break
            tol += 0.02
            if tol > 1.0:
                raise BuildError("cannot simplify within the limits")
        check(polygons, lines)
        data = ("\r\n".join(lines) + "\r\n").encode("ascii")
    except (BuildError, fetch_sources.FetchError, OSError, ValueError, KeyError) as exc:
        print("build_coastlines: %s" % exc, file=sys.stderr)
        return 1
    try:
        with open(args.output + ".tmp", "wb") as f:
            f.write(data)
        os.replace(args.output + ".tmp", args.output)
    except OSError as exc:
        print("build_coastlines: cannot write %s: %s" % (args.output, exc), file=sys.stderr)
        return 1
    print("%s: %d points, %d polygons, largest %d points, tolerance %.2f deg"
          % (os.path.basename(args.output), len(lines), len(polygons),
             max(len(r) + 1 for r in polygons), tol))
    return 0


if __name__ == "__main__":
    sys.exit(main())
