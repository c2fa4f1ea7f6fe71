#!/usr/bin/env bash
# Every text of the windows has its English: lupdate over the sources, run on a copy of the
# translation file, must find nothing new, nothing unfinished and nothing gone.
#
#   uebersetzung_vollstaendig.sh <lupdate> <file.ts> <options...> -- <sources...>
set -euo pipefail
lupdate=$1 ts=$2
shift 2
optionen=()
while [ "$1" != -- ]; do optionen+=("$1"); shift; done
shift

tmp=$(mktemp -d /tmp/zeigerle-ts-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cp "$ts" "$tmp/kopie.ts"
"$lupdate" -silent "${optionen[@]}" "$@" -ts "$tmp/kopie.ts"
if grep -q 'type="unfinished"' "$tmp/kopie.ts"; then
    echo "Texts without their translation in $(basename "$ts"):" >&2
    grep -B1 'type="unfinished"' "$tmp/kopie.ts" | grep '<source>' >&2
    echo "Take them in with: cmake --build <build folder> --target update_translations (_de for zeigerle_de.ts), then translate." >&2
    exit 1
fi
if ! diff -u "$ts" "$tmp/kopie.ts" >&2; then
    echo "$(basename "$ts") is behind the sources; cmake --build <build folder> --target update_translations (_de for zeigerle_de.ts)" >&2
    exit 1
fi
echo "$(grep -c "<source>" "$ts") texts, each translated"
