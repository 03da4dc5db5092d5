#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for SECONDS (default 25) on a copy of the seed
# corpus in fuzz/corpus (the readers of other programs' networks, which are small, for at most 5 s); extra
# arguments go to libFuzzer (e.g. -jobs=8 -workers=8).
# Usage: bash tools/fuzz.sh [SECONDS] [libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMAR_BUILD_FUZZERS=ON -DVELMAR_BUILD_TESTS=OFF >/dev/null
readers=(dimacs csv graphml osm)
cmake --build build/fuzz --target line_reader_fuzzer window_fuzzer "${readers[@]/%/_fuzzer}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in line_reader window "${readers[@]}"; do
  run=$seconds
  case " ${readers[*]} " in *" $fuzzer "*) run=$((seconds < 5 ? seconds : 5)) ;; esac
  mkdir -p "$work/$fuzzer" "$work/$fuzzer-found"
  cp fuzz/corpus/"$fuzzer"/* "$work/$fuzzer/"
  echo "fuzz: $fuzzer for ${run}s"
  # New inputs go to a scratch folder (the harnesses' files too); a crash is written to build/fuzz/ and fails
  # the run.
  status=0
  dict=()
  if [ -f "fuzz/$fuzzer.dict" ]; then dict=(-dict="fuzz/$fuzzer.dict"); fi
  TMPDIR="$work" build/fuzz/fuzz/"${fuzzer}_fuzzer" "${dict[@]}" -max_total_time="$run" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix=build/fuzz/ -print_final_stats=1 "$@" "$work/$fuzzer-found" \
    "$work/$fuzzer" >"$work/$fuzzer.log" 2>&1 || status=$?
  grep -E '(DONE|stat::|ERROR|SUMMARY|artifact|fuzzer: )' "$work/$fuzzer.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/$fuzzer.log"
    exit "$status"
  fi
done
