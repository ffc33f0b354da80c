#!/usr/bin/env bash
# Sets up, builds and runs every test. The test build uses clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, which also gives the workbook reader's fuzz target. A second build
# compiles the program and the tests with g++, warnings as errors, without running them again.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh test
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DBRIM_SANITIZE=ON -DBRIM_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Optimised, as run.sh builds: g++ finds some of its warnings only then.
cmake -S . -B build/gcc -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=g++ -DBRIM_WERROR=ON >/dev/null
cmake --build build/gcc -j"$(nproc)"
# A leak fails the test that makes it; each test carries the suppressions of tests/lsan.supp.
# GLib's slice allocator would hide a GObject we forget to release inside its own chunks.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export G_SLICE=always-malloc
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
