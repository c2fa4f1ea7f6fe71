#!/usr/bin/env bash
# Builds (as the test command does) and runs the benchmarks: every figure beside the floor of
# the same work, as a ratio, then peak memory, each figure in a fresh process; then the link
# check against its loopback fleet, beside the floor its politeness allows, and its memory; then
# zeigerle started afresh until its window is up, beside an empty Qt window (xvfb: on X as well).
set -euo pipefail
cd "$(dirname "$0")"
. tools/pakete.sh
installiere_pakete "${RUN_PAKETE[@]}" libbenchmark-dev xvfb

cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target bench_zeigerle bench_editor bench_linkpruefung \
    bench_fenster
wiederholt=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
build/bench/bench_zeigerle --benchmark_min_time=0.3 "${wiederholt[@]}" "$@"
echo
build/bench/bench_editor "${wiederholt[@]}" "$@"
echo
build/bench/bench_zeigerle --speicher
build/bench/bench_editor --speicher
echo
build/bench/bench_linkpruefung --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo
build/bench/bench_linkpruefung --speicher
echo
build/bench/bench_fenster "${wiederholt[@]}" "$@"
