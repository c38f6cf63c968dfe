#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cd "${TOLVANE_BUILD_DIR:-build}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"${TOLVANE_JOBS:-$(nproc)}" "$@"
