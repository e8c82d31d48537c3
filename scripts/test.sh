#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite: once as released
# (RelWithDebInfo) and once more under AddressSanitizer and UndefinedBehaviorSanitizer (preset `asan`,
# built with clang at -O1: the sanitizers' usual level, which runs the suite two to three times faster
# than -O0 and still reports every error with its stack; clang builds that pass about a third faster
# than GCC, and GCC's maybe-uninitialized guesses under the sanitizers stopped the build).
#   SKIP_ASAN=1 bash scripts/test.sh   runs only the first pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

started=$SECONDS
cmake --preset default
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
echo "test.sh: release build and suite took $((SECONDS - started)) s"

if [ -z "${SKIP_ASAN:-}" ]; then
  started=$SECONDS
  cmake --preset asan
  cmake --build --preset asan -j "$(nproc)"
  ctest --preset asan -j "$(nproc)"
  echo "test.sh: sanitizer build and suite took $((SECONDS - started)) s"
fi
