#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the viewer on the
# first plate of the sample book (or the picture given). Without a display it
# says so and shows the command-line tool instead: it reads the plate in
# special-format reading at level 2 and writes the recoloured picture.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  picture="${1:-samples/book/plate01.png}"
  echo "Starting the viewer on $picture: confirm 专用格式阅读 (special-format reading)"
  echo "in the first dialog with 确定, then press 二级 on the toolbar."
  exec ./build/app/vantrel "$picture"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the viewer needs one."
echo "Start it on a desktop with: build/app/vantrel samples/book/plate01.png"
echo "Meanwhile, the same pipeline without a window:"
out=build/sample-read.png
echo "  build/cli/vantrel-cli read samples/book/plate01.png -o $out --mode 1 --level 2"
./build/cli/vantrel-cli read samples/book/plate01.png -o "$out" --mode 1 --level 2
echo "Wrote $out: the plate's hidden figure recoloured by special-format reading, level 2."
