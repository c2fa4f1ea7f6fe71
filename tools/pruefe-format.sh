#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t dateien < <(git ls-files '*.cpp' '*.h')
if ! "$format" --dry-run --Werror "${dateien[@]}"; then
    echo "clang-format: run $format -i on the files above" >&2
    exit 1
fi
echo "clang-format: ${#dateien[@]} files as formatted"
