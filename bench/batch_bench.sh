#!/usr/bin/env bash
# Batch reading of 16 twelve-megapixel photographs (JPEG) into PNG and into
# PPM: `vantrel-cli read` with one worker against one worker per core, in the
# same run, beside a plain decode-and-encode loop (one core, no recolouring)
# as the floor, and the same loop through Qt's PNG writer as `read` wrote PNG
# before. Wall and CPU times from /usr/bin/time; the machine may be shared,
# so compare the ratios, and repeat with ROUNDS=N (the best round counts).
#
#   bench/batch_bench.sh [BUILD_DIR]        (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${ROUNDS:-1}"
count=16
cores=$(nproc)
cmake --build "$build" --target vantrel-cli vantrel-photogen bench_decode_encode >/dev/null

# The photographs are made once and kept in the build folder.
photos="$build/bench/photos-$count"
if [ "$(ls "$photos" 2>/dev/null | wc -l)" -ne "$count" ]; then
  echo "Making $count photographs of 4000 x 3000 pixels in $photos ..."
  rm -rf "$photos"
  "$build/bench/vantrel-photogen" "$photos" "$count" 2>/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command `rounds` times; prints the best wall time and its CPU time.
measure() {
  local best="" line
  for _ in $(seq "$rounds"); do
    rm -rf "$work/out"
    line=$(/usr/bin/time -f "%e %U %S" "$@" 2>&1 >/dev/null | tail -1)
    if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then
      best="$line"
    fi
  done
  echo "$best"
}

cli="$build/cli/vantrel-cli"
floor="$build/bench/bench_decode_encode"
printf '%d pictures, %d cores, %d round(s); read at direct reading level 2\n\n' \
  "$count" "$cores" "$rounds"
printf '%-40s %9s %9s %9s\n' "" "wall s" "cpu s" "vs 1 job"
for format in png ppm; do
  one=$(measure "$cli" read "$photos" -o "$work/out" --format "$format" --level 2 -q -j 1)
  all=$(measure "$cli" read "$photos" -o "$work/out" --format "$format" --level 2 -q -j "$cores")
  base=$(measure "$floor" "$format" "$work/out" "$photos"/*.jpg)
  row() {
    read -r wall user sys <<<"$2"
    awk -v what="$1" -v wall="$wall" -v user="$user" -v sys="$sys" \
      -v one="${one%% *}" 'BEGIN { printf "%-40s %9.2f %9.2f %8.2fx\n", what, wall, user + sys, one / wall }'
  }
  echo "$format:"
  row "  read, 1 job" "$one"
  row "  read, $cores jobs" "$all"
  row "  floor: decode + encode loop" "$base"
  if [ "$format" = png ]; then
    row "  decode + Qt's PNG writer loop" "$(measure "$floor" qtpng "$work/out" "$photos"/*.jpg)"
  fi
done
