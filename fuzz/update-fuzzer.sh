#!/usr/bin/env bash
# Builds one of the update check's fuzzers (feed: the update feed reader; notice: the web-notice
# reader and its answer lists) with clang's libFuzzer and runs it briefly over a copy of its
# corpus. Usage: update-fuzzer.sh <feed|notice> <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
name=${1:?feed or notice}
work=${2:?work folder}
case "$name" in
  feed) own=("$here/UpdateFeedFuzzer.cpp" "$root/src/update/UpdateFeed.cpp" "$root/src/update/CompareVersions.cpp") ;;
  notice) own=("$here/WebNoticeFuzzer.cpp" "$here/NoticeFuzzSupport.cpp" "$root/src/update/WebNotice.cpp"
               "$root/src/update/NoticeAnswers.cpp") ;;
  *) echo "unknown fuzzer: $name" >&2; exit 2 ;;
esac
# The shared text helpers come in whole, with the menu item they build on.
mkdir -p "$work/obj"
moc=$(pkg-config --variable=libexecdir Qt6Core)/moc
[ -x "$moc" ] || moc=/usr/lib/qt6/libexec/moc
"$moc" "$root/src/platform/MenuItem.h" -o "$work/obj/moc_MenuItem.cpp"
exec "$here/run-fuzzer.sh" "$work" "${3:-10}" "$name" "${name}_fuzzer" "${own[@]}" \
  "$here/FuzzSupport.cpp" "$here/LevelSetFuzzSupport.cpp" "$work/obj/moc_MenuItem.cpp" \
  "$root/src/common/UniversalExtension.cpp" \
  "$root/src/files/FileMessages.cpp" "$root/src/files/HtmlEntities.cpp" "$root/src/files/UrlCoding.cpp" \
  "$root/src/files/XMLData.cpp" "$root/src/files/XMLExtension.cpp" "$root/src/files/XMLLoad.cpp" \
  "$root/src/platform/RegularFile.cpp" "$root/src/platform/FolderItemExtension.cpp" "$root/src/platform/KnownFolder.cpp" "$root/src/platform/BuildSettings.cpp" "$root/src/platform/Bundle.cpp" "$root/src/files/XmlDocument.cpp" "$root/src/files/XmlNode.cpp" "$root/src/files/XmlTree.cpp" \
  "$root/src/platform/AtomicFile.cpp" "$root/src/platform/DateSeconds.cpp" "$root/src/platform/FolderItem.cpp" \
  "$root/src/platform/MenuItem.cpp" "$root/src/platform/Random.cpp" \
  "$root/src/platform/Picture.cpp" "$root/src/platform/SystemLog.cpp" "$root/src/platform/VariantConversion.cpp"
