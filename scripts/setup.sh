#!/usr/bin/env bash
# The whole set-up on a fresh Debian 12 machine: packages, build (Release, into build/), data files (into data/).
# Safe to run again: each step skips what is already done.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# ZENIVARD_WARNINGS_AS_ERRORS=ON (as .ci/run sets it) makes every compiler warning fail the build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${ZENIVARD_WARNINGS_AS_ERRORS:-OFF}"
cmake --build build
if [ -x scripts/build-data.sh ]; then
  scripts/build-data.sh data
fi
