#!/usr/bin/env bash
# Builds the property-list reader fuzzer with clang's libFuzzer and runs it briefly over a copy of
# the corpus. Usage: run-plist-fuzzer.sh <work folder> [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
exec "$here/run-fuzzer.sh" "${1:?work folder}" "${2:-10}" plist plist_fuzzer \
  "$here/PropertyListFuzzer.cpp" \
  "$root/src/platform/AtomicFile.cpp" "$root/src/platform/PropertyListFile.cpp" "$root/src/platform/RegularFile.cpp" \
  "$root/src/platform/PropertyListValue.cpp" "$root/src/platform/Random.cpp"
