#!/usr/bin/env bash
# Fails when a C++ file differs from the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find core colour special frame picture view app cli tools tests bench vision figure fuzz \
  -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
