#!/bin/sh
# Cross-builds Qt 6.4.2 (qtbase, the version of Debian 12's host tools) for x86_64 Windows from
# Debian's own source package, once per machine, into a cache folder outside the checkout.
# About 22 min on 8 idle cores (3 CPU-hours), 87 MB installed. A marker in the prefix makes a
# second run a no-op. Needs a deb-src line for bookworm (apt-get source qt6-base).
# Usage: baue-qt.sh [PREFIX]   (default $ZEIGERLE_QT_MINGW or /var/cache/zeigerle/qt6-mingw64-6.4.2)
# ZEIGERLE_QT_JOBS: parallel jobs (default 4); the build runs at nice 19.
set -eu
hier=$(cd "$(dirname "$0")" && pwd)
prefix=${1:-${ZEIGERLE_QT_MINGW:-/var/cache/zeigerle/qt6-mingw64-6.4.2}}
fertig="$prefix/.zeigerle-fertig"
if [ -e "$fertig" ]; then
    echo "Qt for MinGW already in $prefix"
    exit 0
fi
arbeit="$prefix.bau"
mkdir -p "$prefix" "$arbeit/build"
cp "$hier/mingw64.cmake" "$prefix/mingw64.cmake"   # Qt's toolchain file chain-loads it by path
cd "$arbeit"
ls -d qt6-base-6.4.2*/ >/dev/null 2>&1 || apt-get source qt6-base   # Debian's patches applied
src=$(ls -d "$arbeit"/qt6-base-6.4.2*/ | head -n 1)
cd "$arbeit/build"
# Debian's source lacks the wintab header (tablet events off) and sqlite (no Sql); direct2d must
# stay on: without it the windows platform plugin misses a font database and fails to link.
[ -e build.ninja ] || nice -n 19 "$src/configure" -prefix "$prefix" -release -shared \
    -xplatform win32-g++ -qt-host-path /usr \
    -nomake tests -nomake examples -no-pkg-config -no-opengl -no-icu -no-dbus \
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -schannel -no-openssl \
    -no-feature-sql -no-feature-printsupport -no-feature-tabletevent \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
nice -n 19 cmake --build . --parallel "${ZEIGERLE_QT_JOBS:-4}"
nice -n 19 cmake --install .
rm -rf "$arbeit"
touch "$fertig"
echo "Qt for MinGW in $prefix; configure with $prefix/bin/qt-cmake"
