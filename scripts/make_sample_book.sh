#!/usr/bin/env bash
# Regenerates the sample book from scratch, authored by the program itself:
# draws the plates (samples/book) and their marked copies (samples/authoring),
# numbers every plate into data.dat, builds every map with vantrel-cli, and
# draws docs/sample-reading.png. Reproducible: running it again changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/build.ninja ] && [ ! -f build/Makefile ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build --target vantrel-cli vantrel-plategen >/dev/null

cli=build/cli/vantrel-cli
plategen=build/tools/plategen/vantrel-plategen
book=samples/book
authoring=samples/authoring
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sample maps are enciphered with the default map key.
unset VANTREL_MAP_KEY

# Start from nothing: numbering appends to data.dat, and a stale map would be
# kept as a backup beside the new one.
mkdir -p "$book" "$authoring"
rm -f "$book"/data.dat "$book"/map*.dat "$book"/map*.dat.bak "$book"/plate*.png \
  "$authoring"/plate*_marked.png

"$plategen" book --plates "$book" --marked "$authoring"

# Pages are numbered and mapped in the same order: record j of data.dat goes
# with map<j+1>.dat.
plates=("$book"/plate*.png)
for plate in "${plates[@]}"; do
  record=$("$cli" number "$plate" --book "$book")
  echo "$(basename "$plate"): record $record of data.dat"
done
page=0
for plate in "${plates[@]}"; do
  name=$(basename "$plate" .png)
  # The tool confirms each map on stderr; show that only when it fails.
  map=$("$cli" map build "$plate" "$authoring/${name}_marked.png" --number "$page" \
    --book "$book" 2>"$work/log") || {
    cat "$work/log" >&2
    exit 1
  }
  echo "$(basename "$plate"): $(basename "$map")"
  page=$((page + 1))
done

# The README's picture: a plate beside its two readings at level 2.
shown="$book/plate04.png"
"$cli" read "$shown" -o "$work/special.png" --mode 1 --level 2 --book "$book"
"$cli" read "$shown" -o "$work/direct.png" --mode 0 --level 2
mkdir -p docs
"$plategen" compose -o docs/sample-reading.png \
  "$shown" "The plate (samples/book/plate04.png)" \
  "$work/special.png" "Special-format reading, level 2" \
  "$work/direct.png" "Direct reading, level 2"
echo "Sample book written to $book, marked copies to $authoring, picture to docs/sample-reading.png."
