#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60) in the sanitizer build
# (build-asan, made here when missing), from seeds made by
# scripts/make_fuzz_corpus.py; what the fuzzers add to a corpus stays in
# build-asan/fuzz-corpus for the next run. A crash stops the run with exit 1
# and names its reproducer in build-asan/fuzz-artifacts: copy it into
# tests/data/regressions/ with a row in the test that reads it. One allocation
# above 1 GB counts as a crash: no input of these sizes needs one.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${VANTREL_ASAN_BUILD:-build-asan}
targets=(fuzz_fingerprints fuzz_texts fuzz_mapfile fuzz_metafile fuzz_picture)

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" vantrel-cli

corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
if [ ! -d "$corpus" ]; then
  python3 scripts/make_fuzz_corpus.py "$corpus" "$build/cli/vantrel-cli"
fi
mkdir -p "$artifacts"

export QT_QPA_PLATFORM=offscreen
# The libraries behind the picture targets keep caches for the life of the
# process (fonts, readers): leaks are checked by the targets of our own code.
for target in "${targets[@]}"; do
  leaks=1
  case $target in fuzz_metafile | fuzz_picture) leaks=0 ;; esac
  mkdir -p "$corpus/$target" "$artifacts/$target"
  echo "== $target, ${seconds} s"
  if ! ASAN_OPTIONS=detect_leaks=$leaks "$build/fuzz/$target" "$corpus/$target" \
    -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 -malloc_limit_mb=1024 -max_len=131072 \
    -artifact_prefix="$artifacts/$target/" -print_final_stats=1 2>"$build/$target.log"; then
    tail -n 40 "$build/$target.log"
    echo "fuzz: $target failed; reproducer in $artifacts/$target/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$target.log" || true
done
