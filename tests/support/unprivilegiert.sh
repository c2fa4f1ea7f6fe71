#!/bin/sh
# Runs a test as an ordinary user: as root every missing write bit is written through, so the
# refused-write cases would pass for the wrong reason.
[ "$(id -u)" = 0 ] || exec "$@"
als_nobody() { setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"; }
if als_nobody test -x "$1" && { [ -z "${ZEIGERLE_LAST:-}" ] || als_nobody test -x "$ZEIGERLE_LAST"; }; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
fi
# The build folder lies where that user cannot reach it: run copies from a folder it can.
ort=$(mktemp -d /tmp/zeigerle-test-XXXXXX) || exit 1
chmod 755 "$ort"
cp "$1" "$ort/" || exit 1
programm="$ort/$(basename "$1")"
shift
if [ -n "${ZEIGERLE_LAST:-}" ]; then
    cp "$ZEIGERLE_LAST" "$ort/" || exit 1
    ZEIGERLE_LAST="$ort/$(basename "$ZEIGERLE_LAST")"
    export ZEIGERLE_LAST
fi
als_nobody "$programm" "$@"
rc=$?
rm -rf "$ort"
exit $rc
