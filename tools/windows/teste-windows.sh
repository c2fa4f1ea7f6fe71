#!/usr/bin/env bash
# The Windows build's tests under Wine, run after the Linux suite (the mixed hammer takes its
# Linux writer from build-test/). Skipped, and said so, where the MinGW Qt is not in its cache
# folder: tools/windows/baue-qt.sh builds it once per machine (too long for every run).
set -euo pipefail
cd "$(dirname "$0")/../.."
qt=${ZEIGERLE_QT_MINGW:-/var/cache/zeigerle/qt6-mingw64-6.4.2}
if [ ! -e "$qt/.zeigerle-fertig" ]; then
    echo "Windows tests skipped: no MinGW Qt in $qt"
    exit 0
fi
tools/windows/baue-windows.sh
lauf=$PWD/tools/windows/wine-lauf.sh
server() {
    if [ "$(id -u)" = 0 ] && [ -z "${ZEIGERLE_WINE_ROOT:-}" ]; then
        ort=${ZEIGERLE_WINE_NOBODY:-/tmp/zeigerle-wine-nobody}
        HOME="$ort" WINEPREFIX="$ort/prefix" setpriv --reuid=65534 --regid=65534 --clear-groups -- \
            /usr/lib/wine/wineserver "$@"
    else
        WINEPREFIX="${WINEPREFIX:-$HOME/.wine-zeigerle}" /usr/lib/wine/wineserver "$@"
    fi
}
# The tests run offscreen; one wineserver serves them all, kept running between them, and its
# output goes to no pipe of ctest's, which would otherwise wait for it.
unset DISPLAY
server -k </dev/null >/dev/null 2>&1 || true
# The prefix for a German user, whose short date Windows writes as dd.MM.yyyy (Wine's German
# one is d.M.yyyy): set once the prefix has that user's locale, which Wine would reset otherwise.
export LANG=de_DE.UTF-8 LC_ALL= LC_TIME= 2>/dev/null
"$lauf" cmd /c exit </dev/null >/dev/null 2>&1 || true # makes the prefix on a first run
"$lauf" reg add 'HKCU\Control Panel\International' /v sShortDate /t REG_SZ \
    /d dd.MM.yyyy /f </dev/null >/dev/null 2>&1
server -w </dev/null >/dev/null 2>&1 || true
server -p </dev/null >/dev/null 2>&1
# Wine's own services start with the first program under that server and hold its output open:
# started here, they hold none of a test's.
"$lauf" cmd /c exit </dev/null >/dev/null 2>&1 || true
# Wine's desktop, which a program's first window starts, kept up for all tests: started anew
# while several tests make their first windows at once, it came too late for one of them under
# load, whose event loop then never ran.
halter=$(mktemp -d /tmp/zeigerle-wine-halter-XXXXXX)
trap 'server -k </dev/null >/dev/null 2>&1 || true; rm -rf "$halter"' EXIT
chmod 777 "$halter"
"$lauf" "$PWD/build-windows/tests/wine_halter.exe" "Z:$(printf '%s' "$halter/bereit" | tr / '\\')" </dev/null >/dev/null 2>&1 &
for _ in $(seq 600); do
    [ -e "$halter/bereit" ] && break
    sleep 0.1
done
[ -e "$halter/bereit" ] || { echo "Wine's desktop did not come up" >&2; exit 1; }
cd build-windows
ctest --output-on-failure -j"${ZEIGERLE_JOBS:-4}"
