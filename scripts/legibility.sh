#!/usr/bin/env bash
# The legibility benchmark of assist reading: draws the fixed set of generated
# plates (ten of each kind, PNG and a JPEG copy, fixed seed) into
# build/legibility-plates, then measures it and every folder named on the
# command line (laid out as PLATE.png|jpg with masks/PLATE_mask.png and
# masks/PLATE_seg.png, e.g. ../shared/plates). Run by hand; it takes minutes.
#   scripts/legibility.sh [-q] [FOLDER...]
set -euo pipefail
cd "$(dirname "$0")/.."

quiet=()
if [ "${1:-}" = "-q" ]; then
  quiet=(-q)
  shift
fi

if [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target vantrel-plategen vantrel-legibility >/dev/null

set_dir=build/legibility-plates
rm -rf "$set_dir"
build/tools/plategen/vantrel-plategen kinds "$set_dir" --count 10 --seed 11 --size 480 >/dev/null

# Exit status 2 means some target was missed; the tables say which.
status=0
build/tools/legibility/vantrel-legibility "${quiet[@]}" "$set_dir" "$@" || status=$?
exit "$status"
