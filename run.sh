#!/usr/bin/env bash
# Installs what is missing, builds, and starts zeigerle on the demo site in demo-site/
# (created from demo/ when absent). "./run.sh editor" starts the page editor there instead.
set -euo pipefail
cd "$(dirname "$0")"
. tools/pakete.sh
installiere_pakete "${RUN_PAKETE[@]}"

cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target zeigerle ZeigerleEditor

if [ ! -d demo-site ]; then
    cp -r demo demo-site
    echo "Demo site created in $(pwd)/demo-site"
fi

programm=build/linkentry/zeigerle
[ "${1:-}" = editor ] && programm=build/editor/_ZeigerleEditor
if [ ! -x "$programm" ]; then
    echo "Built; $(basename "$programm") itself is not there yet."
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run this command from a desktop session, or over "ssh -X", or start a virtual display:
    Xvfb :1 & DISPLAY=:1 ./run.sh
MSG
    exit 1
fi
cd demo-site
exec "../$programm"
