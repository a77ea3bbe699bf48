#!/usr/bin/python3
"""Checks that the includes of the source tree run down the layers the README's
architecture section names: each folder of src/ is one layer, and a file may
include only its own folder and the folders below it.  The core (text ... shell)
includes no Qt header and the drawing (chart) no Qt Widgets header, and the
drawing takes the session only as `const Session&`.  Prints each line that
breaks a rule and exits 1 when there is one.

Usage: check_includes.py [SOURCE_DIR]   (the folder that holds src/; default: the tree of this tool)
"""

import glob
import os
import re
import sys

# Each folder and the folders right below it; what a folder may include is everything reachable downward.
BELOW = {
    "text": [],
    "base": [],
    "time": ["text", "base"],
    "frames": ["time"],
    "sites": ["frames"],
    "solarsystem": ["sites"],
    "stars": ["solarsystem"],
    "orbits": ["solarsystem"],
    "ephemeris": ["orbits", "stars"],
    "reports": ["ephemeris"],
    "shell": ["reports"],
    "chart": ["shell"],
    "telescope": ["ephemeris"],
    "download": ["orbits"],
    "windows": ["chart", "telescope", "download"],
    "cli": ["chart", "telescope", "download"],
    "app": ["windows"],
}
CORE = {"text", "base", "time", "frames", "sites", "solarsystem", "stars", "orbits", "ephemeris", "reports",
        "shell"}
# The Qt Widgets headers by name, from the installed Qt (Debian: qtbase6-dev): the drawing may use QtCore and
# QtGui only. "QtWidgets/..." is refused also where Qt is not installed.
WIDGET_HEADERS = set()
for folder in glob.glob("/usr/include/*/qt6/QtWidgets") + glob.glob("/usr/include/qt6/QtWidgets"):
    WIDGET_HEADERS.update(os.listdir(folder))


def is_widget_header(target):
    return target.startswith("QtWidgets/") or target in WIDGET_HEADERS


INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]')
# A session the drawing could change: a reference or pointer to Session without const before it.
CHANGEABLE_SESSION = re.compile(r"(?<!const )\bSession\s*[&*]")


def reachable(folder):
    seen, todo = set(), list(BELOW[folder])
    while todo:
        f = todo.pop()
        if f not in seen:
            seen.add(f)
            todo.extend(BELOW[f])
    return seen


def faults_in(src):
    faults = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in BELOW:
            faults.append(f"src/{folder}: a folder the layers do not name")
            continue
        allowed = reachable(folder) | {folder}
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if folder == "chart" and CHANGEABLE_SESSION.search(line.split("//")[0]):
                        faults.append(f"src/{folder}/{name}:{number}: the drawing may change the session")
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    quoted, target = m.group(1) == '"', m.group(2)
                    where = f"src/{folder}/{name}:{number}: includes {target}"
                    if quoted and "/" in target and target.split("/")[0] in BELOW:
                        if target.split("/")[0] not in allowed:
                            faults.append(where)
                    elif not quoted and target.startswith("Q"):
                        if folder in CORE:
                            faults.append(where + " (Qt in the core)")
                        elif folder == "chart" and is_widget_header(target):
                            faults.append(where + " (Qt Widgets in the drawing)")
    return faults


def main():
    if len(sys.argv) > 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    # Without an argument, the source tree this tool belongs to.
    root = sys.argv[1] if len(sys.argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    src = os.path.join(root, "src")
    if not os.path.isdir(os.path.join(src, "text")):
        print(f"check_includes: no source folder {src}/text", file=sys.stderr)
        return 2
    faults = faults_in(src)
    for fault in faults:
        print(fault)
    print(f"check_includes: {len(faults)} line(s) against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
