#!/usr/bin/env bash
# Builds (as the test command does) and runs the benchmarks: every figure beside the floor of the
# same work, the two in turns in one loop, the first round counted; then peak memory, each
# figure in a fresh process; the share rows on sshfs behind a delay proxy; the link check against
# its loopback fleet; zeigerle started afresh until its window is up, beside an empty Qt window
# (on Xvfb as well). Arguments go to the two windows' benchmarks (--nur TEXT, --runden N).
set -euo pipefail
cd "$(dirname "$0")"
. tools/pakete.sh
installiere_pakete "${RUN_PAKETE[@]}" xvfb openssh-server sshfs fuse3 python3

cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target bench_zeigerle bench_editor bench_linkpruefung \
    bench_fenster
build/bench/bench_zeigerle "$@"
echo
build/bench/bench_editor "$@"
echo
build/bench/bench_zeigerle --speicher
build/bench/bench_editor --speicher
echo
bench/geteilt.sh build/bench/bench_zeigerle 5 "$@"
echo
build/bench/bench_linkpruefung
echo
build/bench/bench_linkpruefung --speicher
echo
build/bench/bench_fenster
