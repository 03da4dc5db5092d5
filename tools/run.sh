#!/usr/bin/env bash
# Sets up, builds and starts Velmar.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMAR_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/desktop/velmar "$@"
