#!/usr/bin/env bash
# Builds the Debian package as paket.sh does (the package preset, hardened, warnings as errors)
# and checks it as a distribution would (lintian, desktop-file-validate, appstreamcli, man), then
# starts both programs extracted from it on a demo site, beside the same programs from the test
# build.
#
#   paket_test.sh <build folder> <source folder> <window probe> <version>
set -euo pipefail
bau=$1 quelle=$2 probe=$3 version=$4

tmp=$(mktemp -d /tmp/zeigerle-paket-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fehler=0
scheitert() { echo "FAIL: $*" >&2; fehler=1; }

# --- build ----------------------------------------------------------------------------------
# Kept inside the test build, so a second run only builds what changed.
paketbau="$bau/paket-bau"
(cd "$quelle" && cmake --preset paket -B "$paketbau" -DZEIGERLE_WERROR=ON >"$tmp/bau.log" 2>&1 &&
    cmake --build "$paketbau" -j1 >>"$tmp/bau.log" 2>&1) ||
    { grep -E 'error|Error' "$tmp/bau.log" >&2 || tail -30 "$tmp/bau.log" >&2; echo "FAIL: the package preset does not build" >&2; exit 1; }
(cd "$tmp" && cpack -G DEB --config "$paketbau/CPackConfig.cmake" -B "$tmp/cpack" >cpack.log 2>&1) ||
    { cat "$tmp/cpack.log" >&2; exit 1; }
deb="$tmp/cpack/zeigerle_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp/cpack" >&2; scheitert "no $(basename "$deb")"; exit 1; }

for feld in Maintainer Section Description Depends; do
    [ -n "$(dpkg-deb -f "$deb" "$feld")" ] || scheitert "control field $feld is empty"
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || scheitert "Depends lacks libqt6widgets6"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || scheitert "Depends lacks libc6"

# --- the distribution's checks --------------------------------------------------------------
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log" >&2
    scheitert "lintian reports errors"
fi
grep -E '^[EW]: ' "$tmp/lintian.log" || true

wurzel="$tmp/wurzel"
dpkg-deb -x "$deb" "$wurzel"
share="$wurzel/usr/share"
for eintrag in example.zeigerle.Zeigerle example.zeigerle.ZeigerleEditor; do
    desktop-file-validate "$share/applications/$eintrag.desktop" || scheitert "$eintrag.desktop"
done
appstreamcli validate --no-net "$share/metainfo/example.zeigerle.Zeigerle.metainfo.xml" ||
    scheitert "metainfo"
for seite in zeigerle _ZeigerleEditor zeigerle-editor; do
    datei="$share/man/man1/$seite.1.gz"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$datei" 2>"$tmp/man.err") ||
        scheitert "man $seite"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; scheitert "man warns on $seite"; }
    grep -q -- '--ordner-waehlen' <<<"$text" || scheitert "man page $seite lacks --ordner-waehlen"
done
for datei in icons/hicolor/scalable/apps/zeigerle.svg icons/hicolor/scalable/apps/zeigerle-editor.svg \
    icons/hicolor/48x48/apps/zeigerle.png icons/hicolor/128x128/apps/zeigerle-editor.png \
    doc/zeigerle/copyright doc/zeigerle/changelog.gz; do
    [ -s "$share/$datei" ] || scheitert "missing $datei"
done
file -b "$share/icons/hicolor/48x48/apps/zeigerle-editor.png" | grep -q '48 x 48' || scheitert "PNG size"
cmp -s "$share/zeigerle/_hilfe.html" "$quelle/demo/_hilfe.html" || scheitert "installed help page differs"
diff -r "$share/zeigerle/demo" "$quelle/demo" || scheitert "installed demo site differs"
[ "$(readlink "$wurzel/usr/bin/zeigerle-editor")" = _ZeigerleEditor ] || scheitert "zeigerle-editor link"

# --- start the extracted programs beside the built ones -------------------------------------
# Each starts on its own copy of the demo site from a folder elsewhere, on the offscreen
# platform; the probe reports the window once the start-up has run and ends the program.
starte() { # <name> <program> <site>
    mkdir -p "$tmp/$1.anderswo" "$tmp/$1.konfig"
    chmod 700 "$tmp/$1.konfig"
    (cd "$tmp/$1.anderswo" &&
        QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/$1.konfig" XDG_RUNTIME_DIR="$tmp/$1.konfig" \
            LD_PRELOAD="$probe" timeout 60 "$2" "$3" >"$tmp/$1.out" 2>"$tmp/$1.err") ||
        scheitert "$1 ended with status $?"
    [ ! -s "$tmp/$1.err" ] || { cat "$tmp/$1.err" >&2; scheitert "$1 wrote to stderr"; }
    [ -z "$(ls -A "$tmp/$1.anderswo")" ] || scheitert "$1 wrote outside its site folder"
}
# The stamps carry the time of the run; everything else must match to the byte.
ohne_zeit() { sed -E 's/[0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}/ZEIT/g' "$1"; }

cp -r "$share/zeigerle/demo" "$tmp/seite-paket"
cp -r "$quelle/demo" "$tmp/seite-bau"
starte zeigerle-paket "$wurzel/usr/bin/zeigerle" "$tmp/seite-paket"
starte zeigerle-bau "$bau/linkentry/zeigerle" "$tmp/seite-bau"
starte editor-paket "$wurzel/usr/bin/zeigerle-editor" "$tmp/seite-paket"
starte editor-bau "$bau/editor/_ZeigerleEditor" "$tmp/seite-bau"

grep -q '^fenster TForm1 "Zeigerle 1.0" .* visible$' "$tmp/zeigerle-paket.out" || scheitert "zeigerle window"
grep -q '^fenster TForm1 "ZeigerleEditor 1.0" .* visible$' "$tmp/editor-paket.out" || scheitert "editor window"
cmp -s "$tmp/zeigerle-paket.out" "$tmp/zeigerle-bau.out" || scheitert "zeigerle windows differ"
cmp -s "$tmp/editor-paket.out" "$tmp/editor-bau.out" || scheitert "editor windows differ"
cat "$tmp/zeigerle-paket.out" "$tmp/editor-paket.out"

# The translations travel inside the programs.
for programm in zeigerle _ZeigerleEditor; do
    LC_ALL= LANG=en_US.UTF-8 "$wurzel/usr/bin/$programm" --help | grep -q '^Usage: .* \[options\] \[FOLDER\]$' ||
        scheitert "$programm --help is not English for an English user"
    "$wurzel/usr/bin/$programm" --help | grep -q '^Aufruf: .* \[Optionen\] \[ORDNER\]$' ||
        scheitert "$programm --help is not German"
done

[ -f "$tmp/seite-paket/index.html" ] || scheitert "no index.html from the packaged zeigerle"
(cd "$tmp/seite-bau" && find . -type f | sort) >"$tmp/bau.liste"
(cd "$tmp/seite-paket" && find . -type f | sort) >"$tmp/paket.liste"
diff "$tmp/bau.liste" "$tmp/paket.liste" || scheitert "the two sites hold different files"
while read -r datei; do
    cmp -s <(ohne_zeit "$tmp/seite-bau/$datei") <(ohne_zeit "$tmp/seite-paket/$datei") ||
        scheitert "$datei differs between build tree and package"
done <"$tmp/bau.liste"
echo "$(wc -l <"$tmp/bau.liste") site files alike; $(dpkg-deb -f "$deb" Depends)"

exit $fehler
