#!/usr/bin/python3
"""Runs every example of zenivard-cli's help and a set of further commands on the bundled data and writes what
each printed (stdout, stderr, exit status) and every file it wrote to a folder, one file per command, so that two
builds can be compared byte for byte:

    snapshot_outputs.py ZENIVARD_CLI DATA_FOLDER OUT_FOLDER
    diff -r OUT_BEFORE OUT_AFTER

Moments are fixed (no "now"), so two runs of one build give the same folder.
"""
import hashlib
import os
import re
import shlex
import subprocess
import sys
import tempfile

# Commands beyond the help's examples: the pass list in every format and mode, reports with their save files,
# tonight in every format, the charts and diagrams as pictures.
FURTHER = [
    "passes visual.tle 25544 --start 2018-01-20T21:00 --days 2 --visibility",
    "passes visual.tle 25544 --start 2018-01-20T21:00 --days 2 --visibility --format csv",
    "passes visual.tle 25544 --start 2018-01-20T21:00 --days 2 --visibility --format json",
    "passes visual.tle 25544 --start 2018-01-20T21:00 --days 2 --visibility --include-day",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1 --format csv",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1 --format json",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1 --include-day --save saved.txt",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1 --theory fixed-centres --refraction off",
    "passes visual.tle HST --start 2018-01-20 --days 3 --visibility --diagram pass.png",
    "passes visual.tle HST --start 2018-01-20 --days 1 --diagram designations.png",
    "passes visual.tle HST --start 2018-01-20 --days 12 --visibility --diagram pass-hours.png",
    "passes visual.tle 25544 --start 2018-01-20 --days 2 --visibility --geodetic 55.7,36.8,200 --min-elevation 0",
    "passes visual.tle 20580 --start 2018-01-20 --days 2 --step 30 --format csv",
    "passes visual.tle 40485 --start 2018-01-20 --days 1",
    "passes visual.tle 40485 --start 2018-01-20 --days 1 --format csv",
    "passes visual.tle 40485 --start 2018-01-20 --days 2 --step 600 --format json",
    "passes visual.tle 40485 --start 2018-01-20 --days 3 --visibility --diagram high.png --save high.txt",
    "passes visual.tle 07276 --start 2018-01-20 --days 1 --step 120 --format csv",
    "passes visual.tle 24876 --start 2018-01-20 --days 1 --visibility --format json",
    "passes visual.tle 24876 --start 2018-01-20 --days 1 --step 300",
    "passes visual.tle 25544 --start 2018-01-20 --days 2 --visibility --site 2 --save list.txt",
    "passes visual.tle 25544 --start 2018-01-20 --days 1 --site 3 --step 5 --include-day --format json",
    "passes visual.tle 25544 --start 2018-01-20 --days 1 --step 7 --min-elevation 30 --include-day --format csv",
    "passes visual.tle 25544 --start 2018-01-20 --days 1 --min-elevation -90 --step 600 --format csv",
    "passes visual.tle 25544 --start 2018-01-20T12:00 --days 1 --include-day --diagram iss-designations.png",
    "passes visual.tle 25544 --start 2018-01-20 --days 9 --visibility --diagram iss-hours.png --format csv",
    "tonight visual.tle --night 2018-01-20",
    "tonight visual.tle --night 2018-01-20 --format csv",
    "tonight visual.tle --night 2018-01-20 --format json --twilight",
    "tonight visual.tle --night 2018-01-20 --theory fixed-centres --orbit low --magnitude-limit 4",
    "chart 2018-01-10T18:00 --out sky.png",
    "chart 2018-01-20T18:00 --view L --look 25544 --out limb.png",
    "positions 2018-01-20T18:00",
    "look visual.tle 25544 2018-01-20T18:00",
    "propagate visual.tle 25544 2018-01-20T18:00",
    "events visual.tle 25544 --body Солнце --start 2018-01-20 --days 1 --visibility --diagram events.png",
    "sites-diagram visual.tle --satellites 25544,20580 --moment 2018-01-20T18:00 --site 1 --out sites.png",
    "statevector visual.tle 25544 2018-01-20T18:00 --frame j2000 --save state.txt",
    "globe 2018-01-20T18:00 --out globe.png",
]


def examples(cli):
    text = subprocess.run([cli, "help", "--all"], capture_output=True, text=True).stdout
    found, in_examples = [], False
    for line in text.splitlines():
        if line == "Examples:":
            in_examples = True
        elif line and not line.startswith(" "):
            in_examples = False
        elif in_examples and line.strip():
            if found and found[-1].endswith("\\"):
                found[-1] = found[-1][:-1] + " " + line.strip()
            elif line.strip().startswith("zenivard-cli "):
                found.append(line.strip())
    return [e[len("zenivard-cli "):] for e in found if " now" not in e and "update" not in e.split()[1:2]]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip())
    cli, data, out = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(out, exist_ok=True)
    commands = []
    for command in examples(cli) + FURTHER:
        if command not in commands:
            commands.append(command)
    for number, command in enumerate(commands, 1):
        with tempfile.TemporaryDirectory() as work:
            args = shlex.split(command)
            run = subprocess.run([cli] + args, cwd=work, capture_output=True,
                                 env=dict(os.environ, ZENIVARD_DATA=data, XDG_DATA_HOME=work, TZ="UTC"))
            lines = [f"$ zenivard-cli {command}", f"exit {run.returncode}", "--- stdout"]
            lines.append(run.stdout.decode("utf-8", "replace"))
            lines += ["--- stderr", run.stderr.decode("utf-8", "replace")]
            for root, _, files in sorted(os.walk(work)):
                for name in sorted(files):
                    path = os.path.join(root, name)
                    with open(path, "rb") as f:
                        digest = hashlib.sha256(f.read()).hexdigest()
                    lines.append(f"--- file {os.path.relpath(path, work)} sha256 {digest}")
        slug = re.sub(r"[^A-Za-z0-9]+", "-", command)[:80].strip("-")
        with open(os.path.join(out, f"{number:03d}-{slug}.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
    print(f"snapshot_outputs: {len(commands)} commands written to {out}")


if __name__ == "__main__":
    main()
