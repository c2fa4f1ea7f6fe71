# Debian 12 packages the project needs; sourced by run.sh, test.sh and paket.sh.
# qt6-l10n-tools (lrelease, lupdate) and qt6-tools-dev (their CMake functions): the English windows;
# qt6-translations-l10n: Qt's own dialogs in German; librsvg2-bin (rsvg-convert): the windows'
# icons drawn from the SVG drawings. libicu-dev (tests): the sort order's table made anew from ICU.
RUN_PAKETE=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
    librsvg2-bin libgl-dev fonts-dejavu-core ca-certificates)
# The Debian package: dpkg-shlibdeps for its dependencies.
PAKET_PAKETE=("${RUN_PAKETE[@]}" dpkg-dev)
TEST_PAKETE=("${PAKET_PAKETE[@]}" util-linux strace clang-14 libclang-rt-14-dev chromium nodejs
    lintian desktop-file-utils appstream man-db file buku clang-tidy-14 clang-format-14
    mount iproute2 openssh-server openssh-client sshfs samba smbnetfs exfatprogs exfat-fuse fuse3 faketime
    syncthing curl python3-feedparser libicu-dev)
# The Windows build and its tests under Wine (tools/windows/): MinGW-w64, Wine, the host's Qt
# tools for the cross-built Qt, dpkg-dev for its source package, Xvfb and xwd for the pictures,
# locales for the Linux locales Wine takes the user's language and format from, fonts-wine for the
# fonts Windows has, xauth for xvfb-run (both only recommended).
WINDOWS_PAKETE=(g++-mingw-w64-x86-64-posix wine64 wine libwine qt6-base-dev-tools qt6-l10n-tools qt6-tools-dev
    qt6-translations-l10n librsvg2-bin ninja-build dpkg-dev cmake xvfb xauth x11-apps locales fonts-wine)
# Debian's npm; a Node.js from elsewhere brings its own and conflicts with the package.
command -v npm >/dev/null || TEST_PAKETE+=(npm)

installiere_pakete() {
    local fehlt=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
    done
    [ ${#fehlt[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${fehlt[*]}"
    "${sudo[@]}" apt-get update -qq
    # The servers among them (sshd, smbd) are for the tests, which start their own: the system's
    # services are not started by the installation.
    local sperre=
    if [ ! -e /usr/sbin/policy-rc.d ]; then
        sperre=/usr/sbin/policy-rc.d
        printf '#!/bin/sh\nexit 101\n' | "${sudo[@]}" tee "$sperre" >/dev/null
        "${sudo[@]}" chmod 755 "$sperre"
    fi
    local ok=0
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${fehlt[@]}" || ok=$?
    [ -z "$sperre" ] || "${sudo[@]}" rm -f "$sperre"
    return $ok
}
