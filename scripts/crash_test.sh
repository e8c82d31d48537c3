#!/usr/bin/env bash
# The long crash-safety run: kills the game (SIGKILL) at random moments while it plays and shops, 1,000
# times by default, and checks after each kill that nothing the game reported saved was lost and no
# change was split.   bash scripts/crash_test.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
[ -x build/default/tests/test_crash ] || { cmake --preset default && cmake --build --preset default; }
time CRASH_KILLS="$kills" build/default/tests/test_crash --gtest_filter='CrashSafety.*'
