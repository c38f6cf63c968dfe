#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd "${TOLVANE_BUILD_DIR:-build}"
# A display number of our own, away from those other test runs on this machine may be taking;
# -noreset keeps the server from resetting (and refusing connections) whenever its last client
# leaves between two tests.
display=$(( 100 + RANDOM % 800 ))
while [ -e "/tmp/.X${display}-lock" ]; do display=$(( 100 + RANDOM % 800 )); done
exec xvfb-run -n "$display" -s "-screen 0 1280x1024x24 -noreset" \
  ctest --output-on-failure -j"${TOLVANE_TEST_JOBS:-${TOLVANE_JOBS:-$(nproc)}}" "$@"
