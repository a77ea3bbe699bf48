#!/usr/bin/env bash
# Builds Zenivard's data files into DATA_DIR (default: data/ of the repository).
# Downloads are kept in build/data-sources/ of the repository and reused.
# A product that exists and passes a quick size check is not rebuilt; delete it to rebuild.
# Prints one line per product; exits non-zero with a message when a builder fails.
# Needs the packages of scripts/install-deps.sh.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data_dir="${1:-$repo/data}"
sources="$repo/build/data-sources"
logs="$sources/logs"
py=/usr/bin/python3
tools="$repo/tools"

[ -x "$py" ] || { echo "build-data: $py is missing (run scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$data_dir" "$logs"
data_dir="$(cd "$data_dir" && pwd)"

size_of() { [ -f "$1" ] && stat -c %s "$1" || echo 0; }

# Quick checks of an existing product: exact or plausible size.
ok_ephemeris() { [ "$(size_of "$data_dir/EphemAll.jpl")" -eq 6812280 ]; }
ok_stars() {
  local b d i
  b=$(size_of "$data_dir/onlybrs.dat"); d=$(size_of "$data_dir/TYC2bin.dat"); i=$(size_of "$data_dir/TYC2bin.idr")
  [ $((b % 26)) -eq 0 ] && [ "$b" -ge $((8000 * 26)) ] && [ "$b" -le $((10000 * 26)) ] &&
    [ $((d % 40)) -eq 0 ] && [ "$d" -ge $((2400000 * 40)) ] && [ "$i" -eq $((64801 * 4)) ]
}
ok_sites() { [ "$(size_of "$data_dir/statfirs.txt")" -gt 1000 ] && head -c1 "$data_dir/statfirs.txt" | grep -q i; }
ok_elements() { [ "$(size_of "$data_dir/visual.tle")" -gt 10000 ]; }
# The coastline file must also be in the order the globe's palette is made for (an older builder's file is
# rebuilt).
ok_coastlines() {
  [ "$(size_of "$data_dir/linemaps.txt")" -gt 10000 ] && [ "$(wc -l < "$data_dir/linemaps.txt")" -le 3113 ] &&
    "$py" "$tools/check_data.py" "$data_dir" --only linemaps.txt --all >/dev/null 2>&1
}

# product name, check function, builder command...
product() {
  local name="$1" check="$2"; shift 2
  if "$check"; then
    echo "$name: up to date"
    return
  fi
  local log="$logs/$name.log" start=$SECONDS
  if ! "$@" >"$log" 2>&1; then
    echo "build-data: building $name failed; the builder said:" >&2
    tail -n 15 "$log" >&2
    exit 1
  fi
  if ! "$check"; then
    echo "build-data: $name was built but fails its size check (see $log)" >&2
    exit 1
  fi
  echo "$name: built in $((SECONDS - start)) s: $(grep -v '^build_' "$log" | tr '\n' ' ' | sed 's/ *$//')"
}

start_all=$SECONDS
product EphemAll.jpl ok_ephemeris "$py" "$tools/build_ephemeris.py" "$data_dir/EphemAll.jpl"
product "onlybrs.dat, TYC2bin.dat, TYC2bin.idr" ok_stars \
  "$py" "$tools/build_stars.py" "$data_dir" --sources "$sources"
product statfirs.txt ok_sites "$py" "$tools/make_site_list.py" "$data_dir/statfirs.txt"
# visual.tle is committed: tools/make_visual_tle.py remakes it by hand from a catalogue file (see README).
if [ "$data_dir" != "$repo/data" ] && ! ok_elements; then cp "$repo/data/visual.tle" "$data_dir/visual.tle"; fi
if ok_elements; then echo "visual.tle: present"; else echo "build-data: visual.tle is missing" >&2; exit 1; fi
product linemaps.txt ok_coastlines "$py" "$tools/build_coastlines.py" "$data_dir/linemaps.txt" --sources "$sources"
if ! "$py" "$tools/check_data.py" "$data_dir" --all >"$logs/check.log" 2>&1; then
  echo "build-data: the products fail their read-back check:" >&2
  cat "$logs/check.log" >&2
  exit 1
fi
echo "build-data: all products in $data_dir checked ($((SECONDS - start_all)) s)"
