#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tenfold
if [ $# -eq 0 ]; then
    # The window comes with the desktop backend; until then the game runs headless for ten seconds.
    set -- --headless --frames 600
fi
exec build/release/tenfold "$@"
