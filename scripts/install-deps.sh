#!/usr/bin/env bash
# Installs everything Zenivard needs to build, to build its data and to run its tests on Debian 12.
# Idempotent: packages already present are left alone. Runs apt-get as root (through sudo otherwise).
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # parsers of the XML and JSON element messages, the CLI's JSON output
  libpugixml-dev nlohmann-json3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev liberfa-dev
  # the comparison figure beside bench-PassBench (bench/pyephem_passes.py)
  python3-ephem
  # windows; libxcb1-dev: the program asks the X server of DISPLAY whether it answers before starting Qt on it
  qt6-base-dev qt6-translations-l10n fonts-liberation2 fonts-dejavu-extra xvfb xauth libxcb1-dev
  # installing and packaging: man pages from the programs' help, the Debian package's dependencies (dpkg-shlibdeps)
  # and its checks (.ci/package), the icon's PNG sizes redrawn from its SVG (share/icons)
  help2man dpkg-dev lintian desktop-file-utils man-db librsvg2-bin
  # telescope link: the INDI client library, and the server with its telescope simulator for the tests
  libindi-dev indi-bin
  # element downloads (src/download): libcurl; the web server and the certificate maker of its tests
  libcurl4-openssl-dev lighttpd lighttpd-mod-openssl openssl
  # fuzzing (tests/fuzz/, -DZENIVARD_FUZZ=ON): clang with libFuzzer
  clang-19 libclang-rt-19-dev
  # data builders
  python3 python3-numpy python3-casacore casacore-data-jpl-de200 python3-sgp4 iraf-noao
)
# npm (for the npm-published data sets) only where no Node.js is installed yet: Debian's npm conflicts with
# a Node.js that came from elsewhere.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { echo "install-deps: all packages present"; exit 0; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
