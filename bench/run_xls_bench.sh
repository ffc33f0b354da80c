#!/usr/bin/env bash
# Builds the workbook reader's benchmark in a Release build and runs it: Google Benchmark timings,
# then the reader beside python3-xlrd (bench/xlrd_bench.py) on the shipped table and on a
# 20,000 x 4 table that ssconvert makes in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh bench
build=${BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIM_BENCH=ON -DBRIM_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_xls
"$build/bench/bench_xls" "$@"
