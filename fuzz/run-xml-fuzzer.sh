#!/usr/bin/env bash
# Builds the XML load fuzzer with clang's libFuzzer (address and undefined-behaviour checks on)
# and runs it briefly over a copy of the corpus. Usage: run-xml-fuzzer.sh <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=${1:?work folder}
seconds=${2:-10}
mkdir -p "$work/corpus"
cp -n "$here"/corpus/xml/* "$work/corpus/" 2>/dev/null || true

sources=(
  "$here/XmlLoadFuzzer.cpp" "$here/FuzzSupport.cpp"
  "$root/src/files/EncodedText.cpp" "$root/src/files/FileMessages.cpp" "$root/src/files/HtmlEntities.cpp" "$root/src/files/TextFiles.cpp"
  "$root/src/files/UrlCoding.cpp" "$root/src/files/XMLData.cpp" "$root/src/files/XMLLoad.cpp"
  "$root/src/files/XmlDocument.cpp" "$root/src/files/XmlNode.cpp"
  "$root/src/platform/DateSeconds.cpp" "$root/src/platform/FolderItem.cpp" "$root/src/platform/SystemLog.cpp"
  "$root/src/platform/VariantConversion.cpp"
)
binary="$work/xml_load_fuzzer"
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# shellcheck disable=SC2207
qt=($(pkg-config --cflags Qt6Core Qt6Gui pugixml))
mkdir -p "$work/obj"
# Objects are rebuilt when their source or any header of the program changed, four at a time.
export CXXFLAGS_ALL="${flags[*]} -DQT_NO_KEYWORDS -I$root/src ${qt[*]}"
export WORK="$work" ROOT="$root"
printf '%s\n' "${sources[@]}" | xargs -P 4 -I{} bash -c '
  src="{}"; obj="$WORK/obj/$(echo "$src" | sed "s|/|_|g").o"
  if [ ! -f "$obj" ] || [ -n "$(find "$src" "$ROOT/src/files" "$ROOT/src/platform" -newer "$obj" -print -quit)" ]; then
    clang++ $CXXFLAGS_ALL -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi'
# shellcheck disable=SC2046
objects=()
for src in "${sources[@]}"; do objects+=("$work/obj/$(echo "$src" | sed "s|/|_|g").o"); done
clang++ "${flags[@]}" "${objects[@]}" -o "$binary" $(pkg-config --libs Qt6Core Qt6Gui pugixml)
ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" 2>&1 | tail -n 15
