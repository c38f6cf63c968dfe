#!/usr/bin/env bash
# Builds the level-set reader fuzzer with clang's libFuzzer (address and undefined-behaviour
# checks on) and runs it briefly over a copy of the corpus. Usage: run-levels-fuzzer.sh <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=${1:?work folder}
seconds=${2:-10}
mkdir -p "$work/corpus"
cp -n "$here"/corpus/levels/* "$work/corpus/" 2>/dev/null || true

mkdir -p "$work/obj"
moc=$(pkg-config --variable=libexecdir Qt6Core)/moc
[ -x "$moc" ] || moc=/usr/lib/qt6/libexec/moc
"$moc" "$root/src/platform/MenuItem.h" -o "$work/obj/moc_MenuItem.cpp"

sources=(
  "$here/LevelSetFuzzer.cpp" "$here/LevelSetFuzzSupport.cpp" "$work/obj/moc_MenuItem.cpp"
  "$root/src/game/LevelSetFile.cpp" "$root/src/game/DravelLevel.cpp"
  "$root/src/common/UniversalExtension.cpp"
  "$root/src/files/FileMessages.cpp" "$root/src/files/HtmlEntities.cpp" "$root/src/files/UrlCoding.cpp"
  "$root/src/files/XMLData.cpp" "$root/src/files/XMLExtension.cpp" "$root/src/files/XMLLoad.cpp"
  "$root/src/files/XmlDocument.cpp" "$root/src/files/XmlNode.cpp"
  "$root/src/platform/DateSeconds.cpp" "$root/src/platform/FolderItem.cpp" "$root/src/platform/MenuItem.cpp" "$root/src/platform/Picture.cpp"
  "$root/src/platform/SystemLog.cpp" "$root/src/platform/VariantConversion.cpp"
)
binary="$work/levels_fuzzer"
flags=(-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# shellcheck disable=SC2207
qt=($(pkg-config --cflags Qt6Core Qt6Gui pugixml))
# Objects are rebuilt when their source or any header of the program changed, four at a time.
export CXXFLAGS_ALL="${flags[*]} -DQT_NO_KEYWORDS -I$root/src ${qt[*]}"
export WORK="$work" ROOT="$root"
printf '%s\n' "${sources[@]}" | xargs -P 4 -I{} bash -c '
  src="{}"; obj="$WORK/obj/$(echo "$src" | sed "s|/|_|g").o"
  if [ ! -f "$obj" ] || [ -n "$(find "$src" "$ROOT/src/game" "$ROOT/src/files" "$ROOT/src/platform" "$ROOT/src/common" -newer "$obj" -print -quit)" ]; then
    clang++ $CXXFLAGS_ALL -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
  fi'
objects=()
for src in "${sources[@]}"; do objects+=("$work/obj/$(echo "$src" | sed "s|/|_|g").o"); done
# shellcheck disable=SC2046
clang++ "${flags[@]}" "${objects[@]}" -o "$binary" $(pkg-config --libs Qt6Core Qt6Gui pugixml)
ASAN_OPTIONS=detect_leaks=1 "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" 2>&1 | tail -n 15
