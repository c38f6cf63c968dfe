#!/usr/bin/env bash
# Builds a fuzz target with clang's libFuzzer (address and undefined-behaviour checks on) from the
# given sources and runs it briefly over a copy of its corpus.
# Usage: run-fuzzer.sh <work folder> <seconds> <corpus name> <binary name> <source>...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=${1:?work folder}
seconds=${2:?seconds}
corpus=${3:?corpus name}
binary="$work/${4:?binary name}"
shift 4
sources=("$@")
mkdir -p "$work/corpus" "$work/obj"
cp -n "$here/corpus/$corpus"/* "$work/corpus/" 2>/dev/null || true

flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# shellcheck disable=SC2207
qt=($(pkg-config --cflags Qt6Core Qt6Gui pugixml))
# Objects are rebuilt when their source or any header of the program changed, four at a time.
export CXXFLAGS_ALL="${flags[*]} -DQT_NO_KEYWORDS -DTOLVANE_VERSION=\"1.0.0\" -DTOLVANE_SERVER_URL_DEFAULT=\"https://www.pelmar.invalid\" -I$root/src ${qt[*]}"
export WORK="$work" ROOT="$root"
printf '%s\n' "${sources[@]}" | xargs -P 4 -I{} bash -c '
  src="{}"; obj="$WORK/obj/$(echo "$src" | sed "s|/|_|g").o"
  if [ ! -f "$obj" ] || [ -n "$(find "$src" "$ROOT/src" -newer "$obj" -print -quit)" ]; then
    clang++ $CXXFLAGS_ALL -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi'
objects=()
for src in "${sources[@]}"; do objects+=("$work/obj/$(echo "$src" | sed "s|/|_|g").o"); done
# shellcheck disable=SC2046
clang++ "${flags[@]}" "${objects[@]}" -o "$binary" $(pkg-config --libs Qt6Core Qt6Gui pugixml)
ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" 2>&1 | tail -n 15
