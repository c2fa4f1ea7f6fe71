#!/bin/sh
# Pictures of both windows of the Windows build under Wine, on the windows platform in a virtual
# display (Xvfb), working on a copy of the demo site: docs/windows-zeigerle.png and
# docs/windows-editor.png. Needs the folder tools/windows/baue-windows.sh makes
# (ZEIGERLE_WINDOWS_ORDNER: another such folder). A Wine prefix of its own, so that a test run's
# Wine server is left alone.
set -eu
cd "$(dirname "$0")/../.."
programme=${ZEIGERLE_WINDOWS_ORDNER:-$PWD/build-windows/Zeigerle}
[ -x "$programme/zeigerle.exe" ] || { echo "no $programme: run tools/windows/baue-windows.sh" >&2; exit 2; }
lauf=$PWD/tools/windows/wine-lauf.sh
ziel=$PWD/docs
export ZEIGERLE_WINE_NOBODY=${ZEIGERLE_WINE_NOBODY:-/tmp/zeigerle-wine-bilder}
export WINEPREFIX=${WINEPREFIX:-$HOME/.wine-zeigerle-bilder} LANG=de_DE.UTF-8 LC_ALL= LC_TIME= 2>/dev/null
server() {
    if [ "$(id -u)" = 0 ]; then
        HOME="$ZEIGERLE_WINE_NOBODY" WINEPREFIX="$ZEIGERLE_WINE_NOBODY/prefix" \
            setpriv --reuid=65534 --regid=65534 --clear-groups -- /usr/lib/wine/wineserver "$@"
    else
        /usr/lib/wine/wineserver "$@"
    fi
}
ort=$(mktemp -d /tmp/zeigerle-bilder-XXXXXX)
anzeige=:${ZEIGERLE_BILD_ANZEIGE:-77}
Xvfb "$anzeige" -ac -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'server -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null; rm -rf "$ort"' EXIT
sleep 2
cp -r demo "$ort/site"
chmod -R a+rwX "$ort"
# A first run makes the prefix, which takes longer than a window's start; its server ends, so
# that each picture's desktop starts in a session of its own on the display.
DISPLAY=$anzeige "$lauf" cmd /c exit </dev/null >/dev/null 2>&1 || true
server -k >/dev/null 2>&1 || true
server -w >/dev/null 2>&1 || true
# printf, not echo: dash's echo reads the "\t" of Z:\tmp as a tab.
winpfad() { printf 'Z:%s\n' "$(printf '%s' "$1" | tr / '\\')"; }
bild() { # program, picture
    DISPLAY=$anzeige QT_QPA_PLATFORM=windows "$lauf" explorer /desktop=Zeigerle,1200x900 \
        "$(winpfad "$programme/$1")" "$(winpfad "$ort/site")" >/dev/null 2>&1 &
    programm=$!
    sleep "${ZEIGERLE_BILD_WARTEN:-25}"
    xwd -root -display "$anzeige" -out "$ort/bild.xwd"
    tools/windows/xwd-png.py "$ort/bild.xwd" "$ziel/$2"
    # Ends the program and its desktop.
    server -k >/dev/null 2>&1 || true
    server -w >/dev/null 2>&1 || true
    wait "$programm" 2>/dev/null || true
}
bild zeigerle.exe windows-zeigerle.png
bild _ZeigerleEditor.exe windows-editor.png
echo "docs/windows-zeigerle.png docs/windows-editor.png"
