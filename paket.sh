#!/usr/bin/env bash
# Installs what is missing, builds both programs and the Debian package in build-paket/.
set -euo pipefail
cd "$(dirname "$0")"
. tools/pakete.sh
installiere_pakete "${PAKET_PAKETE[@]}"

cmake --preset paket >/dev/null
cmake --build --preset paket -j"$(nproc)"
cpack --preset paket >/dev/null
deb=$(ls build-paket/deb/zeigerle_*.deb)
echo "Built $deb; install it with:"
echo "    sudo apt-get install ./$deb"
