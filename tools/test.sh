#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a normal build (its window tests again under other
# faces and at a screen scale of 2), once with ASan and UBSan; then the Debian package is built, installed and
# removed, and each fuzz harness has a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
echo "test: $(df -h --output=avail . | tail -1 | tr -d ' ') of disk free, $jobs cores"

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_BUILD_BENCHMARKS=ON -DVELMAR_SHARED_LAYERS=ON >/dev/null
cmake --build build/debug
ctest --test-dir build/debug --output-on-failure -j "$jobs"

# The window's tests again on other machine states, which must not change a pixel: only the DejaVu faces
# installed, no faces at all besides the program's own, and a screen scale of 2.
for fonts in dejavu-only no-faces; do
  echo "test: the window's tests with the faces of tests/fonts/$fonts.conf"
  FONTCONFIG_FILE="$PWD/tests/fonts/$fonts.conf" ctest --test-dir build/debug --output-on-failure -j "$jobs" -L qt
done
echo "test: the window's tests at a screen scale of 2"
QT_SCALE_FACTOR=2 ctest --test-dir build/debug --output-on-failure -j "$jobs" -L qt

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMAR_SANITIZE=ON -DVELMAR_SHARED_LAYERS=ON >/dev/null
cmake --build build/sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# The Debian package: built, installed with apt-get, run on the installed samples and removed again.
bash tools/package_check.sh

# A short run of each fuzz harness (25 s each), when clang is there to build them.
if command -v clang++ >/dev/null 2>&1; then
  bash tools/fuzz.sh 25
else
  echo "test: no clang++, the fuzz harnesses were not run"
fi
