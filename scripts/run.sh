#!/usr/bin/env bash
# Starts the main window in the data folder (the program runs there). Arguments go to the program:
#   scripts/run.sh --moment 2018-01-10T18:00
# Without a display, run it under a virtual one: xvfb-run -a scripts/run.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exec "$root/build/bin/zenivard" --data "$root/data" "$@"
