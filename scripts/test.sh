#!/usr/bin/env bash
# Builds everything (the web build too) and runs every test.
#
#   bash scripts/test.sh              the normal build in build/
#   bash scripts/test.sh --sanitize   everything built with AddressSanitizer and
#                                     UndefinedBehaviorSanitizer in build-sanitize/;
#                                     any report or leak fails the test it came from
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--sanitize" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON >/dev/null
  # The tools that make the data run sanitized too, but their leaks at exit
  # are the libraries' (FluidSynth, FreeType): only the game's tests check leaks.
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$(nproc)"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leaks inside the system's graphics and sound libraries are not ours.
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/leaks.supp:print_suppressions=0"
  ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" --timeout 1800
  exit
fi

bash scripts/build.sh
# The web build, which the web tests play in a headless Chromium.
bash scripts/web.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
