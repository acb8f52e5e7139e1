#!/usr/bin/env bash
# The game beside LBreakoutHD and SDL-Ball under a 1280x720 Xvfb display with
# Mesa's software GL: first present, idle menu, CPU per presented frame in
# play and peak memory, measured in one run, taking turns (bench_peers).
#
#   bench/peers.sh [BUILD_DIR] [bench_peers options]
#
# Installs nothing. The other games and the tools come from Debian:
#   sudo apt-get install lbreakouthd sdl-ball xdotool xvfb
# Build with -DBB_BENCH=ON first. The other games keep their own settings in
# the home folder, as they do when played.
set -euo pipefail

build=${1:-build}
[ $# -gt 0 ] && shift
program="$build/bench/bench_peers"
if [ ! -x "$program" ]; then
  echo "peers.sh: $program not found; configure with -DBB_BENCH=ON and build it" >&2
  exit 2
fi
missing=()
for tool in Xvfb xdotool /usr/games/lbreakouthd /usr/games/sdl-ball; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "peers.sh: missing ${missing[*]}; install with: sudo apt-get install lbreakouthd sdl-ball xdotool xvfb" >&2
  exit 2
fi

# A display of our own, so the measured windows are the only ones on it.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
# No GPU: every program draws through Mesa's llvmpipe.
DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 "$program" "$@"
