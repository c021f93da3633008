#!/usr/bin/env bash
# Installs what the project needs, builds it, and shows what it does: reads the
# bundled sample plate at level 2 and writes the recoloured picture.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
out="${1:-build/sample-read.png}"
./build/cli/vantrel-cli read samples/plate.png -o "$out" --mode 0 --level 2
echo "Wrote $out: the sample plate in direct reading at level 2."
