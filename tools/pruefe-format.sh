#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t dateien < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if ! "$format" --dry-run --Werror "${dateien[@]}"; then
    echo "clang-format: run $format -i on the files above" >&2
    exit 1
fi
echo "clang-format: ${#dateien[@]} files as formatted"
