#!/usr/bin/env bash
# The suite built with the address and undefined-behaviour sanitizers (preset sanitize), in
# build-sanitize/. Left out: the browser test, the package
# and the house checks (what the pages, the package and the sources hold, which the plain suite
# shows), the fuzz target (built by clang, sanitized already), and the shares (label shared):
# their writers race real servers against deadlines that a sanitized build misses under load,
# while the same write and lock code runs sanitized in the proof tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
cd build-sanitize
# Any report of undefined behaviour fails its test, as one of the address sanitizer does.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure -j"$(nproc)" -E 'browser|fuzz|paket|haus' -LE shared
