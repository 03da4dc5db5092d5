#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a normal build, once with ASan and UBSan, then a
# short run of each fuzz harness.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_SANITIZE=ON >/dev/null
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# A short run of each fuzz harness (25 s each), when clang is there to build them.
if command -v clang++ >/dev/null 2>&1; then
  bash tools/fuzz.sh 25
else
  echo "test: no clang++, the fuzz harnesses were not run"
fi
