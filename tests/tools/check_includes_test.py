#!/usr/bin/python3
"""tools/check_includes.py on small trees: a clean tree passes, and each kind of fault is reported with its
file and line (an include up the layers, between the two branches above the model, Qt in the core, Qt Widgets
in the drawing, a folder the layers do not name, a drawing routine that may change the session)."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_includes.py")

CLEAN = {
    "text/Cp1251.h": "#include <string>\n",
    "frames/Vector.h": '#include "time/Calendar.h"\n#include "text/Cp1251.h"\n',
    "time/Calendar.h": "",
    "shell/Session.h": '#include "reports/Report.h"\n#include "frames/Vector.h"\n',
    "reports/Report.h": "",
    "chart/Canvas.h": "#include <QImage>\n#include <QtGui/QPainter>\n#include \"shell/Session.h\"\n",
    "windows/MainWindow.cpp": "#include <QWidget>\n#include \"chart/Canvas.h\"\n#include \"download/Download.h\"\n",
    "download/Download.h": "",
}
FAULTS = [
    ("frames/Up.h", '#include "orbits/ElementSet.h"\n', "src/frames/Up.h:1: includes orbits/ElementSet.h"),
    ("stars/Side.cpp", '\n#include "orbits/ElementSet.h"\n', "src/stars/Side.cpp:2: includes orbits/ElementSet.h"),
    ("download/Side.h", '#include "telescope/MountLink.h"\n', "src/download/Side.h:1: includes telescope/MountLink.h"),
    ("cli/Up.cpp", '#include "windows/MainWindow.h"\n', "src/cli/Up.cpp:1: includes windows/MainWindow.h"),
    ("reports/Qt.cpp", "#include <QString>\n", "src/reports/Qt.cpp:1: includes QString (Qt in the core)"),
    ("chart/Widget.cpp", "#include <QtWidgets/QLabel>\n",
     "src/chart/Widget.cpp:1: includes QtWidgets/QLabel (Qt Widgets in the drawing)"),
    ("chart/Combo.cpp", "#include <QImage>\n#include <QComboBox>\n",
     "src/chart/Combo.cpp:2: includes QComboBox (Qt Widgets in the drawing)"),
    ("misc/Any.h", "", "src/misc: a folder the layers do not name"),
    ("chart/Redraw.h", "void DrawChart(Canvas& canvas, const Session& s);\nvoid Follow(Session& s);\n",
     "src/chart/Redraw.h:2: the drawing may change the session"),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, "src", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()


def main():
    failures = []
    code, lines = check(CLEAN)
    if code != 0:
        failures.append(f"clean tree: exit {code}: {lines}")
    for name, text, expected in FAULTS:
        code, lines = check(dict(CLEAN, **{name: text}))
        if code != 1 or expected not in lines:
            failures.append(f"{name}: exit {code}, expected '{expected}', got {lines}")
    for failure in failures:
        print(failure)
    print(f"check_includes_test: {len(FAULTS) + 1 - len(failures)} of {len(FAULTS) + 1} cases right")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
