#!/usr/bin/env bash
# Sets up, builds and runs every test (also under AddressSanitizer and
# UndefinedBehaviorSanitizer unless BB_SKIP_SANITIZE=1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The tree's layout, as .clang-format says (cheap, so it comes first).
scripts/check-format.sh

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DBB_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build build-test -j"$jobs"
# clang-tidy over the sources that changed (BB_TIDY_ALL=1: all of them).
scripts/tidy.sh build-test
ctest --test-dir build-test --output-on-failure -j"$jobs"
# The Debian package: built, checked by lintian and run as it unpacks.
scripts/check-package.sh build-test

# The browser build (emcc, with this build's content): under node its content
# check and an autoplayed level's dump, which must equal the native one's;
# then its page in headless Chromium, played by taps, on a desktop's screen
# and on a phone's. Set BB_SKIP_WEB=1 to leave it out.
if [ "${BB_SKIP_WEB:-0}" != 1 ]; then
  BB_NATIVE_BUILD=build-test scripts/web.sh
  web/check-node.sh build-web build-test/brickbreaker
  node web/check-page.mjs build-web build-test/brickbreaker
  node web/check-phone.mjs build-web build-test/brickbreaker
fi

# Every fuzz target for a short fixed time (clang's libFuzzer, under ASan and
# UBSan): a crash, a sanitizer report or a timeout fails the run. Set
# BB_SKIP_FUZZ=1 to leave it out.
if [ "${BB_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/fuzz.sh 20
fi

if [ "${BB_SKIP_SANITIZE:-0}" != 1 ]; then
  # Line tables only: quicker to build, and stack traces still name the line.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DBB_SANITIZE=ON -DBB_BENCH=OFF
  cmake --build build-asan -j"$jobs"
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  # Mesa's GL drivers leave allocations behind at exit: suites that draw
  # through GL (label "gl") run without the leak check, everything else with it.
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE "slow|gl"
  ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$jobs" -L gl -LE slow
fi
