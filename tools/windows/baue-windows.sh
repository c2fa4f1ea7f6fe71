#!/usr/bin/env bash
# Builds zeigerle, _ZeigerleEditor and zeigerle-pflege for 64-bit Windows with MinGW-w64: the Qt
# for MinGW once per machine into its cache folder (baue-qt.sh), then the programs in
# build-windows/, and a folder to unpack and run, build-windows/Zeigerle/, with its zip beside it.
# ZEIGERLE_QT_MINGW: the Qt's cache folder; ZEIGERLE_WINDOWS_TESTS=OFF: the programs only.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pakete.sh
installiere_pakete "${WINDOWS_PAKETE[@]}"
qt=${ZEIGERLE_QT_MINGW:-/var/cache/zeigerle/qt6-mingw64-6.4.2}
if [ ! -e "$qt/.zeigerle-fertig" ]; then
    # The Qt is built from Debian's source package.
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        sudo=()
        [ "$(id -u)" -ne 0 ] && sudo=(sudo)
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/zeigerle-quellen.sources >/dev/null
        "${sudo[@]}" apt-get update -qq
    fi
    tools/windows/baue-qt.sh "$qt"
fi
bau=build-windows
"$qt/bin/qt-cmake" -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQt6LinguistTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6LinguistTools \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tools/windows/wine-lauf.sh" \
    -DZEIGERLE_TESTS="${ZEIGERLE_WINDOWS_TESTS:-ON}"
cmake --build "$bau" -j"${ZEIGERLE_JOBS:-4}"

# What the programs need beside them: Qt's deployment tool is not built for a cross build.
ordner="$bau/Zeigerle"
rm -rf "$ordner" "$bau/Zeigerle.zip"
mkdir -p "$ordner"/{platforms,styles,tls,imageformats,translations}
cp "$bau/linkentry/zeigerle.exe" "$bau/editor/_ZeigerleEditor.exe" "$bau/pflege/zeigerle-pflege.exe" "$ordner/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network; do cp "$qt/bin/$dll.dll" "$ordner/"; done
cp "$qt/plugins/platforms/qwindows.dll" "$ordner/platforms/"
cp "$qt/plugins/styles/"*.dll "$ordner/styles/"
cp "$qt/plugins/tls/qschannelbackend.dll" "$ordner/tls/"
cp "$qt/plugins/imageformats/"{qgif,qjpeg,qico}.dll "$ordner/imageformats/" 2>/dev/null || true
mingw=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
cp "$mingw/libgcc_s_seh-1.dll" "$mingw/libstdc++-6.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$ordner/"
x86_64-w64-mingw32-strip "$ordner"/*.exe "$ordner"/*.dll "$ordner"/*/*.dll
# Qt's own dialogs in German, from Debian's translations.
cp /usr/share/qt6/translations/qtbase_de.qm "$ordner/translations/" 2>/dev/null || true
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$ordner/qt.conf"
cp demo/_hilfe.html "$ordner/"
cp -r demo "$ordner/demo"
(cd "$bau" && cmake -E tar cf Zeigerle.zip --format=zip Zeigerle)
echo "Windows folder: $bau/Zeigerle ($(du -sh "$ordner" | cut -f1)), zip: $bau/Zeigerle.zip ($(du -h "$bau/Zeigerle.zip" | cut -f1))"
