#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec "${TOLVANE_BUILD_DIR:-build}/bin/tolvane" "$@"
