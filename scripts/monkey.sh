#!/usr/bin/env bash
# The full monkey run: 100,000 random presses of visible buttons and random driving across every scene,
# headless, under a seed. Prints the seed and the action of the first broken rule, if any.
#   bash scripts/monkey.sh [SEED] [ACTIONS]
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-1}"
actions="${2:-100000}"
[ -x build/default/app/game ] || { cmake --preset default && cmake --build --preset default --target game; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
time build/default/app/game --headless --monkey "$seed:$actions" --data-dir "$dir" 2>/dev/null
