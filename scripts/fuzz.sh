#!/usr/bin/env bash
# Builds the fuzz programs with clang's libFuzzer in a build folder of their own, where the core
# library is built with the fuzzer's coverage and the address and undefined-behaviour checks,
# installing clang when it is missing; then fuzzes each program over its corpus for the given
# seconds. The corpora grow in the work folder from one run to the next. A fault leaves its input
# there and ends the script with status 1.
# Usage: scripts/fuzz.sh [seconds per program, default 20] [name...]
#        names: xml levels plist feed notice (all by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
[ $# -gt 0 ] && shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(xml levels plist feed notice)

build=${TOLVANE_FUZZ_BUILD_DIR:-build-fuzz}
# Debug keeps the assertions of the program and of Qt's headers; -O1 keeps the fuzzer fast.
args="-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-O1 -DTOLVANE_BUILD_FUZZERS=ON"
args+=" -DTOLVANE_BUILD_TESTS=OFF -DTOLVANE_BUILD_BENCH=OFF"
command -v ccache >/dev/null && args+=" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
TOLVANE_EXTRA_PACKAGES="clang libclang-rt-dev" TOLVANE_BUILD_DIR="$build" TOLVANE_BUILD_TYPE=Debug \
  TOLVANE_CMAKE_ARGS="$args" scripts/setup.sh

work="$build/fuzz-work"
status=0
for name in "${names[@]}"; do
  program="$build/bin/fuzz_$name"
  if [ ! -x "$program" ]; then
    echo "No fuzz program named $name (there are: xml levels plist feed notice)" >&2
    exit 2
  fi
  mkdir -p "$work/$name/corpus"
  cp -n "fuzz/corpus/$name"/* "$work/$name/corpus/"
  log="$work/$name/fuzz.log"
  # The longest input is the most the program's reader accepts; the program sets it itself.
  # Two minutes are a hang: the largest inputs take up to about one under the checks.
  if "$program" -max_total_time="$seconds" -timeout=120 -print_final_stats=1 \
       -artifact_prefix="$work/$name/" "$work/$name/corpus" >"$log" 2>&1; then
    echo "fuzz_$name: $(grep -E '^Done ' "$log" | tail -n 1), corpus $(find "$work/$name/corpus" -type f | wc -l) inputs"
  else
    status=1
    echo "fuzz_$name found a fault; the input is in $work/$name/ and the whole log in $log:"
    tail -n 40 "$log"
  fi
done
exit $status
