#!/usr/bin/env bash
# Builds the level-set reader fuzzer with clang's libFuzzer and runs it briefly over a copy of the
# corpus. Usage: run-levels-fuzzer.sh <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
work=${1:?work folder}
# The shared text helpers come in whole, with the menu item they build on.
mkdir -p "$work/obj"
moc=$(pkg-config --variable=libexecdir Qt6Core)/moc
[ -x "$moc" ] || moc=/usr/lib/qt6/libexec/moc
"$moc" "$root/src/platform/MenuItem.h" -o "$work/obj/moc_MenuItem.cpp"
exec "$here/run-fuzzer.sh" "$work" "${2:-10}" levels levels_fuzzer \
  "$here/LevelSetFuzzer.cpp" "$here/FuzzSupport.cpp" "$here/LevelSetFuzzSupport.cpp" "$work/obj/moc_MenuItem.cpp" \
  "$root/src/game/LevelSetFile.cpp" "$root/src/game/DravelLevel.cpp" \
  "$root/src/common/UniversalExtension.cpp" \
  "$root/src/files/FileMessages.cpp" "$root/src/files/HtmlEntities.cpp" "$root/src/files/UrlCoding.cpp" \
  "$root/src/files/XMLData.cpp" "$root/src/files/XMLExtension.cpp" "$root/src/files/XMLLoad.cpp" \
  "$root/src/platform/RegularFile.cpp" "$root/src/platform/FolderItemExtension.cpp" "$root/src/platform/KnownFolder.cpp" "$root/src/platform/BuildSettings.cpp" "$root/src/platform/Bundle.cpp" "$root/src/files/XmlDocument.cpp" "$root/src/files/XmlNode.cpp" "$root/src/files/XmlTree.cpp" \
  "$root/src/platform/AtomicFile.cpp" "$root/src/platform/DateSeconds.cpp" "$root/src/platform/FolderItem.cpp" \
  "$root/src/platform/MenuItem.cpp" "$root/src/platform/Random.cpp" \
  "$root/src/platform/Picture.cpp" "$root/src/platform/SystemLog.cpp" "$root/src/platform/VariantConversion.cpp"
