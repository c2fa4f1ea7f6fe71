#!/usr/bin/env bash
# Installs what is missing, builds from scratch in build-test/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. tools/pakete.sh
installiere_pakete "${TEST_PAKETE[@]}"

rm -rf build-test
cmake --preset test
cmake --build --preset test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
