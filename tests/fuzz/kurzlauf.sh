#!/bin/sh
# Short fuzz run for the test build: kurzlauf.sh <fuzzer> <build folder> <seed corpus>
# A fresh working corpus each time, so seed and run count give the same inputs every time.
set -eu
fuzzer=$1
ordner=$2
saat=$3
rm -rf "$ordner/korpus-kurz"
mkdir -p "$ordner/korpus-kurz"
# The page code allocates a lot; a small quarantine and no fill keep the sanitizer cheap.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=8}"
exec "$fuzzer" -seed=1 -runs="${ZEIGERLE_FUZZ_RUNS:-1500}" -max_len=1024 -timeout=10 \
    -artifact_prefix="$ordner/" "$ordner/korpus-kurz" "$saat"
