#!/usr/bin/env bash
# clang-tidy over every source of the project, with the checks of .clang-tidy; fails on any finding.
# Takes the compile commands of a configured build folder (default build-test/, which the test
# command leaves built, so the generated moc and ui headers are there).
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${1:-build-test}
[ -f "$bau/compile_commands.json" ] || { echo "no $bau/compile_commands.json: configure $bau first" >&2; exit 2; }
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)
# CMake writes one "file" line per compile command, with an absolute path.
mapfile -t dateien < <(grep -o '"file": "[^"]*"' "$bau/compile_commands.json" | cut -d'"' -f4 |
    grep -v "^$(realpath "$bau")/" | sort -u)
echo "clang-tidy: ${#dateien[@]} files"
ausgabe=$(mktemp)
trap 'rm -f "$ausgabe"' EXIT
status=0
printf '%s\0' "${dateien[@]}" | xargs -0 -n4 -P"$(nproc)" "$tidy" -p "$bau" --quiet >"$ausgabe" 2>/dev/null || status=$?
if grep -aq 'warning:\|error:' "$ausgabe" || [ $status -ne 0 ]; then
    cat "$ausgabe"
    echo "clang-tidy: $(grep -ac 'warning:\|error:' "$ausgabe") findings" >&2
    exit 1
fi
echo "clang-tidy: no findings"
