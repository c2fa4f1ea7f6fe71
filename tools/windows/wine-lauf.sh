#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, the Qt and MinGW runtime DLLs on its path; the
# build's emulator for its tests. As root, Wine writes read-only files where Windows refuses, so
# root runs it as nobody with a Wine prefix of that user's own (ZEIGERLE_WINE_ROOT=1: as root).
# ZEIGERLE_QT_MINGW: the MinGW Qt (default /var/cache/zeigerle/qt6-mingw64-6.4.2).
qt=${ZEIGERLE_QT_MINGW:-/var/cache/zeigerle/qt6-mingw64-6.4.2}
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPATH="Z:$(echo "$qt/bin" | tr / '\\');Z:\\usr\\lib\\gcc\\x86_64-w64-mingw32\\12-posix;Z:\\usr\\x86_64-w64-mingw32\\lib"
# QTest writes to the debugger channel otherwise; offscreen finds no fonts of its own (the
# windows platform asks the system's font list and does not read this folder).
export QT_FORCE_STDERR_LOGGING=1
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-Z:\\usr\\share\\fonts\\truetype\\dejavu}"
# Wine keeps QT_* of the Unix side out of the Windows environment; a WINE prefix brings them in.
for v in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$v=\"\$$v\""
done
# Wine takes the user's language, regional format and the file names' encoding from the Linux
# locale, which must be installed: the tests' German and English ones are made once, for Wine
# alone (LOCPATH), where the system has none of them.
orte=${ZEIGERLE_WINE_LOCALES:-/tmp/zeigerle-wine-locales}
if [ ! -e "$orte/.fertig" ]; then
    mkdir -p "$orte"
    (
        flock 9
        if [ ! -e "$orte/.fertig" ]; then
            for l in de_DE en_US; do localedef -i "$l" -f UTF-8 "$orte/$l.UTF-8" >/dev/null 2>&1 || exit 1; done
            touch "$orte/.fertig"
        fi
    ) 9>"$orte/.sperre" || { echo "wine-lauf.sh: localedef failed (package locales)" >&2; exit 1; }
fi
export LOCPATH="$orte"
als=()
kopie=
if [ "$(id -u)" = 0 ] && [ -z "${ZEIGERLE_WINE_ROOT:-}" ]; then
    ort=${ZEIGERLE_WINE_NOBODY:-/tmp/zeigerle-wine-nobody}
    [ -d "$ort" ] || { mkdir -p "$ort" && chown 65534:65534 "$ort"; }
    export HOME="$ort" WINEPREFIX="$ort/prefix"
    als=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    # A build folder that user cannot reach (a checkout under /root): the program runs as a copy
    # from one it can, the DLLs found on the path.
    if [ -f "$1" ] && ! "${als[@]}" test -r "$1"; then
        kopie=$(mktemp -d /tmp/zeigerle-wine-XXXXXX) || exit 1
        chmod 755 "$kopie"
        cp "$1" "$kopie/" || exit 1
        programm="$kopie/$(basename "$1")"
        shift
        set -- "$programm" "$@"
    fi
    "${als[@]}" test -x . || cd "$ort"
else
    export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-zeigerle}"
fi
# Windows keeps its fonts in C:\Windows\Fonts. Debian's Wine finds its own (Tahoma, the message
# font; Marlett, the title bars' glyphs; MS Sans Serif) only there: the name it gives its data
# folder's fonts, Z:\usr\share\wine\../fonts, is one its file layer rejects. Without them every
# face falls to the Linux fonts, wider than the windows were laid out for.
schriften="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -e "$schriften/marlett.ttf" ] && [ -d /usr/share/wine/fonts ]; then
    (
        flock 9
        [ -d "$schriften" ] || "${als[@]}" /usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1
        [ -e "$schriften/marlett.ttf" ] || "${als[@]}" cp /usr/share/wine/fonts/* "$schriften/"
    ) 9>"$WINEPREFIX.schriften-sperre"
fi
# Wine starts services of its own on demand (for the network, say), which live on with the
# Wine server and keep the output they were started with open: the caller's, if the program
# wrote to it, and a caller that waits for its end (ctest) would wait for good. The program
# writes into files, shown once it ended.
aus=$(mktemp /tmp/zeigerle-wine-aus-XXXXXX) && fehler=$(mktemp /tmp/zeigerle-wine-aus-XXXXXX) || exit 1
chmod 666 "$aus" "$fehler"
"${als[@]}" /usr/lib/wine/wine64 "$@" >"$aus" 2>"$fehler"
rc=$?
cat "$aus"
cat "$fehler" >&2
rm -f "$aus" "$fehler"
[ -z "$kopie" ] || rm -rf "$kopie"
exit $rc
