#!/usr/bin/python3
"""The installed programs, started from a folder of their own, find the bundled data under share/zenivard.

    check_install.py BUILD_DIR

Installs the build into a temporary prefix (cmake --install), then from another empty folder, with a fresh
user data folder: zenivard-cli chart and tonight on the bundled data; zenivard --help and --version without a
display and a window picture on Qt's offscreen platform; checks that the data is read-only, that the desktop
entry, icons and man pages are in place, and that a DISPLAY naming a dead X server is said in one line.
"""
import os
import stat
import subprocess
import sys
import tempfile

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kw)


def main():
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as top:
        prefix = os.path.join(top, "prefix")
        r = run(["cmake", "--install", build, "--prefix", prefix])
        if not check(r.returncode == 0, "cmake --install exits %d: %s" % (r.returncode, r.stderr[-500:])):
            return
        share = os.path.join(prefix, "share")
        data = os.path.join(share, "zenivard")
        for path in ["bin/zenivard-cli", "bin/zenivard", "share/zenivard/visual.tle", "share/zenivard/HelZen11.txt",
                     "share/applications/zenivard.desktop", "share/icons/hicolor/scalable/apps/zenivard.svg",
                     "share/icons/hicolor/48x48/apps/zenivard.png", "share/man/man1/zenivard-cli.1.gz",
                     "share/man/man1/zenivard.1.gz", "share/doc/zenivard/README.md"]:
            check(os.path.isfile(os.path.join(prefix, path)), "not installed: " + path)
        for name in os.listdir(data):
            mode = os.stat(os.path.join(data, name)).st_mode
            check(not mode & (stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH), "data file writable: " + name)

        elsewhere = os.path.join(top, "elsewhere")
        home = os.path.join(top, "home")
        os.makedirs(elsewhere)
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if k not in ("ZENIVARD_DATA", "DISPLAY", "WAYLAND_DISPLAY",
                                                                 "QT_QPA_PLATFORM", "XDG_DATA_HOME")}
        env["HOME"] = home
        cli = os.path.join(prefix, "bin", "zenivard-cli")
        program = os.path.join(prefix, "bin", "zenivard")

        chart = run([cli, "chart", "2018-01-10T18:00", "--out", "sky.png"], cwd=elsewhere, env=env)
        check(chart.returncode == 0 and os.path.getsize(os.path.join(elsewhere, "sky.png")) > 5000,
              "installed chart: exit %d: %s" % (chart.returncode, chart.stderr[-300:]))
        check("\nS 1 \"ISS (ZARYA)\"" in chart.stdout and "ISS (ZARYA)" in chart.stdout, "installed chart: no satellites listed")
        # Bytes: the rows end in CR LF, which text mode would fold.
        tonight = subprocess.run([cli, "tonight", "visual.tle", "--night", "2018-01-20", "--format", "csv"],
                                 cwd=elsewhere, env=env, capture_output=True, timeout=120)
        check(tonight.returncode == 0 and tonight.stdout.count(b"\r\n") > 10,
              "installed tonight: exit %d, %d rows: %s" % (tonight.returncode, tonight.stdout.count(b"\r\n"),
                                                           tonight.stderr[-300:]))

        for option, begins in (("--help", "Usage: zenivard "), ("--version", "zenivard ")):
            r = run([program, option], cwd=elsewhere, env=env)
            check(r.returncode == 0 and r.stdout.startswith(begins), "zenivard %s without a display: exit %d: %s"
                  % (option, r.returncode, r.stderr[-300:]))
        r = run([program], cwd=elsewhere, env=env)
        check(r.returncode == 1 and r.stderr.count("\n") == 1 and "xvfb-run" in r.stderr,
              "zenivard without a display: exit %d: %s" % (r.returncode, r.stderr))
        dead = next(n for n in range(950, 1000) if not os.path.exists("/tmp/.X11-unix/X%d" % n))
        r = run([program, "--moment", "2018-01-10T18:00"], cwd=elsewhere, env=dict(env, DISPLAY=":%d" % dead))
        check(r.returncode == 1 and r.stderr.count("\n") == 1 and "cannot open the display" in r.stderr,
              "zenivard on a dead display: exit %d: %s" % (r.returncode, r.stderr))

        shot = os.path.join(elsewhere, "window.png")
        r = run([program, "--moment", "2018-01-10T18:00", "--screenshot", shot], cwd=elsewhere,
                env=dict(env, QT_QPA_PLATFORM="offscreen"))
        check(r.returncode == 0 and os.path.isfile(shot) and os.path.getsize(shot) > 5000,
              "installed window: exit %d: %s" % (r.returncode, r.stderr[-300:]))
        # Started elsewhere, the window works in the user's data folder, which it made.
        check(os.path.isdir(os.path.join(home, ".local", "share", "zenivard")), "no user data folder made")
    for failure in failures:
        print(failure)
    print("install: %d failures" % len(failures))
    sys.exit(1 if failures else 0)


main()
