#!/bin/sh
# Runs a test as an ordinary user: as root every missing write bit is written through, so the
# refused-write cases would pass for the wrong reason.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
fi
exec "$@"
