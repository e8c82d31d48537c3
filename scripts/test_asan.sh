#!/usr/bin/env bash
# The save, profile and crash suites under AddressSanitizer and UndefinedBehaviorSanitizer (preset
# `asan`): the profile store and its writer thread, save files, data-folder readers, the garage records,
# the crash-safety and monkey runs.   bash scripts/test_asan.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)" --target game test_profile test_persist test_garage test_crash
ctest --preset asan -j "$(nproc)" -L '^(profile|persist|garage|crash)$'
