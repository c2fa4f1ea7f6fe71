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
    cmake --build "$paketbau" -j2 >>"$tmp/bau.log" 2>&1) ||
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
# Qt's own dialogs in German.
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || scheitert "Depends lacks qt6-translations-l10n"

# --- the distribution's checks --------------------------------------------------------------
if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log" >&2
    scheitert "lintian reports errors or warnings"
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
for seite in zeigerle _ZeigerleEditor zeigerle-editor zeigerle-pflege; do
    datei="$share/man/man1/$seite.1.gz"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$datei" 2>"$tmp/man.err") ||
        scheitert "man $seite"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; scheitert "man warns on $seite"; }
    # Once more with no line breaks inside a paragraph, for the phrases it must hold.
    text=$(LC_ALL=C.UTF-8 MANWIDTH=5000 man -E UTF-8 -l "$datei" 2>/dev/null)
    case $seite in
    zeigerle-pflege) muss=(pruefen export import --json /usr/bin/zeigerle-pflege) ;;
    zeigerle) muss=(--ordner-waehlen "lock folder") ;;
    *) muss=(--ordner-waehlen "Diese Seite prüfen" "Alle Seiten prüfen" "Lesezeichen importieren" "lock folder") ;;
    esac
    for wort in "${muss[@]}"; do
        grep -qF -- "$wort" <<<"$text" || scheitert "man page $seite lacks \"$wort\""
    done
    ! grep -q "lock file" <<<"$text" || scheitert "man page $seite speaks of a lock file"
done
# Every size a menu or a window list asks for, and the drawing.
for symbol in zeigerle zeigerle-editor; do
    [ -s "$share/icons/hicolor/scalable/apps/$symbol.svg" ] || scheitert "missing scalable $symbol.svg"
    for px in 16 22 24 32 48 64 128 256; do
        png="$share/icons/hicolor/${px}x$px/apps/$symbol.png"
        file -b "$png" 2>/dev/null | grep -q "PNG image data, $px x $px," || scheitert "no ${px}x$px $symbol.png"
    done
done
for datei in doc/zeigerle/copyright doc/zeigerle/changelog.gz; do
    [ -s "$share/$datei" ] || scheitert "missing $datei"
done
[ -x "$wurzel/usr/bin/zeigerle-pflege" ] || scheitert "zeigerle-pflege is not in /usr/bin"

# Menu entries: English keys with German translations, names as a reader writes them.
eintrag_wert() { sed -n "s/^$2=//p" "$share/applications/$1.desktop"; }
[ "$(eintrag_wert example.zeigerle.ZeigerleEditor Name)" = "Zeigerle Editor" ] || scheitert "editor's Name"
for eintrag in example.zeigerle.Zeigerle example.zeigerle.ZeigerleEditor; do
    for schluessel in GenericName Comment Keywords; do
        [ -n "$(eintrag_wert $eintrag "$schluessel\\[de\\]")" ] || scheitert "$eintrag: no $schluessel[de]"
    done
    [ "$(eintrag_wert $eintrag Comment)" != "$(eintrag_wert $eintrag 'Comment\[de\]')" ] ||
        scheitert "$eintrag: Comment untranslated"
done
metainfo="$share/metainfo/example.zeigerle.Zeigerle.metainfo.xml"
[ "$(grep -c '<image type="source">https://' "$metainfo")" -eq 2 ] || scheitert "metainfo lacks the screenshots"
grep -q '<p xml:lang="de">' "$metainfo" || scheitert "metainfo lacks German descriptions"

# bash completion, loaded by the command's name as bash-completion does.
vervollstaendige() { # <command> <words...>: the completions, one a line
    local datei="$share/bash-completion/completions/$1"
    shift
    (cd "$tmp/vervollstaendigung" && bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        f=$(complete -p "$1" | sed "s/.*-F \([^ ]*\) .*/\1/"); "$f" 2>/dev/null; printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$datei" "$@")
}
mkdir "$tmp/vervollstaendigung"
printf 'Musik\r\nSport\r\n' >"$tmp/vervollstaendigung/_rubriken.txt"
[ "$(vervollstaendige zeigerle zeigerle --o | tr '\n' ' ')" = "--ohne-titelabruf --ordner-waehlen " ] ||
    scheitert "completion of zeigerle"
for programm in _ZeigerleEditor zeigerle-editor; do
    [ "$(vervollstaendige $programm $programm --o)" = --ordner-waehlen ] || scheitert "completion of $programm"
done
[ "$(vervollstaendige zeigerle-pflege zeigerle-pflege "" | tr '\n' ' ')" = "pruefen export import abgleichen suche --help " ] ||
    scheitert "completion of zeigerle-pflege's commands"
[ "$(vervollstaendige zeigerle-pflege zeigerle-pflege pruefen M)" = Musik ] ||
    scheitert "completion of a category for zeigerle-pflege pruefen"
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
for programm in zeigerle editor; do
    grep -q '^symbol 16 22 24 32 48 64 128 256$' "$tmp/$programm-paket.out" || scheitert "$programm's window icon"
done
cmp -s "$tmp/zeigerle-paket.out" "$tmp/zeigerle-bau.out" || scheitert "zeigerle windows differ"
cmp -s "$tmp/editor-paket.out" "$tmp/editor-bau.out" || scheitert "editor windows differ"
cat "$tmp/zeigerle-paket.out" "$tmp/editor-paket.out"

# The translations travel inside the programs: German for German users, English for the others.
for programm in zeigerle _ZeigerleEditor; do
    for lang in en_US.UTF-8 C.UTF-8; do
        LC_ALL= LANG=$lang "$wurzel/usr/bin/$programm" --help | grep -q '^Usage: .* \[options\] \[FOLDER\]$' ||
            scheitert "$programm --help is not English under $lang"
    done
    LC_ALL= LANG=de_DE.UTF-8 "$wurzel/usr/bin/$programm" --help | grep -q '^Aufruf: .* \[Optionen\] \[ORDNER\]$' ||
        scheitert "$programm --help is not German"
done
LC_ALL= LANG=en_US.UTF-8 "$wurzel/usr/bin/zeigerle-pflege" --help | grep -q '^Usage: zeigerle-pflege COMMAND' ||
    scheitert "zeigerle-pflege --help is not English for an English user"
LC_ALL= LANG=de_DE.UTF-8 "$wurzel/usr/bin/zeigerle-pflege" --help | grep -q '^Aufruf: zeigerle-pflege BEFEHL' ||
    scheitert "zeigerle-pflege --help is not German"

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
