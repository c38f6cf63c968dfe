#!/usr/bin/env bash
# Remakes every file of resources/ from the generator programs, then the inventory of what
# ships. The results are committed, so this runs only when the art, sounds or levels change.
#   tools/generate.sh            (builds the tools in ${TOLVANE_BUILD_DIR:-build} first)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TOLVANE_BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ]; then
  scripts/setup.sh
fi
cmake --build "$build" -j "${TOLVANE_JOBS:-4}" \
  --target tolvane_art tolvane_sounds tolvane_levels tolvane_tilesheet tolvane_levelrender
tools="$build/tools"
out=resources
export QT_QPA_PLATFORM=offscreen

"$tools/tolvane_art" "$out" data/icons
"$tools/tolvane_sounds" "$out"
"$tools/tolvane_levels" "$out/levels.dvx"
# HTML/releasenotes.html is written by hand and kept as it is.

# The inventory names every item directly inside the Resources folder, itself included;
# start-up checks each one.
( cd "$out" && { ls -1 | grep -v '^ResourceInventory.txt$'; echo ResourceInventory.txt; } | LC_ALL=C sort ) \
  > "$build/ResourceInventory.txt.new"
mv "$build/ResourceInventory.txt.new" "$out/ResourceInventory.txt"

# Pictures to look at: the tile sheet and every level, in the build tree only.
preview="$build/preview"
mkdir -p "$preview"
"$tools/tolvane_tilesheet" "$out" "$preview/tilesheet.png"
count=$(grep -c '<level>' "$out/levels.dvx")
for ((i = 0; i < count; i++)); do
  "$tools/tolvane_levelrender" "$out" "$out/levels.dvx" "$i" "$preview/level$((i + 1)).png"
done
echo "resources written; previews in $preview"
