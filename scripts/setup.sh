#!/usr/bin/env bash
# The whole set-up on a fresh Debian 12 machine: packages, build (Release, into build/), data files (into data/).
# Safe to run again: each step skips what is already done.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
if [ -x scripts/build-data.sh ]; then
  scripts/build-data.sh data
fi
