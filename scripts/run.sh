#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the viewer on the
# bundled sample plate (or the picture given). Without a display it says so
# and shows the command-line tool instead: it reads the sample plate at level
# 2 and writes the recoloured picture.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  picture="${1:-samples/book/plate01.png}"
  echo "Starting the viewer on $picture: choose the reading mode in the first dialog"
  echo "(图片直接阅读 for the sample plate), then press 二级 on the toolbar."
  exec ./build/app/vantrel "$picture"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the viewer needs one."
echo "Start it on a desktop with: build/app/vantrel samples/plate.png"
echo "Meanwhile, the same pipeline without a window:"
out=build/sample-read.png
echo "  build/cli/vantrel-cli read samples/plate.png -o $out --mode 0 --level 2"
./build/cli/vantrel-cli read samples/plate.png -o "$out" --mode 0 --level 2
echo "Wrote $out: the sample plate in direct reading at level 2."
