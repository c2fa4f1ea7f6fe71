#!/bin/sh
# Pictures of both windows of the Windows build under Wine, on the windows platform in a virtual
# display (Xvfb), working on a copy of the demo site: docs/windows-zeigerle.png and
# docs/windows-editor.png. Needs the folder tools/windows/baue-windows.sh makes.
set -eu
cd "$(dirname "$0")/../.."
programme=$PWD/build-windows/Zeigerle
[ -x "$programme/zeigerle.exe" ] || { echo "no $programme: run tools/windows/baue-windows.sh" >&2; exit 2; }
lauf=$PWD/tools/windows/wine-lauf.sh
ort=$(mktemp -d /tmp/zeigerle-bilder-XXXXXX)
anzeige=:${ZEIGERLE_BILD_ANZEIGE:-77}
Xvfb "$anzeige" -ac -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$ort"' EXIT
sleep 2
cp -r demo "$ort/site"
chmod -R a+rwX "$ort"
winpfad() { echo "Z:$(echo "$1" | tr / '\\')"; }
bild() { # program, picture
    DISPLAY=$anzeige QT_QPA_PLATFORM=windows "$lauf" explorer /desktop=Zeigerle,800x600 \
        "$(winpfad "$programme/$1")" "$(winpfad "$ort/site")" >/dev/null 2>&1 &
    programm=$!
    sleep "${ZEIGERLE_BILD_WARTEN:-15}"
    xwd -root -display "$anzeige" -out "$ort/bild.xwd"
    tools/windows/xwd-png.py "$ort/bild.xwd" "docs/$2"
    kill "$programm" 2>/dev/null || true
    wait "$programm" 2>/dev/null || true
    sleep 2
}
bild zeigerle.exe windows-zeigerle.png
bild _ZeigerleEditor.exe windows-editor.png
echo "docs/windows-zeigerle.png docs/windows-editor.png"
