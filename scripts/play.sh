#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when there is a display,
# otherwise the headless demo. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc)" --target game
exec ./build/default/app/game "$@"
