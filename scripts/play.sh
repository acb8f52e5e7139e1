#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBB_TESTS=OFF -DBB_BENCH=OFF
cmake --build build -j"$(nproc)"
exec build/brickbreaker "$@"
