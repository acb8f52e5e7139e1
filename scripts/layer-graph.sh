#!/usr/bin/env bash
# Draws how the libraries link (docs/layers.svg) from the build's own CMake
# files: `cmake --graphviz`, less the links that others already imply (tred),
# laid out by dot; the game's libraries are shaded. Needs graphviz
# (scripts/setup.sh). Usage: scripts/layer-graph.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" --graphviz="$work/layers.dot" > /dev/null
# CMake's legend of node shapes says nothing about this drawing.
sed -e '/^subgraph clusterLegend {/,/^}/d' \
    -e 's/\(label = "\(bb_game_[a-z_]*\|bb_app\|brickbreaker\)", shape = [a-z]*\)/\1, style = filled, fillcolor = "#f6e3b4"/' \
    "$work/layers.dot" > "$work/drawn.dot"
tred "$work/drawn.dot" | dot -Tsvg -Nfontname=sans -Efontname=sans -o docs/layers.svg
echo "docs/layers.svg"
