#!/usr/bin/env bash
# Peak resident memory of the viewer's picture path, per pixel of the shown
# picture: bench_page_memory under GNU time, opening a folder of pictures and
# stepping through it, minus the same program opening nothing.
# The limit is 8 bytes a pixel for the picture shown (the picture and its
# frame) and 4 for each picture decoded ahead (the next and the previous).
# Usage: bench/page_memory.sh BUILD_DIR [MEGAPIXELS...]
set -euo pipefail
build=${1:?build folder}
shift
sizes=${*:-12 48}
driver="$build/bench/bench_page_memory"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak() { # peak resident kilobytes of a command
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'
}

base=$(peak "$driver" none)
echo "no picture open: ${base} kB"
# The same with a 1-pixel picture open: the decoder's code and worker loaded.
"$driver" write "$work/tiny" 0 1
tiny=$(peak "$driver" view "$work/tiny" 0)
echo "a 1-pixel picture open: ${tiny} kB"
for mp in $sizes; do
  "$driver" write "$work/$mp" "$mp" 4
  pixels=$(( mp == 48 ? 8000 * 6000 : 4000 * 3000 ))
  for steps in 0 3; do
    kb=$(peak "$driver" view "$work/$mp" "$steps")
    awk -v kb="$kb" -v base="$base" -v tiny="$tiny" -v px="$pixels" -v mp="$mp" -v steps="$steps" 'BEGIN {
      printf "%d MP, %d steps: peak %d kB; bytes per shown pixel above none %.2f, above a 1-pixel picture %.2f (limit 16)\n",
             mp, steps, kb, (kb - base) * 1024 / px, (kb - tiny) * 1024 / px }'
  done
done
