#!/usr/bin/env bash
# Builds the XML load fuzzer with clang's libFuzzer and runs it briefly over a copy of the corpus.
# Usage: run-xml-fuzzer.sh <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
exec "$here/run-fuzzer.sh" "${1:?work folder}" "${2:-10}" xml xml_load_fuzzer \
  "$here/XmlLoadFuzzer.cpp" "$here/FuzzSupport.cpp" "$here/FuzzTextSupport.cpp" \
  "$root/src/files/EncodedText.cpp" "$root/src/files/FileMessages.cpp" "$root/src/files/HtmlEntities.cpp" "$root/src/files/TextFiles.cpp" \
  "$root/src/files/UrlCoding.cpp" "$root/src/files/XMLData.cpp" "$root/src/files/XMLLoad.cpp" \
  "$root/src/platform/RegularFile.cpp" "$root/src/files/XmlDocument.cpp" "$root/src/files/XmlNode.cpp" "$root/src/files/XmlTree.cpp" \
  "$root/src/platform/AtomicFile.cpp" "$root/src/platform/DateSeconds.cpp" "$root/src/platform/FolderItem.cpp" \
  "$root/src/platform/Random.cpp" "$root/src/platform/SystemLog.cpp" \
  "$root/src/platform/VariantConversion.cpp"
