#!/usr/bin/env bash
# Installs what the project needs, builds it, and runs every test; then the
# same tests in a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang, build-asan) and a short pass of every fuzz target.
# VANTREL_SANITIZERS=0 skips that second stage.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600

if [ "${VANTREL_SANITIZERS:-1}" != 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_BUILD_BENCH=OFF \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
  cmake --build build-asan
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure --timeout 1200
  ./scripts/fuzz.sh "${VANTREL_FUZZ_SECONDS:-30}"
fi
