#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own (build-sanitized/, or $TOLVANE_SANITIZED_BUILD_DIR) and runs the
# whole test suite there, as scripts/test.sh does for the ordinary build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVANE_SANITIZED_BUILD_DIR:-build-sanitized}
# A folder configured earlier without the sanitizers gets them.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^TOLVANE_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake "$build" -DTOLVANE_SANITIZE=ON >/dev/null
fi
export TOLVANE_BUILD_DIR=$build
# Sanitized programs start several times slower: half as many tests at once keeps the
# whole-program tests' start within their limits on a loaded machine.
export TOLVANE_TEST_JOBS=${TOLVANE_TEST_JOBS:-$(( ($(nproc) + 1) / 2 ))}
export TOLVANE_CMAKE_ARGS="-DTOLVANE_SANITIZE=ON ${TOLVANE_CMAKE_ARGS:-}"
exec scripts/test.sh "$@"
