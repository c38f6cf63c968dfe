#!/usr/bin/env bash
# Installs what is missing, builds the game (and nothing else: the tests are test.sh's), and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh tolvane
exec "${TOLVANE_BUILD_DIR:-build}/bin/tolvane" "$@"
