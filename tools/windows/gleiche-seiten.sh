#!/bin/sh
# A Linux computer and a Windows one make the same page: the same entries, in the same order
# and with the same stamp, entered by the Linux build into one folder and by the Windows build
# (under Wine) into another, must leave the same bytes. Descriptions that differ only in
# punctuation, where the two systems' own collations disagree.
# Usage: gleiche-seiten.sh <zeigerle_last of Linux> <zeigerle_last.exe>; exit 77 (skipped)
# where the Linux one is not built.
set -eu
linux=$1
windows=$2
[ -x "$linux" ] || { echo "same pages skipped: no Linux zeigerle_last at $linux"; exit 77; }
lauf=$(cd "$(dirname "$0")" && pwd)/wine-lauf.sh
ort=$(mktemp -d /tmp/zeigerle-gleich-XXXXXX)
trap 'rm -rf "$ort"' EXIT
chmod 755 "$ort"
cp "$linux" "$ort/zeigerle_last"
als() {
    if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; else "$@"; fi
}
stempel="17.12.2026 09:30:00"
for s in linux windows; do
    mkdir "$ort/$s"
    printf '_Neu\r\nMusik\r\n1 Wetter\r\n1-2\r\n1,2\r\n1.2\r\n10 Uhr\r\n' >"$ort/$s/_rubriken.txt"
    chmod -R a+rwX "$ort/$s"
done
winordner="Z:$(echo "$ort/windows" | tr / '\\')"
als "$ort/zeigerle_last" start "$ort/linux" --stempel "$stempel"
"$lauf" "$windows" start "$winordner" --stempel "$stempel" </dev/null
# Out of order on purpose, each prefix an entry of its own (its link is made from it too).
for p in "co-op" "coop" "a_b" "x-" "a-b" "a'b" "co op" "a.b" "x_" "a,b" "a;b" "a!b" "_x" "a#b" "x'"; do
    als "$ort/zeigerle_last" eintragen "$ort/linux" Musik "$p" 1 --stempel "$stempel"
    "$lauf" "$windows" eintragen "$winordner" Musik "$p" 1 --stempel "$stempel" </dev/null
done
status=0
for f in Musik.html index.html _rubriken.txt; do
    if cmp -s "$ort/linux/$f" "$ort/windows/$f"; then
        echo "$f: the same bytes"
    else
        echo "$f differs:"
        diff "$ort/linux/$f" "$ort/windows/$f" || true
        status=1
    fi
done
exit $status
