#!/bin/sh
# A Linux computer and a Windows one on one folder: writers of the Linux build and of the Windows
# build (under Wine) enter links into one page at once, each through the page lock; none may be
# lost or doubled. Usage: hammer.sh <zeigerle_last of Linux> <zeigerle_last.exe> [entries each]
# Exit 77 (skipped) where the Linux one is not built.
set -eu
linux=$1
windows=$2
n=${3:-40}
[ -x "$linux" ] || { echo "mixed hammer skipped: no Linux zeigerle_last at $linux"; exit 77; }
lauf=$(cd "$(dirname "$0")" && pwd)/wine-lauf.sh
ort=$(mktemp -d /tmp/zeigerle-gemischt-XXXXXX)
trap 'rm -rf "$ort"' EXIT
chmod 755 "$ort"
mkdir "$ort/site"
chmod 777 "$ort/site"
# Both as the same ordinary user: Wine as root would write through read-only pages.
cp "$linux" "$ort/zeigerle_last"
als() {
    if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; else "$@"; fi
}
printf 'Musik\r\n' >"$ort/site/_rubriken.txt"
chmod 666 "$ort/site/_rubriken.txt"
als "$ort/zeigerle_last" start "$ort/site"
winordner="Z:$(echo "$ort/site" | tr / '\\')"
# The Linux writers at the Wine writers' pace (an entry under Wine takes some 150 ms, under Linux
# some 5): else they would be done before those have started.
als "$ort/zeigerle_last" eintragen "$ort/site" Musik L1 "$n" --pause 100 --wartezeit 30000 >"$ort/l1.txt" 2>&1 &
l1=$!
als "$ort/zeigerle_last" eintragen "$ort/site" Musik L2 "$n" --pause 100 --wartezeit 30000 >"$ort/l2.txt" 2>&1 &
l2=$!
"$lauf" "$windows" eintragen "$winordner" Musik W1 "$n" --wartezeit 30000 >"$ort/w1.txt" 2>&1 &
w1=$!
"$lauf" "$windows" eintragen "$winordner" Musik W2 "$n" --wartezeit 30000 >"$ort/w2.txt" 2>&1 &
w2=$!
status=0
for p in $l1 $l2 $w1 $w2; do wait "$p" || status=1; done
cat "$ort"/l1.txt "$ort"/l2.txt "$ort"/w1.txt "$ort"/w2.txt
fehlt=0
for w in L1 L2 W1 W2; do
    da=$(grep -o ">$w [0-9]\{4\}</a>" "$ort/site/Musik.html" | sort -u | wc -l)
    alle=$(grep -o ">$w [0-9]\{4\}</a>" "$ort/site/Musik.html" | wc -l)
    echo "$w: $da of $n entries, $alle lines"
    [ "$da" -eq "$n" ] && [ "$alle" -eq "$n" ] || fehlt=1
done
reste=$(ls -A "$ort/site" | grep -v '^Musik.html$\|^_rubriken.txt$\|^index.html$' || true)
[ -z "$reste" ] || { echo "left behind: $reste"; fehlt=1; }
[ $status -eq 0 ] && [ $fehlt -eq 0 ]
