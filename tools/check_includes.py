#!/usr/bin/python3
"""Checks that the includes of the source tree run down the layers the README's
architecture section names.  Prints each include that runs upward and exits 1
when there is one.

Usage: check_includes.py [SOURCE_DIR]   (the folder that holds src/; default: the tree of this tool)
"""

import os
import re
import sys

# The folders of the model: each may include the bottom layers (base, text), the other model
# folders and the chart's plain records, nothing above.
MODEL = {"time", "frames", "solarsystem", "stars", "orbits", "sites"}
PLAIN_CHART_RECORDS = {"chart/ChartObject.h", "chart/ChartProjection.h", "chart/PixelRect.h"}
# What each folder may include besides itself; a folder not named here is not checked.
ALLOWED = {"base": set(), "text": set()}
for folder in MODEL:
    ALLOWED[folder] = {"base", "text"} | MODEL
# Downloads sit beside the core: they check what they bring in with the model's readers.
ALLOWED["download"] = {"base", "text"} | MODEL

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def is_window_or_renderer(name):
    """Windows (Un*.cpp/h) and renderers (Draw*.cpp/h) sit above the core wherever they are filed."""
    return re.match(r"(Un(it)?|Draw)[A-Z]", name) is not None


def upward_includes(src):
    faults = []
    for folder in sorted(ALLOWED):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")) or is_window_or_renderer(name):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    target = m.group(1)
                    to = target.split("/")[0]
                    if to == folder or to in ALLOWED[folder]:
                        continue
                    if folder in MODEL and target in PLAIN_CHART_RECORDS:
                        continue
                    faults.append(f"src/{folder}/{name}:{number}: includes {target}")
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
    faults = upward_includes(src)
    for fault in faults:
        print(fault)
    print(f"check_includes: {len(faults)} upward include(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
